/*
 * Holds the user-window rules and stores behind the users-and-rights window. The logged-in user's
 * number is kept, and OpenTables opens the user and rights tables and selects that user's row.
 * Every store asks Controls() again before it writes, logs a refusal through Allowed and reports
 * failures with a message. A store of the logged-in user's own row is adopted into the running
 * session. CloseTables runs in the destructor.
 */
#include "usermaintenance.h"

#include "useryear.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/transaction.h"

#include <exception>

namespace {

constexpr quint16 RowNotChangedMessage = 2;
constexpr quint16 NameRequiredMessage = 77;
constexpr quint16 NoYearMessage = 80;

// Tells which field holds a character the tables cannot store (outside code page 1250) and
// which character it is; true when it did.
bool ReportUnstorableText(const QString &field, const QString &text)
{
    // The function returns a negative number when all of the text can be stored.
    const int bad = Cp1250::FirstUnrepresentable(text);
    if (bad < 0)
        return false;
    MessageService().ShowText(QStringLiteral("A(z) „%1” mező olyan karaktert tartalmaz, amely nem "
                                             "tárolható: „%2”. Kérem, írja át!")
                                  .arg(field, text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1)),
                              TMessageIcon::Warning);
    return true;
}

} // namespace

TUserMaintenance::TUserMaintenance(TZKDB &db, int loggedInUser)
    : m_db(db),
      m_loggedInUser(loggedInUser)
{
}

TUserMaintenance::~TUserMaintenance()
{
    CloseTables();
}

bool TUserMaintenance::OpenTables()
{
    // Tables that are already open are not opened again, and the caller gets false.
    if (m_users.Active())
        return false;
    // Both tables open or neither does. A failure closes whichever did open.
    if (m_db.OpenUserTable(m_users) && m_db.OpenRightsTable(m_rights)) {
        SelectLoggedInUser();
        return true;
    }
    CloseTables();
    return false;
}

// His own row is the one every user may change.
void TUserMaintenance::SelectLoggedInUser()
{
    try {
        // If the lookup fails, the failure is logged and the cursor stays on whatever row opening
        // left it.
        m_users.Locate(QStringLiteral("Pass_Sorszam"), {m_loggedInUser});
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "logged-in user not selected:" << error.what();
    }
}

void TUserMaintenance::CloseTables()
{
    m_db.CloseUserTable(m_users);
    m_db.CloseRightsTable(m_rights);
}

TUserAdat TUserMaintenance::SelectedUser()
{
    TUserAdat user;
    // With the table closed, this returns a default-built user.
    if (m_users.Active())
        m_db.ReadUser(m_users, user);
    return user;
}

UserWindowRules::TControls TUserMaintenance::Controls()
{
    // While the table is closed, the rules are given MaxUsers as the row count.
    const int rows = m_users.Active() ? m_users.RecordCount() : UserWindowRules::MaxUsers;
    return UserWindowRules::Controls(m_loggedInUser, SelectedUser().Pass_Sorszam, m_readOnly, rows);
}

bool TUserMaintenance::RightGranted(int right)
{
    const int userNo = SelectedUser().Pass_Sorszam;
    // The owner holds every right whatever the rights table says. Other users need the rights
    // table open and a matching entry.
    return userNo == UserWindowRules::OwnerUserNo
           || (m_rights.Active() && m_db.HasRight(m_rights, right, userNo));
}

bool TUserMaintenance::StoreUser(const TUserAdat &user, bool isNew)
{
    // The rules are checked again here, so a disabled button is not the only guard.
    const UserWindowRules::TControls controls = Controls();
    if (!Allowed(isNew ? controls.New : controls.Modify, isNew ? "new user" : "user change"))
        return false;
    // A new user is checked with number 0, so a name found on any row whose number is not 0 counts
    // as taken.
    const int userNo = isNew ? 0 : SelectedUser().Pass_Sorszam;
    TUserAdat stored = user;
    // The names are checked and stored trimmed. "  anna " is stored as "anna", and a name of
    // spaces only fails as empty.
    stored.Pass_Nev = user.Pass_Nev.trimmed();
    stored.Pass_TNev = user.Pass_TNev.trimmed();
    if (!CheckUser(stored, userNo))
        return false;
    // Any nonzero result from WriteUser counts as a failure.
    if (m_db.WriteUser(m_users, stored, isNew) != 0) {
        qCWarning(lcShell) << "user" << stored.Pass_Nev << "not stored";
        MessageService().ShowMessage(RowNotChangedMessage);
        return false;
    }
    AdoptWhenLoggedIn();
    return true;
}

// In the order the user would fix them: the year, the name, its characters, its uniqueness.
bool TUserMaintenance::CheckUser(const TUserAdat &user, int userNo)
{
    // A year of 0 or less is not checked against the database.
    if (user.Ev > 0 && !m_db.YearExists(user.Ev)) {
        MessageService().ShowText(GetMessageText(NoYearMessage) + QLatin1Char(' ')
                                      + QString::number(user.Ev),
                                  TMessageIcon::Warning);
        return false;
    }
    if (user.Pass_Nev.isEmpty()) {
        MessageService().ShowMessage(NameRequiredMessage);
        return false;
    }
    if (ReportUnstorableText(QStringLiteral("Név"), user.Pass_Nev)
        || ReportUnstorableText(QStringLiteral("Teljes név"), user.Pass_TNev))
        return false;
    if (NameTakenByOther(user.Pass_Nev, userNo)) {
        MessageService().ShowMessage(RowNotChangedMessage);
        return false;
    }
    return true;
}

// Looked up on a cursor of its own, so the selected row stays where it is.
bool TUserMaintenance::NameTakenByOther(const QString &name, int userNo)
{
    // This is a second cursor on the user table, closed again before the function returns.
    TTable others;
    if (!m_db.OpenUserTable(others)) {
        qCWarning(lcShell) << "user names cannot be checked: npass not opened";
        // When the table cannot be opened, the name counts as taken and the store is refused.
        return true;
    }
    bool taken = false;
    if (m_db.LocateUser(others, name)) {
        TUserAdat holder;
        m_db.ReadUser(others, holder);
        // Finding one's own name is not a clash. User 3 saving the name he already has finds
        // holder 3, so the name is not taken.
        taken = holder.Pass_Sorszam != userNo;
    }
    m_db.CloseUserTable(others);
    return taken;
}

// The logged-in user keeps his session: no new login, which would need his password.
void TUserMaintenance::AdoptWhenLoggedIn()
{
    // The row is read back after the write, so the session takes the stored, trimmed values.
    const TUserAdat stored = SelectedUser();
    if (stored.Pass_Sorszam == m_loggedInUser)
        AdoptStoredUser(m_db, stored);
}

bool TUserMaintenance::StorePassword(const QString &password)
{
    if (!Allowed(Controls().Password, "password"))
        return false;
    TUserAdat user = SelectedUser();
    user.Pass_Jelszo = password;
    // The password goes to the selected user's row, and 0 means success.
    if (m_db.WriteUserPassword(m_users, user) == 0)
        return true;
    qCWarning(lcShell) << "password of user" << user.Pass_Sorszam << "not stored";
    MessageService().ShowMessage(RowNotChangedMessage);
    return false;
}

bool TUserMaintenance::StoreRights(const QSet<int> &granted)
{
    if (!Allowed(Controls().StoreRights, "rights"))
        return false;
    // This is the user whose rights are written, the one selected when the store starts.
    const int userNo = SelectedUser().Pass_Sorszam;
    try {
        TTransaction transaction;
        transaction.Add(m_rights);
        transaction.Start();
        // Every known right is written, granted or revoked. With boxes 1, 2 and 3 and granted {3},
        // rights 1 and 2 are revoked and 3 is granted.
        for (const UserWindowRules::TRightBox &box : UserWindowRules::RightBoxes) {
            const bool stored = granted.contains(box.Right)
                                    ? m_db.GrantRight(m_rights, box.Right, userNo)
                                    : m_db.RevokeRight(m_rights, box.Right, userNo);
            // A failed write throws, which skips Commit and goes to the error report.
            if (!stored)
                throw std::runtime_error("right " + std::to_string(box.Right) + " not stored");
        }
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "rights of user" << userNo << "not stored:" << error.what();
        MessageService().ShowMessage(RowNotChangedMessage);
        return false;
    }
}

bool TUserMaintenance::Allowed(bool allowed, const char *what) const
{
    // A refusal is logged together with the read-only state, since that state also shapes the
    // rules.
    if (!allowed)
        qCWarning(lcShell) << "refused:" << what << "for logged-in user" << m_loggedInUser
                           << (m_readOnly ? "(read-only)" : "");
    return allowed;
}
