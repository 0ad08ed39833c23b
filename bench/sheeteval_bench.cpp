// Speed of evaluating a user-defined table over the generated year (100,000 posted entries,
// 500-column chart): 300 rows of three SUM formulas over prefixes of the chart's codes, 50 of
// them adding a reference to the row below, 5 passes. Each against its floor, same run:
//   SheetMonths   months mode (TOL 1, IG 12): opening the chart and the evaluation
//     floor: the chart file opened, its turnovers read in one scan and summed by prefix in
//     memory, one look-up for every SUM the passes evaluate (the referring formulas again in
//     every pass)
//   SheetPeriod   period mode over the whole year: the period turnovers and the evaluation
//     floor: one scan of the year's journal file giving every account's turnover, summed by
//     prefix in memory, and those look-ups
// The evaluations run as the program runs a table's: in one state of the company's books.
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"
#include "benchsqlite.h"
#include "postingmix.h"
#include "yeargenerator.h"
#include "turnoverfloors.h"

#include "tables/formula/kif.h"
#include "tables/sheetevaluator.h"
#include "tables/sheetrunner.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>


namespace {

constexpr int RowCount = 300;
constexpr int ReferringRows = 50;
constexpr int Passes = 5;

QString g_cacheRoot;

// Prefixes of two to four characters of the chart's codes, spread over the chart.
QString Prefix(int formula)
{
    static const QStringList codes = PostingMix::ChartCodes();
    return codes[(formula * 7) % codes.size()].left(2 + formula % 3);
}

bool IsReferring(int row)
{
    return row >= RowCount - ReferringRows;
}

QString Sum(int formula)
{
    return QStringLiteral("SUM('%1'; TOL; IG)").arg(Prefix(formula));
}

// The sheet's rows, and the prefixes of the SUMs its evaluation computes, in order.
struct TBenchSheet
{
    std::vector<TTablazat2SorAdat> Rows;
    QByteArrayList Sums;
};

TBenchSheet BuildSheet()
{
    TBenchSheet sheet;
    for (int r = 0; r < RowCount; ++r) {
        TTablazat2SorAdat row;
        row.K1 = QStringLiteral("T");
        row.K00 = r + 1;
        row.K2 = QStringLiteral("Sor %1").arg(r + 1);
        row.AK = Sum(3 * r);
        row.BK = Sum(3 * r + 1);
        row.CK = Sum(3 * r + 2);
        if (IsReferring(r))
            row.AK += QStringLiteral(" + A%1").arg(r + 2 <= RowCount ? r + 2 : 1);
        sheet.Rows.push_back(row);
        sheet.Sums << Prefix(3 * r).toLatin1() << Prefix(3 * r + 1).toLatin1() << Prefix(3 * r + 2).toLatin1();
    }
    for (int pass = 2; pass <= Passes; ++pass) {
        for (int r = RowCount - ReferringRows; r < RowCount; ++r)
            sheet.Sums << Prefix(3 * r).toLatin1();
    }
    return sheet;
}

// The table object stands for the table as loaded; each evaluation starts from the sheet's
// formulas again.
TTablazat2 LoadedTable(const TZKDB &db, int year)
{
    TTablazat2 table(19, year, db.DataDir);
    table.Oszlop.AKELL = table.Oszlop.BKELL = table.Oszlop.CKELL = true;
    return table;
}

double EvaluateSheet(benchmark::State &state, TZKDB &db, int year, TTablazat2 &table, const TBenchSheet &sheet,
                     bool periodMode)
{
    TTable nap;
    if (!db.OpenPeriodTurnover(nap, year)) {
        state.SkipWithError("the turnovers cannot be opened");
        return 0;
    }
    TKif kif;
    kif.NapTable = &nap;
    kif.ZKDB = &db;
    table.Rows = sheet.Rows;
    TSheetEvaluation how;
    how.Passes = Passes;
    how.PeriodMode = periodMode;
    how.FromMonth = 1;
    how.ToMonth = 12;
    if (!TSheetEvaluator(kif).EvaluateTable(table, how))
        state.SkipWithError("a formula failed");
    db.ClosePeriodTurnover(nap);
    double total = 0;
    for (const TTablazat2SorAdat &row : table.Rows)
        total += row.A + row.B + row.C;
    return total;
}

QString ChartFile(const TGeneratedYear &year)
{
    return QStringLiteral("%1/N%2NAP.db").arg(year.Dir).arg(year.Year);
}

void BM_SheetMonths(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    TZKDB db(year.Dir);
    TTablazat2 table = LoadedTable(db, year.Year);
    double total = 0;
    for (auto _ : state)
        ReadInOneState(year.Dir, SheetTables(db, table.TableNo, year.Year),
                       [&](bool) { total = EvaluateSheet(state, db, year.Year, table, sheet, false); });
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetMonths)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Floor: the chart file opened and scanned once for each column's turnover of the months,
// each SUM the passes evaluate one look-up of its prefix's total, the least that gives the
// same sums from the file (plan: SCAN data).
void BM_SheetMonthsFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    const QString chart = ChartFile(year);
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenReadOnly(chart);
        total = SumPrefixes(ChartPrefixTotals(db, 1, 12), sheet.Sums);
        sqlite3_close(db);
    }
    state.counters["sums"] = double(sheet.Sums.size());
    benchmark::DoNotOptimize(total);
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetMonthsFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_SheetPeriod(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    TZKDB db(year.Dir);
    db.PeriodMode = true;
    db.PeriodFrom = QString::number(year.Year) + QStringLiteral("0000");
    db.PeriodTo = QString::number(year.Year) + QStringLiteral("1231");
    TTablazat2 table = LoadedTable(db, year.Year);
    double total = 0;
    for (auto _ : state)
        ReadInOneState(year.Dir, SheetTables(db, table.TableNo, year.Year),
                       [&](bool) { total = EvaluateSheet(state, db, year.Year, table, sheet, true); });
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetPeriod)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Floor: one scan of the journal file giving each account's turnover, each SUM one look-up
// of its prefix's total, the least that gives the same sums from the file (plan: SCAN data).
void BM_SheetPeriodFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    const QString journal = QStringLiteral("%1/N%2ARC.db").arg(year.Dir).arg(year.Year);
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenReadOnly(journal);
        total = SumPrefixes(JournalPrefixTotals(JournalTurnovers(db)), sheet.Sums);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(total);
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetPeriodFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot);
}
