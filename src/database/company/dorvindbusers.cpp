/*
 * Works the user table npass, the rights table kjog and the per-user lock tables through the
 * TDorvinDB helpers. User rows are found by name, read into or written from a TUserAdat, and get
 * their password as a hash in a separate write. Rights are stored as scrambled keys made from the
 * right and the user number. A login holds its user's lock table open exclusively until
 * ReleaseLoginLock. ReadUser, an editing WriteUser and WriteUserPassword act on the current row,
 * so LocateUser must put the cursor there first.
 */
#include "database/company/dorvindb.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/text/passwordhash.h"
#include "database/records/rowaccess.h"
#include "database/text/scramble.h"
#include "database/records/useradat.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QScopeGuard>

using namespace RowAccess;

namespace {

// The users' lock tables: prefix + the three-digit user number.
QString LockTableName(const QString &prefix, int userNo)
{
    // Pads the number to at least three digits: prefix "L" with user 7 gives "L007", and user 1234
    // gives "L1234".
    return prefix + QStringLiteral("%1").arg(userNo, 3, 10, QLatin1Char('0'));
}

} // namespace

bool TDorvinDB::OpenUserTable(TTable &table)
{
    return OpenTable(QStringLiteral("npass"), QStringLiteral("Nevindex"), table);
}

void TDorvinDB::CloseUserTable(TTable &table)
{
    CloseTable(table);
}

bool TDorvinDB::LocateUser(TTable &table, const QString &userName)
{
    // On success the user's row becomes the current row, which ReadUser, an editing WriteUser and
    // WriteUserPassword then act on.
    return table.Locate(QStringLiteral("Pass_Nev"), {userName});
}

void TDorvinDB::ReadUser(TTable &table, TUserAdat &user)
{
    ReadQuietly([&] {
        user.Pass_Sorszam = table.FieldByName(QStringLiteral("Pass_Sorszam"))->AsInteger();
        user.Pass_Nev = Text(table, QStringLiteral("Pass_Nev"), 10);
        user.Pass_TNev = Text(table, QStringLiteral("Pass_TNev"), 50);
        user.Pass_Jelszo = table.FieldByName(QStringLiteral("Pass_Jelszo"))->AsString();
        // Elenorzo_ertek and Bizonylat are Smallint columns in the npass layout, hence the
        // narrowing to qint16.
        user.Elenorzo_ertek = qint16(table.FieldByName(QStringLiteral("Elenorzo_ertek"))->AsInteger());
        user.Bizonylat = qint16(table.FieldByName(QStringLiteral("Bizonylat"))->AsInteger());
        user.Ev = table.FieldByName(QStringLiteral("Ev"))->AsInteger();
        user.ABC = table.FieldByName(QStringLiteral("ABC"))->AsInteger();
        user.AFC = table.FieldByName(QStringLiteral("AFC"))->AsInteger();
    });
}

// Returns 1 when a new user's name already exists, and otherwise the result Guarded passes on from
// FillAndPost. Pass_Sorszam is AUTOINC and the password is left to WriteUserPassword, so neither
// is set here.
int TDorvinDB::WriteUser(TTable &table, const TUserAdat &user, bool isNew)
{
    return Guarded(table, [&] {
        if (isNew) {
            // A duplicate leaves the cursor on the existing user's row and appends nothing.
            if (LocateUser(table, user.Pass_Nev))
                return 1;
            table.Append();
        } else {
            table.Edit();
        }
        return FillAndPost(table, [&] {
            table.FieldByName(QStringLiteral("Pass_Nev"))->SetAsString(user.Pass_Nev);
            table.FieldByName(QStringLiteral("Pass_TNev"))->SetAsString(user.Pass_TNev);
            table.FieldByName(QStringLiteral("Bizonylat"))->SetAsInteger(user.Bizonylat);
            table.FieldByName(QStringLiteral("Elenorzo_ertek"))->SetAsInteger(user.Elenorzo_ertek);
            table.FieldByName(QStringLiteral("Ev"))->SetAsInteger(user.Ev);
            table.FieldByName(QStringLiteral("ABC"))->SetAsInteger(user.ABC);
            table.FieldByName(QStringLiteral("AFC"))->SetAsInteger(user.AFC);
        });
    });
}

int TDorvinDB::WriteUserPassword(TTable &table, const TUserAdat &user)
{
    // Hashing happens before the table is touched, so an empty hash gives -1 and changes nothing.
    const QString hash = HashPassword(user.Pass_Jelszo);
    if (hash.isEmpty())
        return -1;
    return Guarded(table, [&] {
        table.Edit();
        // If Edit does not reach edit state, the result is 1 and nothing is written.
        if (table.State() != TDataSetState::dsEdit)
            return 1;
        table.FieldByName(QStringLiteral("Pass_Jelszo"))->SetAsString(hash);
        PostAndRefresh(table);
        return 0;
    });
}

bool TDorvinDB::OpenRightsTable(TTable &table)
{
    return OpenTable(QStringLiteral("kjog"), QString(), table);
}

void TDorvinDB::CloseRightsTable(TTable &table)
{
    CloseTable(table);
}

// Right 3 for user 12 scrambles the text "123" with "12" as the second argument; the result goes
// in kjog's Char(20) Jog column.
QString TDorvinDB::RightKey(int right, int userNo)
{
    const QString user = QString::number(userNo);
    return ScrambleText(user + QString::number(right), user);
}

bool TDorvinDB::GrantRight(TTable &table, int right, int userNo)
{
    const QString key = RightKey(right, userNo);
    return Guarded(table, [&] {
        if (!table.FindKey({key})) {
            table.Append();
            table.FieldByName(QStringLiteral("Jog"))->SetAsString(key);
            PostAndRefresh(table);
        }
        return 0;
    }) == 0;
}

bool TDorvinDB::RevokeRight(TTable &table, int right, int userNo)
{
    try {
        // An absent key already counts as revoked; otherwise the result is DeleteCurrent's. Thrown
        // errors are logged and give false.
        return !table.FindKey({RightKey(right, userNo)}) || DeleteCurrent(table);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "RevokeRight:" << right << userNo << error.what();
        return false;
    }
}

bool TDorvinDB::HasRight(TTable &table, int right, int userNo)
{
    return FindKeyQuietly(table, {RightKey(right, userNo)});
}

bool TDorvinDB::OpenUserLockTable(TTable &table, const QString &prefix, int userNo)
{
    table.Close();
    const QString name = LockTableName(prefix, userNo);
    // A missing lock table is made with the two columns NH1 Integer and NH2 Char(30). An error
    // here is outside the try and reaches the caller.
    if (!TableFile::Exists(DataDir, name)) {
        table.SetDatabaseName(DataDir);
        table.SetTableName(name);
        table.FieldDefs().Clear();
        table.IndexDefs().Clear();
        table.FieldDefs().Add(QStringLiteral("NH1"), TFieldType::ftInteger);
        table.FieldDefs().Add(QStringLiteral("NH2"), TFieldType::ftString, 30);
        table.CreateTable();
    }
    try {
        table.SetDatabaseName(DataDir);
        table.SetTableName(name);
        // Opened exclusively; a refused open throws, is logged and gives false.
        table.SetExclusive(true);
        table.Open();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "OpenUserLockTable:" << name << error.what();
        return false;
    }
}

bool TDorvinDB::AcquireLoginLock(const QString &userTableName, const QString &userName,
                                 const QString &lockPrefix, const QString &storedPassword)
{
    if (!LoginLockTable)
        LoginLockTable = std::make_unique<TTable>();
    // UserListTable lives only for this call: the scope guard frees it on every return.
    UserListTable = std::make_unique<TTable>();
    const auto freeUserList = qScopeGuard([this] { UserListTable.reset(); });
    if (!OpenTable(userTableName, QStringLiteral("Nevindex"), *UserListTable))
        return false;
    // Looks up the name and the stored password together; no match gives true without opening any
    // lock table.
    if (!UserListTable->FindKey({userName, storedPassword}))
        return true;
    const int userNo = UserListTable->FieldByName(QStringLiteral("Pass_Sorszam"))->AsInteger();
    if (OpenUserLockTable(*LoginLockTable, lockPrefix, userNo))
        return true;
    // Reached only when OpenUserLockTable gave false.
    MessageService().ShowMessage(155);
    return false;
}

void TDorvinDB::ReleaseLoginLock()
{
    if (!LoginLockTable)
        return;
    CloseTable(*LoginLockTable);
    LoginLockTable.reset();
}

void TDorvinDB::SetBizonylatFlags(quint8 value)
{
    // Bit i of value becomes flag i, so 5 (binary 101) sets flags 0 and 2. Only the low four flags
    // are copied into the parameters' options.
    for (int i = 0; i < 8; ++i)
        BizonylatFlags[size_t(i)] = (value >> i) & 1;
    for (int i = 0; i < 4; ++i)
        Param->BizonylatOptions[size_t(i)] = BizonylatFlags[size_t(i)];
}
