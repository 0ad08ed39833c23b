/*
 * Decides whether a company's owner may back up or restore it, and keeps every user out while that
 * runs. CheckOwner and HasReadableOwner read row 1 of the company's npass table read-only;
 * CheckOwner matches the name exactly and the password through VerifyPassword.
 * TCompanyLocks::TakeAll gathers each user number from the table's rows and from the NU###.db lock
 * files in the directory, then opens one TableLock per user; the first refusal drops every lock
 * taken so far. RemoveLeftovers does nothing unless TakeAll has succeeded.
 */
#include "companyaccess.h"
#include "restorestaging.h"

#include "database/text/passwordhash.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/journalfiles.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QRegularExpression>

#include <exception>

namespace {

// The owner is the row with key 1; both checks look it up with FindKey.
constexpr int OwnerNo = 1;
const QString UserTable = QStringLiteral("npass");
const QString NumberField = QStringLiteral("Pass_Sorszam");
const QString NameField = QStringLiteral("Pass_Nev");
const QString PasswordField = QStringLiteral("Pass_Jelszo");

// The lock table the login holds for a user: "NU" + the three-digit user number.
QString LockTableName(int userNo)
{
    // Zero-padded to three digits: user 7 gives "NU007", the same form UsersOf's pattern reads
    // back from file names.
    return QStringLiteral("NU%1").arg(userNo, 3, 10, QLatin1Char('0'));
}

// Turns any exception from opening into false, so callers treat a missing or broken user table as
// Unreadable or as no rows.
bool OpenUsers(const QString &dir, TTable &users)
{
    try {
        users.SetDatabaseName(dir);
        users.SetTableName(UserTable);
        users.SetReadOnly(true);
        users.Open();
        return true;
    } catch (const std::exception &error) {
        qCInfo(lcShell) << "user table not readable:" << dir << error.what();
        return false;
    }
}

} // namespace

TOwnerCheck CheckOwner(const QString &dir, const TOwnerCredentials &login)
{
    TTable users;
    if (!OpenUsers(dir, users))
        return TOwnerCheck::Unreadable;
    try {
        // A missing owner row counts as Unreadable, not Refused, so the restore can tell a wrong
        // login apart from a company with no owner.
        if (!users.FindKey({OwnerNo}))
            return TOwnerCheck::Unreadable;
        // The name must match exactly, with case and spaces. The stored password is only passed to
        // VerifyPassword and is never compared as text here.
        const bool nameMatches = users.FieldByName(NameField)->AsString() == login.Name;
        const bool passwordMatches = VerifyPassword(users.FieldByName(PasswordField)->AsString(), login.Password);
        return nameMatches && passwordMatches ? TOwnerCheck::Accepted : TOwnerCheck::Refused;
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "owner not read:" << dir << error.what();
        return TOwnerCheck::Unreadable;
    }
}

bool HasReadableOwner(const QString &dir)
{
    TTable users;
    try {
        // OpenUsers catches its own errors; this try covers FindKey.
        return OpenUsers(dir, users) && users.FindKey({OwnerNo});
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "owner not read:" << dir << error.what();
        return false;
    }
}

bool TCompanyLocks::TakeAll(const QString &dir)
{
    // Clearing first lets the same object take the locks again without keeping the locks or the
    // refusal of an earlier call.
    ReleaseAll();
    m_refusal.clear();
    // cleanPath drops a trailing '/', which is the form m_dir promises to RemoveLeftovers.
    m_dir = QDir::cleanPath(dir);
    const QMap<int, QString> users = UsersOf(dir);
    for (auto user = users.cbegin(); user != users.cend(); ++user) {
        // QMap iterates in ascending user number, so the locks are taken in the same order on
        // every run. The first failure stops the loop and lets go of what was taken.
        if (!Take(dir, user.key(), user.value())) {
            ReleaseAll();
            return false;
        }
    }
    // Set only once every lock is held; RemoveLeftovers refuses to run without it.
    m_held = true;
    return true;
}

void TCompanyLocks::RemoveLeftovers() const
{
    // Without the locks another program could still be writing in the directory, so nothing is
    // deleted.
    if (!m_held) {
        qCWarning(lcShell) << "leftovers not removed, the company's logins are not held:" << m_dir;
        return;
    }
    TRestoreStaging::RemoveAbandoned(m_dir);
    const int removed = JournalFiles::RemoveOrphanedSuperJournals(m_dir);
    if (removed > 0)
        qCInfo(lcShell) << "orphaned super-journals removed:" << m_dir << removed;
}

// The users by number: the rows of the user table, and the numbers of the lock tables of
// users the table no longer has (their name unknown).
QMap<int, QString> TCompanyLocks::UsersOf(const QString &dir)
{
    QMap<int, QString> users;
    static const QRegularExpression lockTable(QStringLiteral("^NU(\\d{3})\\.db$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Lock files are collected first, with an empty name, so a user deleted from the table still
    // gets locked; for example, NU012.db gives key 12. The table rows inserted afterwards
    // overwrite the name for each number they share.
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = lockTable.match(name);
        if (match.hasMatch())
            users.insert(match.captured(1).toInt(), QString());
    }
    TTable table;
    // With no readable user table, only the lock files count.
    if (!OpenUsers(dir, table))
        return users;
    try {
        // A read error partway through keeps the users read so far.
        for (table.First(); !table.Eof(); table.Next())
            users.insert(table.FieldByName(NumberField)->AsInteger(), table.FieldByName(NameField)->AsString());
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "users not read:" << dir << error.what();
    }
    return users;
}

bool TCompanyLocks::Take(const QString &dir, int userNo, const QString &userName)
{
    try {
        // The lock is kept only if its construction did not throw. Clearing m_locks in ReleaseAll
        // is what lets the locks go.
        m_locks.emplace_back(dir, LockTableName(userNo), true);
        return true;
    } catch (const EDatabaseError &error) {
        qCWarning(lcShell) << "login lock not taken:" << dir << userNo << error.what();
        // A user known only from a lock file has no name, so the message names the user's number
        // instead.
        const QString user = userName.isEmpty() ? QStringLiteral("a(z) %1. számú felhasználó").arg(userNo)
                                                : QStringLiteral("„%1” felhasználó").arg(userName.trimmed());
        // Only a Locked error means someone is logged in; any other error passes the engine's
        // message on to the user.
        if (error.ErrorKind() == EDatabaseError::Kind::Locked)
            m_refusal = QStringLiteral("A cégben most dolgozik %1. A mentés és a visszatöltés csak akkor "
                                       "futhat, ha senki sincs bejelentkezve a cégbe.").arg(user);
        else
            m_refusal = QStringLiteral("A cég felhasználóit nem sikerült zárolni: %1").arg(error.Message());
        return false;
    }
}
