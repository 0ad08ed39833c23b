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

// A floor's connection. The program's connections take no mutex around each call (each is used
// by one thread), so a floor's do not either: SQLite's default would lock and unlock one for
// every step and every column read.
inline int OpenBare(const char *path, sqlite3 **db, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    return sqlite3_open_v2(path, db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
}

inline sqlite3_stmt *Prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    Check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), db);
    return statement;
}

// Runs statements that return no rows (ATTACH, BEGIN, DDL).
inline void Exec(sqlite3 *db, const QString &sql)
{
    Check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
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

// Runs a statement to its end, reading every column of every row in the type it is stored in:
// a grid's model keeps its rows' values so and makes text only of the rows it shows, so a floor
// that had SQLite turn every number of a page into text would do more than the grid.
inline void RunStored(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = Prepare(db, sql);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(statement, column)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(statement, column)); break;
            case SQLITE_NULL: break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
            }
        }
    }
    Check(result, db);
    sqlite3_finalize(statement);
}

// The steps of the plan SQLite chooses for a statement, joined by "; ".
inline QString QueryPlan(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = Prepare(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList steps;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
    Check(result, db);
    sqlite3_finalize(statement);
    return steps.join(QStringLiteral("; "));
}

// Ends the benchmark when the statement's plan lacks the step (a search the floor relies on),
// so that a floor never measures a slower plan than its comment claims.
inline void ExpectPlan(sqlite3 *db, const QString &sql, const QString &step)
{
    const QString plan = QueryPlan(db, sql);
    if (!plan.contains(step))
        throw std::runtime_error(QStringLiteral("plan without \"%1\": %2").arg(step, plan).toStdString());
}
