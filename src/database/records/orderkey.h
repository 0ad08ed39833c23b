#pragma once

#include <QString>

class TTable;

// The order keys of the tables whose rows keep the order the user gave them (the monthly
// summary and the user-defined tables): a double primary key that exists only to order the
// rows. A row after the last one gets the last key + Step, a row before the current one the
// midpoint of its neighbours' keys, or half the current key before the first row. When no
// key fits between the neighbours any more (a double halved too often), the rows are first
// renumbered Step, 2 * Step, ... in their order, all of them or none.
namespace OrderKey {

constexpr double Step = 1000000.0;

// The key of a row appended after the last one; the table is left on its last row. Engine
// errors reach the caller.
double KeyAfterLast(TTable &table, const QString &keyField);
// The key of a row inserted before the current one, or after the last one when the table has
// no current row; the table is left on one of the new row's neighbours. Engine errors reach
// the caller.
double KeyBefore(TTable &table, const QString &keyField);

} // namespace OrderKey
