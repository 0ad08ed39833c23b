#pragma once

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <stdexcept>

// The floors' bare SQLite calls: a failing call ends the benchmark with SQLite's message.
inline void Check(int result, sqlite3 *db)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline sqlite3_stmt *Prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    Check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), db);
    return statement;
}

// Runs a statement to its end, reading every column of every row.
inline void Run(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    Check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), db);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
    }
    Check(result, db);
    sqlite3_finalize(statement);
}

// The steps of a statement's query plan (the details of EXPLAIN QUERY PLAN), one a line: the
// floors check theirs before the timing.
inline QString QueryPlan(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *plan = Prepare(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList details;
    while (sqlite3_step(plan) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return details.join(QLatin1Char('\n'));
}
