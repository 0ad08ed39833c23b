#pragma once

#include <QString>

// Shared and exclusive use of a table between processes: a lock file per table in the hidden
// ".lock" folder of the table's directory, locked as a whole by the open file description
// (fcntl OFD locks). Cursors of one process share the process's lock; the lock dies with the
// process, so a crashed program leaves none behind. Moving from shared to exclusive use either
// succeeds or keeps the shared use: the lock is never let go in between. A lock file is removed
// only by a holder of its exclusive lock, and a lock taken on a file removed meanwhile is taken
// again on the name's new file.
class TableLock
{
public:
    TableLock() = default;
    // Throws EDatabaseError(Locked) when another process holds the table against this use.
    TableLock(const QString &dir, const QString &tableName, bool exclusive);
    TableLock(TableLock &&other) noexcept;
    TableLock &operator=(TableLock &&other) noexcept;
    TableLock(const TableLock &) = delete;
    TableLock &operator=(const TableLock &) = delete;
    ~TableLock();

    bool Held() const { return !m_key.isEmpty(); }
    void Release();
    // Release, removing the lock file first when this exclusive use is the process's only use
    // of the table: for a table whose file has just been deleted.
    void ReleaseRemovingFile();

    // Removes the lock file of a table no process uses. False when a process uses the table
    // (this one too) or the file cannot be removed; true when there is no file.
    static bool RemoveUnused(const QString &dir, const QString &tableName);

private:
    QString m_key;
    bool m_exclusive = false;
};
