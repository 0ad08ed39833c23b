#pragma once

#include "userwindowrules.h"

#include "database/records/useradat.h"

#include "platform/tableengine/table.h"

#include <QSet>
#include <QString>

class TZKDB;

// The users-and-rights window's work on the company's users (npass) and rights (kjog),
// without the window. The selected user is the current row of the user table, ordered by
// name. Every store checks the window's rules itself (UserWindowRules), so a change the rules
// refuse writes nothing whoever asks for it. Problems are reported through the message
// service as modal warnings.
class TUserMaintenance
{
public:
    // loggedInUser: the number of the user the company was opened with.
    TUserMaintenance(TZKDB &db, int loggedInUser);
    ~TUserMaintenance();
    TUserMaintenance(const TUserMaintenance &) = delete;
    TUserMaintenance &operator=(const TUserMaintenance &) = delete;

    // Opens the user and rights tables and selects the logged-in user. False when the user
    // table is open already or a table cannot be opened (then both are closed).
    bool OpenTables();
    void CloseTables();
    TTable &UserTable() { return m_users; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int LoggedInUser() const { return m_loggedInUser; }

    TUserAdat SelectedUser();
    UserWindowRules::TControls Controls();
    // The owner holds every right.
    bool RightGranted(int right);

    // Writes name, full name, options, year and colours (never the password) into the
    // selected row, or as a new user (isNew), who has no password until StorePassword: nobody
    // can log in as him before. The stored row becomes the selected one. Refused with a
    // message, nothing written: a year whose tables are missing (80 with the year), an empty
    // name (77), a character the tables cannot hold, a name another user has (2). The
    // logged-in user's own row takes effect at once (AdoptStoredUser). True when stored.
    bool StoreUser(const TUserAdat &user, bool isNew);
    // Sets the selected user's password; any text, the empty one too. True when stored.
    bool StorePassword(const QString &password);
    // Grants the selected user exactly the rights of the check boxes that are in granted and
    // revokes the others, all or nothing. True when stored.
    bool StoreRights(const QSet<int> &granted);

private:
    void SelectLoggedInUser();
    bool Allowed(bool allowed, const char *what) const;
    bool CheckUser(const TUserAdat &user, int userNo);
    bool NameTakenByOther(const QString &name, int userNo);
    void AdoptWhenLoggedIn();

    TZKDB &m_db;
    const int m_loggedInUser;
    bool m_readOnly = false;
    TTable m_users;
    TTable m_rights;
};
