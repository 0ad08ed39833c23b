// Speed of the user-defined tables' turnovers over the generated year (100,000 posted
// entries, 500-column chart), each against its floor measured in the same run:
//   OpenPeriodTurnover   the period accounts of the whole year ("0000" to "1231")
//     floor: GROUP BY queries over the year's journal file giving the same debit and credit
//     sums per account and month
//   SumFormulas          1,000 formulas SUM('<3-character prefix>'; 1; 12) in months mode
//     floor: the bare SQLite SUM queries over the chart file giving the same values
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"
#include "benchsqlite.h"
#include "postingmix.h"
#include "yeargenerator.h"

#include "tables/formula/kif.h"

#include "database/context/param.h"
#include "database/books/periodaccounts.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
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
        TTable nap;
        if (!db.OpenPeriodTurnover(nap, year.Year)) {
            state.SkipWithError("the period turnovers cannot be built");
            break;
        }
        total = db.PeriodAccounts()->Sum(QString(), 0, 14);
        db.ClosePeriodTurnover(nap);
    }
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_OpenPeriodTurnover)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_OpenPeriodTurnoverFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString arc = QStringLiteral("%1/N%2ARC.db").arg(year.Dir).arg(year.Year);
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(arc).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        HuCollation::Register(db);
        total = 0;
        for (const char *side : {"AR08", "AR10"}) {
            sqlite3_stmt *sums = Prepare(db, QStringLiteral("SELECT %1, substr(AR03, 1, 2), TOTAL(AR18) FROM data "
                                                            "WHERE AR03 BETWEEN '0000' AND '1231' GROUP BY %1 COLLATE BINARY, 2")
                                                 .arg(QLatin1String(side)));
            while (sqlite3_step(sums) == SQLITE_ROW)
                total += sqlite3_column_double(sums, 2);
            sqlite3_finalize(sums);
        }
        sqlite3_close(db);
    }
    state.counters["total"] = total;
    ReportPeakMemory(state);
}
BENCHMARK(BM_OpenPeriodTurnoverFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SumFormulas(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TTable nap;
    if (!db.OpenPeriodTurnover(nap, year.Year)) {
        state.SkipWithError("the chart cannot be opened");
        return;
    }
    TKif kif;
    kif.NapTable = &nap;
    kif.ZKDB = &db;
    QStringList formulas;
    for (int formula = 0; formula < FormulaCount; ++formula)
        formulas << QStringLiteral("SUM('%1'; 1; 12)").arg(Prefix(formula));
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (const QString &formula : std::as_const(formulas)) {
            double value = 0;
            if (!kif.EvaluateExpression(formula, value, -1)) {
                state.SkipWithError("a formula failed");
                break;
            }
            total += value;
        }
    }
    db.ClosePeriodTurnover(nap);
    state.counters["total"] = total;
    state.SetItemsProcessed(state.iterations() * FormulaCount);
    ReportPeakMemory(state);
}
BENCHMARK(BM_SumFormulas)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_SumFormulasFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString nap = QStringLiteral("%1/N%2NAP.db").arg(year.Dir).arg(year.Year);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
    double total = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(nap).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        HuCollation::Register(db);
        // The chart's key range of the prefix: codes are digits, so the range ends before the
        // prefix with its last digit raised.
        sqlite3_stmt *sum = Prepare(db, QStringLiteral("SELECT TOTAL(%1) FROM data WHERE N04 >= ?1 AND N04 < ?2")
                                            .arg(months.join(QLatin1Char('+'))));
        total = 0;
        for (int formula = 0; formula < FormulaCount; ++formula) {
            const QByteArray prefix = Prefix(formula).toUtf8();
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
