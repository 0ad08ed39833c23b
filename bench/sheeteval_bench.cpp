// Speed of evaluating a user-defined table over the generated year (100,000 posted entries,
// 500-column chart): 300 rows of three SUM formulas over prefixes of the chart's codes, 50 of
// them adding a reference to the row below, 5 passes. Each against its floor, same run:
//   SheetMonths   months mode (TOL 1, IG 12): opening the chart and the evaluation
//     floor: the bare SQLite SUM queries over the chart file giving the same values, once
//     for every SUM the passes evaluate (the referring formulas again in every pass)
//   SheetPeriod   period mode over the whole year: the period turnovers and the evaluation
//     floor: the period turnovers' floor (GROUP BY queries over the year's journal file)
//     plus those SUM queries
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"
#include "benchsqlite.h"
#include "postingmix.h"
#include "yeargenerator.h"

#include "tables/formula/kif.h"
#include "tables/sheetevaluator.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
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
    QStringList Sums;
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
        sheet.Sums << Prefix(3 * r) << Prefix(3 * r + 1) << Prefix(3 * r + 2);
    }
    for (int pass = 2; pass <= Passes; ++pass) {
        for (int r = RowCount - ReferringRows; r < RowCount; ++r)
            sheet.Sums << Prefix(3 * r);
    }
    return sheet;
}

double EvaluateSheet(benchmark::State &state, TZKDB &db, int year, const TBenchSheet &sheet, bool periodMode)
{
    TTable nap;
    if (!db.OpenPeriodTurnover(nap, year)) {
        state.SkipWithError("the turnovers cannot be opened");
        return 0;
    }
    TKif kif;
    kif.NapTable = &nap;
    kif.ZKDB = &db;
    TTablazat2 table(19, year, db.DataDir);
    table.Oszlop.AKELL = table.Oszlop.BKELL = table.Oszlop.CKELL = true;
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

// The SUM queries of the sheet over the chart file, months first..last.
void ReplaySums(const QString &chartFile, const QStringList &prefixes, int first, int last)
{
    QStringList months;
    for (int month = first; month <= last; ++month)
        months << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(chartFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    HuCollation::Register(db);
    // The chart's key range of the prefix: codes are digits, so the range ends before the
    // prefix with its last digit raised.
    sqlite3_stmt *sum = Prepare(db, QStringLiteral("SELECT TOTAL(%1) FROM data WHERE N04 >= ?1 AND N04 < ?2")
                                        .arg(months.join(QLatin1Char('+'))));
    double total = 0;
    for (const QString &text : prefixes) {
        const QByteArray prefix = text.toUtf8();
        QByteArray end = prefix;
        end.back() = char(end.back() + 1);
        sqlite3_bind_text(sum, 1, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(sum, 2, end.constData(), int(end.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(sum) == SQLITE_ROW)
            total += sqlite3_column_double(sum, 0);
        sqlite3_reset(sum);
    }
    sqlite3_finalize(sum);
    sqlite3_close(db);
    benchmark::DoNotOptimize(total);
}

// The period turnovers' floor: debit and credit sums per account and month of the year.
void GroupJournal(const QString &journalFile)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(journalFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    HuCollation::Register(db);
    double total = 0;
    for (const char *side : {"AR08", "AR10"}) {
        sqlite3_stmt *sums = Prepare(db, QStringLiteral("SELECT %1, substr(AR03, 1, 2), TOTAL(AR18) FROM data "
                                                        "WHERE AR03 BETWEEN '0000' AND '1231' GROUP BY %1 COLLATE BINARY, 2")
                                             .arg(QLatin1String(side)));
        while (sqlite3_step(sums) == SQLITE_ROW)
            total += sqlite3_column_double(sums, 2);
        sqlite3_finalize(sums);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(total);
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
    double total = 0;
    for (auto _ : state)
        total = EvaluateSheet(state, db, year.Year, sheet, false);
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetMonths)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_SheetMonthsFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    for (auto _ : state)
        ReplaySums(ChartFile(year), sheet.Sums, 1, 12);
    state.counters["sums"] = double(sheet.Sums.size());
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
    double total = 0;
    for (auto _ : state)
        total = EvaluateSheet(state, db, year.Year, sheet, true);
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetPeriod)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SheetPeriodFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TBenchSheet sheet = BuildSheet();
    const QString journal = QStringLiteral("%1/N%2ARC.db").arg(year.Dir).arg(year.Year);
    for (auto _ : state) {
        GroupJournal(journal);
        ReplaySums(ChartFile(year), sheet.Sums, 0, 12);
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_SheetPeriodFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot);
}
