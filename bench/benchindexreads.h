#pragma once

#include "benchsqlite.h"

#include "platform/tableengine/collation.h"

#include <QPair>

#include <cstring>
#include <vector>

// Result tables read by bare SQLite through one connection, each query walking its table's
// primary key index ("pk") with no temporary B-tree (both checked), so that a floor reads the
// rows in the order the tables keep them, as the routes do.
class TFloorIndexReads
{
public:
    // Each file attached under its name, then each query prepared, in the order given.
    TFloorIndexReads(const std::vector<QPair<QString, QString>> &files, const QStringList &queries)
    {
        OpenBare(":memory:", &m_db);
        HuCollation::Register(m_db);
        for (const auto &[name, path] : files)
            Exec(m_db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, name));
        for (const QString &query : queries) {
            if (QueryPlan(m_db, query).contains(QStringLiteral("TEMP B-TREE")))
                throw std::runtime_error(("the floor's plan sorts: " + QueryPlan(m_db, query)).toStdString());
            ExpectPlan(m_db, query, QStringLiteral("INDEX pk"));
            m_statements.push_back(Prepare(m_db, query));
        }
    }
    ~TFloorIndexReads()
    {
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    TFloorIndexReads(const TFloorIndexReads &) = delete;
    TFloorIndexReads &operator=(const TFloorIndexReads &) = delete;

    sqlite3_stmt *Statement(int query) const { return m_statements[size_t(query)]; }
    void Reset()
    {
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_reset(statement);
    }

private:
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

// Groups and their items side by side, both in key order, an item belonging to the group whose
// first column equals its own first column (integers compared as integers, texts byte for
// byte): `before(groups)`, each of its items `item(items)`, then `after(groups)`. Both
// statements are reset at the end.
template <typename Before, typename Item, typename After>
void WalkFloorGroups(sqlite3_stmt *groups, sqlite3_stmt *items, const Before &before, const Item &item,
                     const After &after)
{
    const auto sameGroup = [&] {
        if (sqlite3_column_type(groups, 0) == SQLITE_INTEGER)
            return sqlite3_column_int64(items, 0) == sqlite3_column_int64(groups, 0);
        return std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(items, 0)),
                           reinterpret_cast<const char *>(sqlite3_column_text(groups, 0)))
               == 0;
    };
    int step = sqlite3_step(items);
    while (sqlite3_step(groups) == SQLITE_ROW) {
        before(groups);
        for (; step == SQLITE_ROW && sameGroup(); step = sqlite3_step(items))
            item(items);
        after(groups);
    }
    sqlite3_reset(groups);
    sqlite3_reset(items);
}
