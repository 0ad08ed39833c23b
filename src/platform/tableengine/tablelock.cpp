#include "tablelock.h"

#include "dberror.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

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

QString LockPath(const QString &dir, const QString &tableName)
{
    const QString lockDir = TableFile::NormalizeDir(dir) + QStringLiteral(".lock");
    if (!QDir().mkpath(lockDir))
        throw EDatabaseError(QStringLiteral("A zárolási könyvtár nem hozható létre: %1").arg(lockDir));
    return lockDir + QLatin1Char('/') + TableFile::BaseName(tableName).toLower() + QStringLiteral(".lck");
}

[[noreturn]] void Refuse(const QString &tableName)
{
    throw EDatabaseError(QStringLiteral("A táblát egy másik felhasználó használja: %1").arg(tableName),
                         EDatabaseError::Kind::Locked);
}

bool TryFlock(int fd, int operation)
{
    return ::flock(fd, operation | LOCK_NB) == 0;
}

} // namespace

TableLock::TableLock(const QString &dir, const QString &tableName, bool exclusive)
    : m_exclusive(exclusive)
{
    const QString key = LockPath(dir, tableName);
    LockState &state = Locks()[key];
    if (state.Fd < 0) {
        state.Fd = ::open(QFile::encodeName(key).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (state.Fd < 0) {
            Locks().remove(key);
            throw EDatabaseError(QStringLiteral("A zárolófájl nem nyitható meg: %1").arg(key));
        }
        if (!TryFlock(state.Fd, exclusive ? LOCK_EX : LOCK_SH)) {
            ::close(state.Fd);
            Locks().remove(key);
            Refuse(tableName);
        }
    } else if (exclusive && state.Exclusive == 0) {
        // The process holds the table shared: only the others stand in the way.
        if (!TryFlock(state.Fd, LOCK_EX)) {
            TryFlock(state.Fd, LOCK_SH);
            Refuse(tableName);
        }
    }
    (exclusive ? state.Exclusive : state.Shared) += 1;
    m_key = key;
}

TableLock::TableLock(TableLock &&other) noexcept
    : m_key(std::move(other.m_key)), m_exclusive(other.m_exclusive)
{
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
    m_key.clear();
    if (it == Locks().end())
        return;
    LockState &state = it.value();
    (m_exclusive ? state.Exclusive : state.Shared) -= 1;
    if (state.Exclusive + state.Shared == 0) {
        ::flock(state.Fd, LOCK_UN);
        ::close(state.Fd);
        Locks().erase(it);
    } else if (state.Exclusive == 0 && m_exclusive) {
        ::flock(state.Fd, LOCK_SH);
    }
}
