// Speed of the user-defined tables' turnovers over the generated year (100,000 posted
// entries, 500-column chart), each against its floor measured in the same run:
//   OpenPeriodTurnover   the period accounts of the whole year ("0000" to "1231")
//     floor: one scan of the year's journal file giving the same debit and credit sums per
//     account and month
//   SumFormulas          1,000 formulas SUM('<3-character prefix>'; 1; 12) in months mode, the
//     chart opened and its turnovers read once for them, as a table's evaluation does
//     floor: the chart file opened, its turnovers read in one scan and summed by prefix in
//     memory
// Both run as a table's evaluation runs them: in one state of the company's books.
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"
#include "benchsqlite.h"
#include "postingmix.h"
#include "yeargenerator.h"
#include "turnoverfloors.h"

#include "tables/formula/kif.h"

#include "database/context/param.h"
#include "database/books/periodaccounts.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>


namespace {

constexpr int FormulaCount = 1000;

QString g_cacheRoot;

// The formulas' prefixes: the first three characters of the chart's codes in turn.
QString Prefix(int formula)
{
    static const QStringList codes = PostingMix::ChartCodes();
    return codes[formula % codes.size()].left(3);
}

void BM_OpenPeriodTurnover(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    db.PeriodMode = true;
    db.PeriodFrom = QString::number(year.Year) + QStringLiteral("0000");
    db.PeriodTo = QString::number(year.Year) + QStringLiteral("1231");
    double total = 0;
    for (auto _ : state) {
        ReadInOneState(year.Dir, db.PeriodTurnoverTables(year.Year), [&](bool) {
            TTable nap;
            if (!db.OpenPeriodTurnover(nap, year.Year)) {
                state.SkipWithError("the period turnovers cannot be built");
                return;
            }
            total = db.PeriodAccounts()->Sum(QString(), 0, 14);
            db.ClosePeriodTurnover(nap);
        });
    }
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_OpenPeriodTurnover)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Floor: one scan of the journal file adding each row to both its accounts' months, the
// least that builds every account's turnovers by month (plan: SCAN data).
void BM_OpenPeriodTurnoverFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString arc = QStringLiteral("%1/N%2ARC.db").arg(year.Dir).arg(year.Year);
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenReadOnly(arc);
        const TAccountMonths turnovers = JournalTurnovers(db);
        sqlite3_close(db);
        total = 0;
        for (const auto &months : turnovers) {
            for (const double month : months)
                total += month;
        }
    }
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_OpenPeriodTurnoverFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SumFormulas(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TKif kif;
    kif.ZKDB = &db;
    QStringList formulas;
    for (int formula = 0; formula < FormulaCount; ++formula)
        formulas << QStringLiteral("SUM('%1'; 1; 12)").arg(Prefix(formula));
    double total = 0;
    for (auto _ : state) {
        ReadInOneState(year.Dir, db.PeriodTurnoverTables(year.Year), [&](bool) {
            TTable nap;
            if (!db.OpenPeriodTurnover(nap, year.Year)) {
                state.SkipWithError("the chart cannot be opened");
                return;
            }
            kif.NapTable = &nap;
            total = 0;
            for (const QString &formula : std::as_const(formulas)) {
                double value = 0;
                if (!kif.EvaluateExpression(formula, value, -1)) {
                    state.SkipWithError("a formula failed");
                    break;
                }
                total += value;
            }
            db.ClosePeriodTurnover(nap);
        });
    }
    state.counters["total"] = total;
    state.SetItemsProcessed(state.iterations() * FormulaCount);
    ReportPeakMemory(state);
}
BENCHMARK(BM_SumFormulas)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Floor: the chart file opened and scanned once for each column's turnover of the months,
// every prefix's total kept in memory and each SUM one look-up, the least that gives the same
// sums from the file (plan: SCAN data).
void BM_SumFormulasFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString nap = QStringLiteral("%1/N%2NAP.db").arg(year.Dir).arg(year.Year);
    QByteArrayList prefixes;
    for (int formula = 0; formula < FormulaCount; ++formula)
        prefixes << Prefix(formula).toLatin1();
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenReadOnly(nap);
        total = SumPrefixes(ChartPrefixTotals(db, 1, 12), prefixes);
        sqlite3_close(db);
    }
    state.counters["total"] = total;
    state.SetItemsProcessed(state.iterations() * FormulaCount);
    ReportPeakMemory(state);
}
BENCHMARK(BM_SumFormulasFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot);
}
