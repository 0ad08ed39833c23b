/*
 * Takes and drops exclusive whole-file OFD locks with fcntl, and checks by device and inode
 * whether a path still names the locked file.
 */
#include "filelock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int SetOfdLock(int fd, short type)
{
    // A zeroed start and a length of 0 make the lock cover the whole file, however it grows.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool NamesOpenFile(const QString &path, int fd)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

FileLock::~FileLock()
{
    Release();
}

bool FileLock::TryLock(const QString &path)
{
    // Any earlier lock is dropped first, so after a failed TryLock nothing is held.
    Release();
    // O_CREAT makes a missing lock file, with 0666 reduced by the umask.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (SetOfdLock(fd, F_WRLCK) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool FileLock::IsAt(const QString &path) const
{
    return m_fd >= 0 && NamesOpenFile(path, m_fd);
}

void FileLock::Release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
