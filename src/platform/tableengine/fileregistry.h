#pragma once

#include <QString>
#include <memory>

class SqliteDb;

// Where the statements for one table file go right now: its own connection, or the connection
// of the transaction that has the file attached.
struct FileAccess
{
    SqliteDb *Db = nullptr;
    QString Schema;  // "main" or the attached alias
    QString DataTable() const;  // the quoted, schema-qualified rows table
};

// One table file as this process has it open: one connection shared by every cursor on the
// file, the file's change counter (bumped by SQLite at every commit of any process), and a
// generation that changes with every write of this process, uncommitted ones included.
class OpenFile : public std::enable_shared_from_this<OpenFile>
{
public:
    explicit OpenFile(const QString &path);
    ~OpenFile();
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    QString Path() const { return m_path; }
    SqliteDb &OwnDb() { return *m_db; }
    FileAccess Access();
    // Whether the statements for the file go to a running transaction.
    bool InTransaction();
    // Changes whenever the file's rows may have changed since it was taken. A file opened
    // again never repeats a stamp of its former opening.
    quint64 Stamp() const;
    void Touch();

private:
    QString m_path;
    std::unique_ptr<SqliteDb> m_db;
    const unsigned char *m_header = nullptr;
    quint64 m_generation = 0;
    FileAccess m_access;          // as the routes were at m_accessVersion
    quint64 m_accessVersion = 0;
    quint64 m_snapshotSerial = 0; // the read snapshot the file last offered itself to
};

namespace FileRegistry {
// The process's one OpenFile of a path, opened on first use, closed with its last holder.
std::shared_ptr<OpenFile> Acquire(const QString &path);
// Every file that is open in this process at the moment (for Touch after a rollback).
std::shared_ptr<OpenFile> FindOpen(const QString &path);
// While a transaction runs, the statements for its files go to its connection.
void Route(const QString &path, SqliteDb *db, const QString &schema);
void Unroute(const QString &path);
bool IsRouted(const QString &path);
QString CanonicalPath(const QString &path);
} // namespace FileRegistry
