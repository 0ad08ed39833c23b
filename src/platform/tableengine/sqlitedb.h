#pragma once

#include "lockwait.h"
#include "packedrow.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a SqliteDb; reset and unbound again when the holder goes away,
// so that no statement stays open between two engine calls.
class SqliteStatement
{
public:
    SqliteStatement(class SqliteDb *owner, const QString &sql, sqlite3_stmt *stmt)
        : m_owner(owner), m_sql(sql), m_stmt(stmt) {}
    // A statement the connection holds (SqliteDb::PrepareHeld): it stays with the connection.
    inline SqliteStatement(class SqliteDb *owner, sqlite3_stmt *held);
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    void Bind(int index, const QVariant &value);  // 1-based
    void BindAll(const QVariantList &values);
    bool Step();                                   // true while a row is there
    int ColumnCount() const;
    QVariant Column(int index) const;             // null, qint64, double or QString
    // The value as Column(index).toDouble() and .toString() give it, without the QVariant: a
    // number read straight as a double, a text straight as a string.
    double ColumnDouble(int index) const;
    QString ColumnString(int index) const;
    qint64 ColumnInt64(int index) const;
    // The columns from `first` on, packed as Column gives them.
    TPackedRow PackColumns(int first) const;
    void Reset();

private:
    class SqliteDb *m_owner;
    QString m_sql;
    sqlite3_stmt *m_stmt;
    bool m_held = false;
    // The bound texts, kept until the statement is reset so that SQLite need not copy them.
    std::vector<QByteArray> m_texts;
};

// Whether a commit waits until its rows are on the disk. The program syncs every commit; a test
// process, whose tables need not outlive a crash of the machine, leaves the syncs to the system
// (it sets this once at its start, so every connection it opens has it).
enum class TTableSync { Full, OffForTests };
void SetTableSync(TTableSync sync);

// Closing any descriptor of a file drops every POSIX lock the process holds on it, SQLite's
// included: a descriptor that this process opened beside SQLite on a table file is closed at
// once only while no connection of the process has the file open, else when the last one closes.
void CloseBesideConnections(const QString &path, int fd);

// A connection to one SQLite file, with the pragmas and collations every table file needs. A
// statement that meets another user's lock waits for it (LockWait), up to minutes.
class SqliteDb
{
public:
    // Opens an existing file; never creates one unless create is true. Without waitForLocks a
    // file that another connection is committing to is not waited for: EDatabaseError (Locked).
    SqliteDb(const QString &path, bool create, bool waitForLocks = true);
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;
    ~SqliteDb();

    sqlite3 *Handle() const { return m_db; }
    QString Path() const { return m_path; }
    // Never the same for two connections of the process, also when one takes the address of
    // another that was closed.
    quint64 Serial() const { return m_serial; }

    // A cached prepared statement; the holder must finish with it before preparing the same
    // text again.
    std::unique_ptr<SqliteStatement> Prepare(const QString &sql);
    // A statement run row after row, prepared once and held until the connection closes: its
    // caller keeps the handle (with Serial) and runs it through SqliteStatement(this, handle)
    // without looking its text up again. The same text gives the same handle.
    sqlite3_stmt *PrepareHeld(const QString &sql);
    void Exec(const QString &sql);
    void Exec(const QString &sql, const QVariantList &params);
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    qint64 Changes() const;
    qint64 LastInsertRowId() const;
    bool InTransaction() const;
    void Attach(const QString &path, const QString &alias);
    // Begins a read that holds the file's shared lock until COMMIT, without waiting for it:
    // false (and no transaction) while another connection commits to the file. Throws for any
    // other reason the read cannot begin.
    bool TryBeginRead();
    void ApplyPragmas(const QString &schema);

    // The AutoInc counters of the files of a transaction that holds their write lock: no other
    // connection can take a number from them until it ends, so RowStore keeps the counters here
    // by schema and field and writes them back once before the commit
    // (RowStore::WriteBackCounters). They go with the connection.
    void HoldCounters() { m_countersHeld = true; }
    bool CountersHeld() const { return m_countersHeld; }
    QHash<std::pair<QString, QString>, qint64> &HeldCounters() { return m_heldCounters; }

    // Throws for the failure of the statement `sql` ("what" is what was being done with it),
    // naming the file it concerns: the one whose lock was refused, the one being attached, the
    // one the statement names by its schema; for a failure of the whole transaction, such as a
    // full disk at its commit, the folder of the connection's files.
    [[noreturn]] void Fail(const QString &what, const QString &sql) const;
    // Refuses a statement while the connection waits for a lock: nothing may reach SQLite
    // through the connection that is inside its wait.
    void CheckNotWaiting() const
    {
        if (Q_UNLIKELY(m_waiting))
            FailWaiting();
    }

private:
    friend class SqliteStatement;
    static int OnBusy(void *self, int count);
    void WaitExpired();
    QString FileOfFailure(int code, const QString &sql) const;
    QString OwnPathOf(const QString &sqlitePath) const;
    void AddFile(const QString &path, const QString &schema);
    [[noreturn]] void FailWaiting() const;
    void Close();
    void Keep(const QString &sql, sqlite3_stmt *stmt);
    sqlite3_stmt *PrepareNew(const QString &sql);

    sqlite3 *m_db = nullptr;
    QString m_path;
    quint64 m_serial = 0;
    struct TFile
    {
        QString Path;
        QString Schema;  // "main" or the attached alias
        QString Key;     // the canonical path
    };
    std::vector<TFile> m_files;  // the files open through the connection, main and attached
    bool m_attaching = false;    // the last of the files is being attached
    bool m_waitForLocks = true;
    bool m_waiting = false;
    bool m_waitExpired = false;  // the last lock was waited for until the limit
    std::optional<LockWait::TWait> m_wait;
    QHash<QString, sqlite3_stmt *> m_held;
    bool m_countersHeld = false;
    QHash<std::pair<QString, QString>, qint64> m_heldCounters;
    QHash<QString, sqlite3_stmt *> m_cache;
    // The statement finished last waits in front of the cache: a statement run for row after
    // row is found again by comparing its text, without hashing it.
    QString m_recentSql;
    sqlite3_stmt *m_recent = nullptr;
};

SqliteStatement::SqliteStatement(SqliteDb *owner, sqlite3_stmt *held)
    : m_owner(owner), m_stmt(held), m_held(true)
{
    owner->CheckNotWaiting();
}

// Makes a few reads of a file one read: they see the same rows and take the file's lock once
// instead of once each. Inside a running transaction the reads are already the transaction's.
class SqliteReadScope
{
public:
    explicit SqliteReadScope(SqliteDb &db);
    ~SqliteReadScope();
    SqliteReadScope(const SqliteReadScope &) = delete;
    SqliteReadScope &operator=(const SqliteReadScope &) = delete;

private:
    SqliteDb &m_db;
    bool m_began;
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
