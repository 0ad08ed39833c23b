#pragma once

#include <QString>

// The claim to be the only running program of the user: an exclusive flock on a lock file,
// held until the object goes. The lock dies with the process, so a crash leaves nothing to
// clean up.
class TSingleInstanceLock
{
public:
    TSingleInstanceLock() = default;
    TSingleInstanceLock(TSingleInstanceLock &&other) noexcept;
    TSingleInstanceLock &operator=(TSingleInstanceLock &&other) noexcept;
    TSingleInstanceLock(const TSingleInstanceLock &) = delete;
    TSingleInstanceLock &operator=(const TSingleInstanceLock &) = delete;
    ~TSingleInstanceLock();

    bool IsHeld() const { return m_fd >= 0; }
    // Another process holds the lock: this one must not run.
    bool AnotherInstanceRuns() const { return m_anotherInstance; }
    // Why the lock could not be set up, for the user; empty when it is held or another
    // process holds it.
    QString Failure() const { return m_failure; }

private:
    friend TSingleInstanceLock AcquireSingleInstance(const QString &lockPath);
    void Release();

    int m_fd = -1;
    bool m_anotherInstance = false;
    QString m_failure;
};

// Takes the lock on lockPath, creating the file when needed. A lock file that cannot be
// opened or locked gives a lock that is neither held nor taken by another instance, with the
// cause in Failure(): the program cannot tell whether it runs already, so it must not run.
TSingleInstanceLock AcquireSingleInstance(const QString &lockPath);
// kelvar32.lock in $XDG_RUNTIME_DIR; without one, kelvar32-<uid>.lock in the temporary
// directory.
QString SingleInstanceLockPath();
