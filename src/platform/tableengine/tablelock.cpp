/*
 * Counts this process's uses of table locks over one lock file per table,
 * "<dir>/.lock/<lower-cased name>.lck", locked with an open file description lock, shared or
 * exclusive. The first TableLock of a table opens and locks the file; later ones only count,
 * raising the lock to exclusive when needed, and the last Release closes the descriptor, which
 * drops the lock. Because ReleaseRemovingFile and RemoveUnused may unlink a lock file, opening
 * retries until the locked descriptor still names the path.
 */
#include "tablelock.h"

#include "dberror.h"
#include "filelock.h"
#include "platform/log/logcategories.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One descriptor per lock file for the whole process; Shared and Exclusive count the live
// TableLock objects of each kind on it.
struct LockState
{
    int Fd = -1;
    int Shared = 0;
    int Exclusive = 0;
};

QHash<QString, LockState> &Locks()
{
    static QHash<QString, LockState> locks;
    return locks;
}

// A lock file removed again each time it is opened makes its table count as in use after
// this many tries.
constexpr int OpenAttempts = 100;

// For example dir "data" and table "Orders.db" give "data/.lock/orders.lck"; lower-casing lets
// names differing in case share one lock. This variant creates no directory, so RemoveUnused can
// use it.
QString LockFilePath(const QString &dir, const QString &tableName)
{
    return TableFile::NormalizeDir(dir) + QStringLiteral(".lock/") + TableFile::BaseName(tableName).toLower()
           + QStringLiteral(".lck");
}

QString LockPath(const QString &dir, const QString &tableName)
{
    const QString lockDir = TableFile::NormalizeDir(dir) + QStringLiteral(".lock");
    if (!QDir().mkpath(lockDir))
        throw EDatabaseError(QStringLiteral("A zárolási könyvtár nem hozható létre: %1").arg(lockDir));
    return LockFilePath(dir, tableName);
}

// EAGAIN and EACCES mean a conflicting lock and throw the Locked kind; any other error carries the
// system's text.
[[noreturn]] void Refuse(const QString &tableName, int error)
{
    if (error == EAGAIN || error == EACCES)
        throw EDatabaseError(QStringLiteral("A táblát egy másik felhasználó használja: %1").arg(tableName),
                             EDatabaseError::Kind::Locked);
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    throw EDatabaseError(QStringLiteral("A tábla zárolása nem sikerült: %1 (%2)").arg(tableName, reason));
}

// The lock file at key, opened and locked.
int OpenLocked(const QString &key, const QString &tableName, bool exclusive)
{
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        // O_CREAT makes the lock file on first use.
        const int fd = ::open(QFile::encodeName(key).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            throw EDatabaseError(QStringLiteral("A zárolófájl nem nyitható meg: %1").arg(key));
        const int error = SetOfdLock(fd, exclusive ? F_WRLCK : F_RDLCK);
        if (error != 0) {
            ::close(fd);
            Refuse(tableName, error);
        }
        // A file unlinked by another process between open and lock would leave this descriptor
        // locking a name no one else opens; such a descriptor is closed and the path opened again.
        if (NamesOpenFile(key, fd))
            return fd;
        ::close(fd);
    }
    // After OpenAttempts tries the table is refused as if it were locked.
    Refuse(tableName, EAGAIN);
}

} // namespace

TableLock::TableLock(const QString &dir, const QString &tableName, bool exclusive)
    : m_exclusive(exclusive)
{
    const QString key = LockPath(dir, tableName);
    auto it = Locks().find(key);
    if (it == Locks().end()) {
        // The new LockState starts with both counts at zero; the line below counts this use.
        it = Locks().insert(key, LockState{OpenLocked(key, tableName, exclusive)});
    } else if (exclusive && it->Exclusive == 0) {
        // The process holds the table shared: only the others stand in the way, and a refusal
        // leaves the shared lock in place.
        const int error = SetOfdLock(it->Fd, F_WRLCK);
        if (error != 0)
            Refuse(tableName, error);
    }
    (exclusive ? it->Exclusive : it->Shared) += 1;
    // The key is set only after every step that can throw, so a failed constructor leaves nothing
    // for Release to undo.
    m_key = key;
}

TableLock::TableLock(TableLock &&other) noexcept
    : m_key(std::move(other.m_key)), m_exclusive(other.m_exclusive)
{
    // The moved-from object keeps an empty key, so its destructor releases nothing.
    other.m_key.clear();
}

TableLock &TableLock::operator=(TableLock &&other) noexcept
{
    if (this != &other) {
        Release();
        m_key = std::move(other.m_key);
        m_exclusive = other.m_exclusive;
        other.m_key.clear();
    }
    return *this;
}

TableLock::~TableLock()
{
    Release();
}

void TableLock::Release()
{
    if (m_key.isEmpty())
        return;
    auto it = Locks().find(m_key);
    // The key is cleared first, so a second Release on the same object returns at the top.
    m_key.clear();
    if (it == Locks().end())
        return;
    LockState &state = it.value();
    (m_exclusive ? state.Exclusive : state.Shared) -= 1;
    // Closing the last descriptor drops the lock and forgets the file.
    if (state.Exclusive + state.Shared == 0) {
        ::close(state.Fd);
        Locks().erase(it);
    } else if (state.Exclusive == 0 && m_exclusive) {
        // Going back to shared use conflicts with no one and never lets the lock go either.
        const int error = SetOfdLock(state.Fd, F_RDLCK);
        if (error != 0)
            qCWarning(lcPlatform) << "table lock stays exclusive:" << it.key() << std::strerror(error);
    }
}

// The file is unlinked only when this exclusive lock is the process's last use of it and the path
// still names the locked file; Release then closes it.
void TableLock::ReleaseRemovingFile()
{
    const auto it = Locks().constFind(m_key);
    if (m_exclusive && it != Locks().cend() && it->Exclusive + it->Shared == 1 && NamesOpenFile(m_key, it->Fd)
        && ::unlink(QFile::encodeName(m_key).constData()) != 0)
        qCWarning(lcPlatform) << "table lock file not removed:" << m_key << std::strerror(errno);
    Release();
}

// True when the lock file is absent or was locked exclusively and removed. Open file description
// locks conflict even within one process, so any live TableLock, here or elsewhere, makes it
// return false.
bool TableLock::RemoveUnused(const QString &dir, const QString &tableName)
{
    const QString path = LockFilePath(dir, tableName);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    bool removed = SetOfdLock(fd, F_WRLCK) == 0 && NamesOpenFile(path, fd);
    if (removed && ::unlink(QFile::encodeName(path).constData()) != 0) {
        qCWarning(lcPlatform) << "table lock file not removed:" << path << std::strerror(errno);
        removed = false;
    }
    ::close(fd);
    return removed;
}
