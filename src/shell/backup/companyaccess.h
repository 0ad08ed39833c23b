#pragma once

#include "platform/tableengine/tablelock.h"

#include <QMap>
#include <QString>
#include <vector>

// Who may back up or restore a company: its owner (user 1), while nobody is logged in to it.

struct TOwnerCredentials
{
    QString Name;
    QString Password;  // as typed
};

enum class TOwnerCheck {
    Accepted,
    Refused,     // another name or a wrong password
    Unreadable,  // the company has no readable user table with an owner
};

// Checks a login against user 1 of the user table of the company directory dir. Fills no
// program-wide state and takes no lock.
TOwnerCheck CheckOwner(const QString &dir, const TOwnerCredentials &login);
bool HasReadableOwner(const QString &dir);

// The login locks of every user of a company: of each row of its user table and of each
// user lock table present. While held, nobody can log in to the company, and nobody is.
class TCompanyLocks
{
public:
    // False when a lock cannot be taken; Refusal() then says who holds it. Locks taken before
    // the refusal are let go.
    bool TakeAll(const QString &dir);
    void ReleaseAll()
    {
        m_locks.clear();
        m_held = false;
    }
    // A message for the user: which user is logged in, or why the company cannot be locked.
    QString Refusal() const { return m_refusal; }
    // While every lock is held, so that nobody can be committing in the company: removes what
    // killed processes left in its folder (super-journals no rollback journal names) and
    // beside it (restore staging folders no running restore holds).
    void RemoveLeftovers() const;

private:
    static QMap<int, QString> UsersOf(const QString &dir);
    bool Take(const QString &dir, int userNo, const QString &userName);

    std::vector<TableLock> m_locks;
    QString m_dir;  // no trailing '/'
    bool m_held = false;
    QString m_refusal;
};
