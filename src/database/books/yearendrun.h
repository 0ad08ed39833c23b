#pragma once

#include <QString>

class TChartTurnovers;
class TTable;
class TZKDB;
class TZarAdat;

// The year-end runs that write from the computed amounts, each one transaction: what is
// written stands together or not at all. The tables are the caller's, opened on the year the
// run names.
namespace YearEndRun {

// Results of CloseYear, those of PostClosingEntries.
inline constexpr int Closed = 0;
inline constexpr int AlreadyClosed = 1;
inline constexpr int Failed = -1;

struct TClosingTables
{
    TTable &Zar;
    TTable &Zas;
    TTable &Nap;
};

// Every balance row of the closing's ZAS: the name of its debit column and its balance at the
// closing with params. 0, or -1 with nothing written.
int WriteClosingBalances(TZKDB &db, TTable &zas, const TZarAdat &params, const TChartTurnovers &chart);

// The closing of the year from the turnovers as they stand: refused (1) with nothing written
// when the year is closed already; else the list totals, the financial result and every
// balance row are computed again and written, then the closing rows are posted. params
// receives the amounts written. 0 posted, 1 closed already, -1 failure with nothing written.
int CloseYear(TZKDB &db, const TClosingTables &tables, int year, TZarAdat &params);

// Every balance row of the closed year's ZAS from that year's chart (nap), its period-13 rows
// included, for the opening of the following year. 0, or -1 with nothing written.
int WriteOpeningBalances(TZKDB &db, TTable &zas, TTable &nap);

} // namespace YearEndRun
