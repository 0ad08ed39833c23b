/*
 * Implements a per-user single-instance lock. AcquireSingleInstance opens the lock file, creating
 * it if needed, and tries a non-blocking exclusive flock. As a friend, it fills in a default-built
 * TSingleInstanceLock: the held descriptor, the another-instance flag, or a Hungarian failure
 * text. The object owns the descriptor, and a move passes it on and leaves -1 behind. Release
 * closes the descriptor, which also drops the flock. SingleInstanceLockPath gives the file name
 * the caller passes in.
 */
#include "singleinstance.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

// The source is left with -1, so its destructor closes nothing; the flag and the failure text
// travel with the descriptor.
TSingleInstanceLock::TSingleInstanceLock(TSingleInstanceLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_anotherInstance(other.m_anotherInstance)
    , m_failure(std::move(other.m_failure))
{
}

TSingleInstanceLock &TSingleInstanceLock::operator=(TSingleInstanceLock &&other) noexcept
{
    if (this != &other) {
        // Closing this object's own descriptor first drops any lock it held before it takes the
        // other's. The self-check keeps a self-move from closing the descriptor it would keep.
        Release();
        m_fd = std::exchange(other.m_fd, -1);
        m_anotherInstance = other.m_anotherInstance;
        m_failure = std::move(other.m_failure);
    }
    return *this;
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    Release();
}

void TSingleInstanceLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting to -1 makes a second Release a no-op, such as the destructor's after the object
    // was moved from.
    m_fd = -1;
}

namespace {

// The causes a user can act on in words of the program; others in the system's words.
QString CauseText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a mappája nem létezik");
    case EROFS:
        return QStringLiteral("a mappája csak olvasható");
    case EACCES:
    case EPERM:
        return QStringLiteral("nincs hozzá jogosultság");
    case ELOOP:
        return QStringLiteral("a neve szimbolikus hivatkozás");
    default:
        // The C library gives the message in the locale's encoding, hence the local 8-bit
        // conversion.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The message for the user; the cause is logged as well.
QString FailureText(const QString &lockPath, int error)
{
    // The log gets the system's own wording even when the user sees one of the program's phrases.
    qCWarning(lcShell) << "single-instance lock not set up:" << lockPath << std::strerror(error);
    return QStringLiteral("A program nem tudja megállapítani, hogy fut-e már, ezért nem indul el. "
                          "A zároló állomány nem hozható létre vagy nem zárolható (")
           + CauseText(error) + QStringLiteral("):\n") + QDir::toNativeSeparators(lockPath);
}

} // namespace

TSingleInstanceLock AcquireSingleInstance(const QString &lockPath)
{
    TSingleInstanceLock lock;
    // No symbolic links: in a shared temporary directory the name could point anywhere.
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A failed open gives a lock that is neither held nor another instance's; only the failure
    // text is set.
    if (fd < 0) {
        lock.m_failure = FailureText(lockPath, errno);
        return lock;
    }
    // LOCK_NB returns at once instead of waiting for the other process. On success the descriptor
    // stays open, because closing it would drop the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock.m_fd = fd;
        return lock;
    }
    // errno is saved before FailureText and close can change it.
    const int error = errno;
    // EWOULDBLOCK is the ordinary "already running" case, so Failure() stays empty for it.
    lock.m_anotherInstance = error == EWOULDBLOCK;
    if (!lock.m_anotherInstance)
        lock.m_failure = FailureText(lockPath, error);
    ::close(fd);
    return lock;
}

QString SingleInstanceLockPath()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty())
        return QDir(runtimeDir).filePath(QStringLiteral("kelvar32.lock"));
    // The user id keeps users apart in a shared temporary directory: uid 1000 gives
    // kelvar32-1000.lock.
    const QString name = QStringLiteral("kelvar32-%1.lock").arg(::getuid());
    return QDir(QDir::tempPath()).filePath(name);
}
