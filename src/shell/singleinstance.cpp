/*
 * Holds a per-user exclusive file lock that marks one running instance. AcquireSingleInstance
 * opens the lock file and tries a non-blocking flock on it, and the lock object keeps the
 * descriptor open for as long as it lives. The move operations pass ownership of the descriptor so
 * that only one object closes it, and closing it releases the lock.
 */
#include "singleinstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

TSingleInstanceLock::TSingleInstanceLock(TSingleInstanceLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_anotherInstance(other.m_anotherInstance)
{
}

TSingleInstanceLock &TSingleInstanceLock::operator=(TSingleInstanceLock &&other) noexcept
{
    if (this != &other) {
        // The descriptor currently held is closed first, which gives up the lock it held before
        // the other one is taken.
        Release();
        m_fd = std::exchange(other.m_fd, -1);
        m_anotherInstance = other.m_anotherInstance;
    }
    return *this;
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    Release();
}

void TSingleInstanceLock::Release()
{
    // The flock lock belongs to the open descriptor, so closing it is what lets another instance
    // start.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

TSingleInstanceLock AcquireSingleInstance(const QString &lockPath)
{
    TSingleInstanceLock lock;
    // No symbolic links: in a shared temporary directory the name could point anywhere.
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return lock;
    // LOCK_NB makes a held lock fail at once instead of waiting for the other instance to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock.m_fd = fd;
        return lock;
    }
    // Only a lock that another process holds counts as another instance. Other flock errors, and a
    // failed open, return a lock that holds nothing and has the flag false.
    lock.m_anotherInstance = errno == EWOULDBLOCK;
    ::close(fd);
    return lock;
}

QString SingleInstanceLockPath()
{
    // XDG_RUNTIME_DIR is private to the user, so a fixed name is enough there. In the shared
    // temporary directory the user id goes into the name, for example "kelvar32-1000.lock" for uid
    // 1000, so each user's lock stays apart.
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty())
        return QDir(runtimeDir).filePath(QStringLiteral("kelvar32.lock"));
    const QString name = QStringLiteral("kelvar32-%1.lock").arg(::getuid());
    return QDir(QDir::tempPath()).filePath(name);
}
