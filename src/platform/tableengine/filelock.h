#pragma once

#include <QString>

// Sets or changes the whole-file lock of an open file description (an OFD lock: it belongs to
// the descriptor as flock's does and dies with the process, but unlike flock a shared lock
// changes into an exclusive one atomically, keeping the shared lock when the change is
// refused). Never waits. Returns 0 or the error number.
int SetOfdLock(int fd, short type);
// Whether path still names the file open at fd. A lock file is removed only by a holder of its
// exclusive lock, so a lock taken on a file that has been removed or replaced since it was
// opened marks nothing, and the file has to be opened again.
bool NamesOpenFile(const QString &path, int fd);

// An exclusive OFD lock on one file, held until released or destroyed: a mark that a process
// is using something, which nobody else can take while that process lives.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Opens the file (creating it when missing) and locks it; false when another holder has
    // it or the file cannot be opened (its folder gone, for instance).
    bool TryLock(const QString &path);
    // Whether path still names the locked file (see NamesOpenFile).
    bool IsAt(const QString &path) const;
    bool Held() const { return m_fd >= 0; }
    void Release();

private:
    int m_fd = -1;
};
