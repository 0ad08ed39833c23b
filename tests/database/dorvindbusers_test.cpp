/*
 * Tests TDorvinDB's users, rights and login lock. The fixture makes a company directory,
 * constructs TDorvinDB and creates npass with an owner row and kjog. It then opens them as users
 * and rights, which stay open through each test. Users are added in two steps, WriteUser and then
 * WriteUserPassword, and looked up by exact name. PasswordAccepted repeats the login's lookup and
 * hash check. The lock tests run other instances through TLoginPeer and capture user messages with
 * RecordingMessageService.
 */
#include "support/peers/loginpeer.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/company/dorvindb.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/records/useradat.h"
#include "database/text/passwordhash.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DorvinDBUsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        companyDir = root.path() + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(companyDir));
        // The database object exists before its tables because the SQL below runs in its DataDir.
        db = std::make_unique<TDorvinDB>(companyDir);
        CreateUserAndRightsTables();
        ASSERT_TRUE(db->OpenUserTable(users));
        ASSERT_TRUE(db->OpenRightsTable(rights));
    }

    // npass with its owner row as a new company has it, and kjog.
    void CreateUserAndRightsTables()
    {
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        query.SQL() << "CREATE TABLE npass" << "(" << "Pass_Sorszam AUTOINC," << "Pass_Nev Char(10),"
                    << "Pass_TNev Char(50)," << "Pass_Jelszo Char(128)," << "Pass_Ellenorzes Integer,"
                    << "Bizonylat Smallint," << "Elenorzo_ertek Smallint," << "Ev Integer," << "ABC Integer,"
                    << "AFC Integer," << "PRIMARY KEY (Pass_Sorszam)" << ")";
        query.ExecSQL();
        query.SQL() = QStringList{"CREATE INDEX Nevindex ON  \"" + db->DataDir + "npass.db\" (Pass_Nev,Pass_Jelszo)"};
        query.ExecSQL();
        // The owner row stores a hash of the empty password, so "Tulajdonos" logs in with "" as a
        // new company's owner does.
        query.SQL() = QStringList{"INSERT INTO npass (Pass_nev,Pass_TNev,Pass_Jelszo,ABC,AFC) VALUES "
                                  "(\"Tulajdonos\",\"Tulajdonos\",\"" + HashPassword("") + "\",16776960,0)"};
        query.ExecSQL();
        // CreateKjogTable runs its SQL through db->Query. The query is lent only for this call and
        // taken back before it goes out of scope.
        db->Query = &query;
        db->CreateKjogTable();
        db->Query = nullptr;
    }

    TUserAdat NewUser(const QString &name, const QString &fullName) const
    {
        TUserAdat user;
        user.Pass_Nev = name;
        user.Pass_TNev = fullName;
        user.Bizonylat = 5;
        user.Elenorzo_ertek = 1;
        user.Ev = 2024;
        user.ABC = 255;
        user.AFC = 65280;
        return user;
    }

    // Adds the user and sets the password; the table stays on the user's row.
    void AddUser(const QString &name, const QString &password)
    {
        TUserAdat user = NewUser(name, name + " teljes neve");
        // WriteUser with true adds a row. It answers 0 on success, 1 for a taken name and -1 when
        // the row is gone. It stores an empty password, so the password needs its own write.
        ASSERT_EQ(db->WriteUser(users, user, true), 0);
        user.Pass_Jelszo = password;
        ASSERT_EQ(db->WriteUserPassword(users, user), 0);
    }

    TUserAdat ReadUser(const QString &name)
    {
        TUserAdat user;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(db->LocateUser(users, name)) << name.toStdString();
        db->ReadUser(users, user);
        return user;
    }

    // What the login checks: the exact name and the password against its stored hash.
    bool PasswordAccepted(const QString &name, const QString &password)
    {
        // An unknown or differently cased name fails before any password check.
        if (!db->LocateUser(users, name))
            return false;
        TUserAdat user;
        db->ReadUser(users, user);
        return VerifyPassword(user.Pass_Jelszo, password);
    }

    QTemporaryDir root;
    QString companyDir;
    std::unique_ptr<TDorvinDB> db;
    // The test's handles on npass and kjog, opened in SetUp.
    TTable users;
    TTable rights;
};

TEST_F(DorvinDBUsersTest, NewUserIsStoredWithAnEmptyPasswordAndReadBack)
{
    const TUserAdat written = NewUser("Anna", "Kiss Anna");
    ASSERT_EQ(db->WriteUser(users, written, true), 0);
    const TUserAdat read = ReadUser("Anna");
    // Sorszam 2 because the owner row took the first autoincrement value.
    EXPECT_EQ(read.Pass_Sorszam, 2);
    EXPECT_EQ(read.Pass_Nev, "Anna");
    EXPECT_EQ(read.Pass_TNev, "Kiss Anna");
    EXPECT_TRUE(read.Pass_Jelszo.isEmpty());
    EXPECT_EQ(read.Bizonylat, 5);
    EXPECT_EQ(read.Elenorzo_ertek, 1);
    EXPECT_EQ(read.Ev, 2024);
    EXPECT_EQ(read.ABC, 255);
    EXPECT_EQ(read.AFC, 65280);
}

TEST_F(DorvinDBUsersTest, NewUserWithATakenNameIsNotWritten)
{
    AddUser("Anna", "titok");
    EXPECT_EQ(db->WriteUser(users, NewUser("Anna", "Másik Anna"), true), 1);
    // The owner and Anna; the rejected write added no row.
    EXPECT_EQ(users.RecordCount(), 2);
    const TUserAdat kept = ReadUser("Anna");
    EXPECT_EQ(kept.Pass_TNev, "Anna teljes neve");
    EXPECT_TRUE(VerifyPassword(kept.Pass_Jelszo, "titok"));
    // Names are exact, like the login: another letter case is another user.
    EXPECT_EQ(db->WriteUser(users, NewUser("anna", "Kis anna"), true), 0);
    EXPECT_EQ(users.RecordCount(), 3);
}

TEST_F(DorvinDBUsersTest, EditingAUserKeepsTheStoredPassword)
{
    AddUser("Anna", "titok");
    TUserAdat user = ReadUser("Anna");
    user.Pass_TNev = "Nagy Anna";
    user.Pass_Jelszo = "másik";
    user.Ev = 2025;
    // false edits the current row. The new Pass_Jelszo is ignored, and only WriteUserPassword
    // changes the stored hash.
    ASSERT_EQ(db->WriteUser(users, user, false), 0);
    const TUserAdat read = ReadUser("Anna");
    EXPECT_EQ(read.Pass_TNev, "Nagy Anna");
    EXPECT_EQ(read.Ev, 2025);
    EXPECT_TRUE(VerifyPassword(read.Pass_Jelszo, "titok"));
    EXPECT_FALSE(VerifyPassword(read.Pass_Jelszo, "másik"));
}

TEST_F(DorvinDBUsersTest, PasswordIsStoredOnlyAsASaltedHash)
{
    AddUser("Anna", "titok");
    AddUser("Bela", "titok");
    const QString anna = ReadUser("Anna").Pass_Jelszo;
    const QString bela = ReadUser("Bela").Pass_Jelszo;
    // Salting shows as two different hashes for the same password. VerifyPassword refuses a stored
    // value that is the plain password or empty.
    EXPECT_TRUE(anna.startsWith("$argon2id$"));
    EXPECT_FALSE(anna.contains("titok"));
    EXPECT_NE(anna, bela);
    EXPECT_FALSE(VerifyPassword("titok", "titok"));
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
}

TEST_F(DorvinDBUsersTest, LoginPasswordCases)
{
    const QString longPassword = "tizenegykarakternél-hosszabb jelszó";
    AddUser("Anna", longPassword);
    AddUser("Ödön", "Árvíztűrő tükörfúrógép");
    AddUser("Ures", "");
    struct Case
    {
        QString name;
        QString password;
        bool accepted;
    };
    // The whole password must match: its first 10 characters, an extra character, missing accents
    // or another letter case are all refused. Names are likewise exact.
    const Case cases[] = {
        {"Tulajdonos", "", true},  // a new company's owner
        {"Tulajdonos", " ", false},
        {"Ures", "", true},
        {"Anna", longPassword, true},
        {"Anna", longPassword.left(10), false},
        {"Anna", longPassword + "x", false},
        {"Ödön", "Árvíztűrő tükörfúrógép", true},
        {"Ödön", "Arvizturo tukorfurogep", false},
        {"Ödön", "árvíztűrő tükörfúrógép", false},
        {"anna", longPassword, false},
        {"ANNA", longPassword, false},
        {"Odon", "Árvíztűrő tükörfúrógép", false},
        {"Senki", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PasswordAccepted(c.name, c.password), c.accepted)
            << c.name.toStdString() << " / " << c.password.toStdString();
    }
}

TEST_F(DorvinDBUsersTest, UserDeletedMeanwhileElsewhereIsAnError)
{
    AddUser("Anna", "titok");
    TUserAdat mine = ReadUser("Anna");
    // A second handle on the same file deletes the row that users still stands on.
    TTable other;
    ASSERT_TRUE(db->OpenUserTable(other));
    ASSERT_TRUE(db->LocateUser(other, "Anna"));
    other.Delete();

    mine.Pass_TNev = "Nagy Anna";
    // The edit fails with -1 and the table is left browsing rather than in edit. The password
    // write fails the same way, and only the owner row remains.
    EXPECT_EQ(db->WriteUser(users, mine, false), -1);
    EXPECT_EQ(users.State(), TDataSetState::dsBrowse);
    mine.Pass_Jelszo = "új";
    EXPECT_EQ(db->WriteUserPassword(users, mine), -1);
    EXPECT_EQ(users.RecordCount(), 1);
}

TEST_F(DorvinDBUsersTest, PasswordOnAClosedTableIsAnError)
{
    users.Close();
    TUserAdat user = NewUser("Anna", "Kiss Anna");
    // A closed table makes the password write answer -1.
    EXPECT_EQ(db->WriteUserPassword(users, user), -1);
}

TEST_F(DorvinDBUsersTest, GrantingTwiceLeavesOneRowAndRevokingMissingIsFine)
{
    EXPECT_TRUE(db->GrantRight(rights, 305, 2));
    EXPECT_TRUE(db->GrantRight(rights, 305, 2));
    EXPECT_EQ(rights.RecordCount(), 1);
    EXPECT_TRUE(db->HasRight(rights, 305, 2));
    EXPECT_FALSE(db->HasRight(rights, 306, 2));
    EXPECT_FALSE(db->HasRight(rights, 305, 3));
    // Revoking a right that was never granted still answers true and leaves the count unchanged.
    EXPECT_TRUE(db->RevokeRight(rights, 306, 2));
    EXPECT_EQ(rights.RecordCount(), 1);
    EXPECT_TRUE(db->RevokeRight(rights, 305, 2));
    EXPECT_FALSE(db->HasRight(rights, 305, 2));
    EXPECT_EQ(rights.RecordCount(), 0);
}

TEST_F(DorvinDBUsersTest, RightKeysAreDistinctAndFitTheColumn)
{
    // User 1 with right 312 and user 13 with right 12 would read alike without the key.
    EXPECT_NE(TDorvinDB::RightKey(312, 1), TDorvinDB::RightKey(12, 13));
    // The key grows with its numbers: 301 with user 1 gives 12 characters, 400 with user 99 gives
    // 15. The stored Jog value is exactly this key.
    EXPECT_EQ(TDorvinDB::RightKey(301, 1).size(), 12);
    EXPECT_EQ(TDorvinDB::RightKey(400, 99).size(), 15);
    EXPECT_TRUE(db->GrantRight(rights, 400, 99));
    rights.First();
    EXPECT_EQ(rights.FieldByName("Jog")->AsString(), TDorvinDB::RightKey(400, 99));
}

TEST_F(DorvinDBUsersTest, RightsOnAClosedTableAnswerAnError)
{
    rights.Close();
    // On a closed table all three calls answer false.
    EXPECT_FALSE(db->GrantRight(rights, 301, 2));
    EXPECT_FALSE(db->RevokeRight(rights, 301, 2));
    EXPECT_FALSE(db->HasRight(rights, 301, 2));
}

TEST_F(DorvinDBUsersTest, BizonylatFlagsFollowTheBitsAndReachParam)
{
    // The second call replaces the first. 5 has bits 0 and 2 set, so only those flags are true,
    // and the first four flags reach Param->BizonylatOptions.
    db->SetBizonylatFlags(0xFF);
    db->SetBizonylatFlags(5);
    const std::array<bool, 8> expected{true, false, true, false, false, false, false, false};
    EXPECT_EQ(db->BizonylatFlags, expected);
    const std::array<bool, 4> options{true, false, true, false};
    EXPECT_EQ(Param->BizonylatOptions, options);
}

TEST_F(DorvinDBUsersTest, LoginLockCreatesTheUsersLockTable)
{
    RecordingMessageService messages;
    const QString owner = ReadUser("Tulajdonos").Pass_Jelszo;
    // The lock takes the user table's name, the user, a table-name prefix and the stored hash. For
    // the owner it creates a table named NU001 with fields NH1 and NH2 and holds it open
    // exclusively.
    ASSERT_TRUE(db->AcquireLoginLock("npass", "Tulajdonos", "NU", owner));
    EXPECT_FALSE(db->UserListTable);
    ASSERT_TRUE(db->LoginLockTable);
    EXPECT_TRUE(db->LoginLockTable->Active());
    EXPECT_TRUE(db->LoginLockTable->Exclusive());
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "NU001"));
    QStringList fields;
    for (const TFieldDef &def : db->LoginLockTable->FieldDefs().Items())
        fields << def.Name;
    EXPECT_EQ(fields, QStringList({"NH1", "NH2"}));
    db->ReleaseLoginLock();
    EXPECT_FALSE(db->LoginLockTable);
    // Releasing twice is harmless and shows no message.
    db->ReleaseLoginLock();
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(DorvinDBUsersTest, LoginLockOfAnUnknownRowTakesNothing)
{
    const QString owner = ReadUser("Tulajdonos").Pass_Jelszo;
    // A name in the wrong case, or a fresh hash of the same password, matches no row. The call
    // still answers true but creates no lock table; only an unknown user table answers false.
    EXPECT_TRUE(db->AcquireLoginLock("npass", "tulajdonos", "NU", owner));
    EXPECT_TRUE(db->AcquireLoginLock("npass", "Tulajdonos", "NU", HashPassword("")));
    EXPECT_FALSE(TableFile::Exists(db->DataDir, "NU001"));
    EXPECT_FALSE(db->AcquireLoginLock("nincsilyen", "Tulajdonos", "NU", owner));
}

TEST_F(DorvinDBUsersTest, SecondInstanceCannotLogInUntilTheFirstReleases)
{
    const QString owner = ReadUser("Tulajdonos").Pass_Jelszo;
    ASSERT_TRUE(db->AcquireLoginLock("npass", "Tulajdonos", "NU", owner));
    {
        // While the owner's lock is held, a second instance for the owner is told message 155 and
        // "refused" and ends with code 2. Another user can still lock.
        TLoginPeer second(companyDir, "Tulajdonos", owner);
        EXPECT_TRUE(second.WaitFor("refused").contains("message 155\nrefused"));
        EXPECT_EQ(second.Finish(), 2);
    }
    AddUser("Anna", "titok");
    {
        TLoginPeer other(companyDir, "Anna", ReadUser("Anna").Pass_Jelszo);
        EXPECT_TRUE(other.WaitFor("locked").contains("locked"));
        other.Quit();
    }
    db->ReleaseLoginLock();
    // After the release the owner can lock again, and the peer exits with 0 once told to quit.
    TLoginPeer third(companyDir, "Tulajdonos", owner);
    EXPECT_EQ(third.WaitFor("locked"), "locked\n");
    third.Quit();
    EXPECT_EQ(third.Finish(), 0);
}

TEST_F(DorvinDBUsersTest, LoginLockOfAKilledInstanceIsFreed)
{
    RecordingMessageService messages;
    const QString owner = ReadUser("Tulajdonos").Pass_Jelszo;
    TLoginPeer first(companyDir, "Tulajdonos", owner);
    ASSERT_TRUE(first.WaitFor("locked").contains("locked"));
    // A live peer holds the lock, so this instance is refused with a single warning, message 155.
    EXPECT_FALSE(db->AcquireLoginLock("npass", "Tulajdonos", "NU", owner));
    ASSERT_EQ(messages.Numbers(), QList<quint16>{155});
    EXPECT_EQ(messages.Entries().first().icon, TMessageIcon::Warning);
    first.Kill();
    // Once the peer is killed its lock is freed, and locking succeeds without another message.
    EXPECT_TRUE(db->AcquireLoginLock("npass", "Tulajdonos", "NU", owner));
    EXPECT_EQ(messages.Numbers().size(), 1);
    db->ReleaseLoginLock();
}

} // namespace
