#pragma once

#include <QString>

class TSorAdat;

// The document total above the entry window's row grid: the gross amounts of the user's input
// rows of the same month, day and document number, in every drawer.
namespace DocumentTotal {

// The sum over the user's cash/bank input table N<yyyy><uu>A in dataDir. The month, the day and
// the document number are bound values, so any text is only a value; the table name is built
// from the year and the user number alone. Engine errors reach the caller.
double Sum(const QString &dataDir, int year, int user, const TSorAdat &row);

} // namespace DocumentTotal
