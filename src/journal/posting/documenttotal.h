#pragma once

#include <QString>

class TSorAdat;
class TTable;

// The document total above the entry window's row grid: the gross amounts of the user's input
// rows of the same month, day and document number, in every drawer.
namespace DocumentTotal {

// The sum over documents: the user's open cash/bank input table N<yyyy><uu>A, without filter,
// range or master link, summed by its document-number index. The month, the day and the
// document number are quoted values of the condition, so any text is only a value. Engine
// errors reach the caller.
double Sum(TTable &documents, const TSorAdat &row);

} // namespace DocumentTotal
