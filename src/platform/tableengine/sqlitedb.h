#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a SqliteDb; reset and unbound again when the holder goes away,
// so that no statement stays open between two engine calls.
class SqliteStatement
{
public:
    SqliteStatement(class SqliteDb *owner, const QString &sql, sqlite3_stmt *stmt)
        : m_owner(owner), m_sql(sql), m_stmt(stmt) {}
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    void Bind(int index, const QVariant &value);  // 1-based
    void BindAll(const QVariantList &values);
    bool Step();                                   // true while a row is there
    int ColumnCount() const;
    QVariant Column(int index) const;             // null, qint64, double or QString
    qint64 ColumnInt64(int index) const;
    void Reset();

private:
    class SqliteDb *m_owner;
    QString m_sql;
    sqlite3_stmt *m_stmt;
};

// A connection to one SQLite file, with the pragmas and collations every table file needs.
class SqliteDb
{
public:
    // Opens an existing file; never creates one unless create is true.
    SqliteDb(const QString &path, bool create);
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;
    ~SqliteDb();

    sqlite3 *Handle() const { return m_db; }
    QString Path() const { return m_path; }

    // A cached prepared statement; the holder must finish with it before preparing the same
    // text again.
    std::unique_ptr<SqliteStatement> Prepare(const QString &sql);
    void Exec(const QString &sql);
    void Exec(const QString &sql, const QVariantList &params);
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    qint64 Changes() const;
    qint64 LastInsertRowId() const;
    bool InTransaction() const;
    void Attach(const QString &path, const QString &alias);
    void ApplyPragmas(const QString &schema);

    [[noreturn]] void Fail(const QString &what) const;

private:
    friend class SqliteStatement;
    void Keep(const QString &sql, sqlite3_stmt *stmt);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
    // The statement finished last waits in front of the cache: a statement run for row after
    // row is found again by comparing its text, without hashing it.
    QString m_recentSql;
    sqlite3_stmt *m_recent = nullptr;
};

// Makes a few statements one atomic step: inside a running transaction as a savepoint,
// otherwise as a write transaction of their own. Rolled back unless committed.
class SqliteWriteScope
{
public:
    explicit SqliteWriteScope(SqliteDb &db);
    ~SqliteWriteScope();
    SqliteWriteScope(const SqliteWriteScope &) = delete;
    SqliteWriteScope &operator=(const SqliteWriteScope &) = delete;
    void Commit();

private:
    SqliteDb &m_db;
    bool m_nested;
    bool m_done = false;
};
