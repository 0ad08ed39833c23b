// Turnover reconciliation of a year with 100,000 journal rows and a 500-column chart, against
// the bare SQLite grouping queries that compute the same sums from the same file.
#include "benchsqlite.h"
#include "benchyear.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace BenchYear;

Book &Data()
{
    static Book book;
    return book;
}

void BM_ReconcileTurnover(benchmark::State &state)
{
    TZKDB &db = Data().Db();
    for (auto _ : state) {
        if (db.ReconcileTurnover(Year) != 0)
            state.SkipWithError("the reconciliation failed");
    }
}
BENCHMARK(BM_ReconcileTurnover)->Unit(benchmark::kMillisecond);

// Every column's turnovers wrong before each run, so that every chart row is written.
void BM_ReconcileTamperedChart(benchmark::State &state)
{
    TZKDB &db = Data().Db();
    TQuery tamper;
    tamper.SetDatabaseName(db.DataDir);
    const QString nap = TZKDB::YearTableName(Year, QStringLiteral("NAP"));
    tamper.SQL().append(QStringLiteral("update %1 set GY01=-1, GY07=-1").arg(nap));
    for (auto _ : state) {
        state.PauseTiming();
        tamper.ExecSQL();
        state.ResumeTiming();
        if (db.ReconcileTurnover(Year) != 0)
            state.SkipWithError("the reconciliation failed");
    }
}
BENCHMARK(BM_ReconcileTamperedChart)->Unit(benchmark::kMillisecond);

void StepAll(sqlite3_stmt *stmt)
{
    int groups = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
        ++groups;
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(groups);
}

// The same sums for the debit and the credit side, without writing them anywhere: one grouping
// pass over the journal per side, reading the three fields it needs, is the least that gives
// them. The plan, checked before the timing: SCAN data, USE TEMP B-TREE FOR GROUP BY (no index
// orders the journal by column and month).
void BM_BareGroupBy(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    OpenBare(Data().ArcPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE);
    HuCollation::Register(db);
    const QString debitSql =
        QStringLiteral("SELECT AR08, substr(AR03,1,2), SUM(AR18) FROM data GROUP BY AR08, substr(AR03,1,2)");
    const QString creditSql =
        QStringLiteral("SELECT AR10, substr(AR03,1,2), SUM(AR18) FROM data GROUP BY AR10, substr(AR03,1,2)");
    for (const QString &sql : {debitSql, creditSql}) {
        if (QueryPlan(db, sql).count(QLatin1String("SCAN")) != 1) {
            state.SkipWithError("a side's sums take more than one pass over the journal");
            sqlite3_close(db);
            return;
        }
    }
    sqlite3_stmt *debit = Prepare(db, debitSql);
    sqlite3_stmt *credit = Prepare(db, creditSql);
    for (auto _ : state) {
        StepAll(debit);
        StepAll(credit);
    }
    sqlite3_finalize(debit);
    sqlite3_finalize(credit);
    sqlite3_close(db);
}
BENCHMARK(BM_BareGroupBy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
