#pragma once

#include <QString>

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
