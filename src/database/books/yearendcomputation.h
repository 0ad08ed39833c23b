#pragma once

#include <QString>

class TChartTurnovers;
class TZarAdat;

// What the year-end windows show and post, computed from the chart's turnovers: the totals of
// the closing parameters' column lists, the VAT balance, the financial result with the effect of
// the closing's own period-13 rows, and the balance of one account carried over.
namespace YearEndComputation {

inline constexpr int LastMonth = 12;
inline constexpr int FirstClosingPeriod = 13;

// Z05 + Z11 - Z07 - Z09.
double VatBalance(const TZarAdat &params);
// The amounts beside "Pozitív egyenleg esetén" and "Negatív egyenleg esetén": the balance on
// the side its sign picks, 0 on the other.
double PositivePart(double balance);
double NegativePart(double balance);

// Z05, Z07, Z09 and Z11 from their lists over the months.
void SumVatLists(TZarAdat &params, const TChartTurnovers &chart);
// Z11 from its list, then Z18: the "Növeli" list less the "Csökkenti" list over the months,
// with the period-13 rows of tax, VAT and result that touch either list.
void ComputeFinancialResult(TZarAdat &params, const TChartTurnovers &chart);
// The balance of the account debit/credit at the closing: its months, then the period-13 rows
// whose debit or credit column is exactly that code.
double ClosingBalance(const TZarAdat &params, const QString &debit, const QString &credit,
                      const TChartTurnovers &chart);
// The balance of the account in the closed year, its period-13 rows included, for the opening.
double OpeningBalance(const QString &debit, const QString &credit, const TChartTurnovers &chart);
// The name of the column, empty when the chart lacks it.
QString ColumnName(const QString &code, const TChartTurnovers &chart);

} // namespace YearEndComputation
