#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class SqliteDb;
class TTable;

// Makes the writes of one operation (posting an entry, deleting one, a year-end run, a text
// load) atomic across the table files it names: either all of them reach the disk or none.
// While it runs, every cursor and statement of this process on those files works inside it,
// and Post or FlushBuffers commit nothing. A transaction destroyed without Commit rolls back.
// Started inside another one that covers the same files, it becomes a savepoint of it. Its
// commit waits for other users' reads of its files (LockWait), never in a circle with another
// commit: every transaction locks its files in the order of their paths.
class TTransaction
{
public:
    TTransaction();
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    // Before Start: the tables whose files the operation writes (at most 11).
    void Add(const TTable &table);
    void Add(const QString &dir, const QString &tableName);
    void Start();
    // A commit that fails has rolled back: the transaction holds no lock after it.
    void Commit();
    void Rollback();
    bool Running() const { return m_running; }

private:
    void RollbackAfterFailure() noexcept;
    void Finish();

    QStringList m_paths;
    std::unique_ptr<SqliteDb> m_db;
    QString m_savepoint;
    bool m_running = false;
};
