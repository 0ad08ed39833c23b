/*
 * Tests TUserMaintenance, which stores users, passwords and rights on behalf of a logged-in user
 * number. It also tests UserWindowRules::Controls, which decides from that number, the selected
 * row, read-only mode and the user count which controls are enabled. The fixture's book starts
 * with one user, "Tulajdonos", who logs in with an empty password. Tests store through
 * TUserMaintenance, then check logins, the values in Param, the messages recorded and whether the
 * user and rights tables changed. Users() and Rights() snapshot those tables for comparison.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/records/useradat.h"
#include "shell/users/usermaintenance.h"
#include "shell/users/userwindowrules.h"

#include "platform/tableengine/transaction.h"

namespace {

using UserWindowRules::TControls;

class UserMaintenanceTest : public BookFixture
{
protected:
    // Every test user's full name is the name followed by " teljes neve".
    static TUserAdat NamedUser(const QString &name)
    {
        TUserAdat user;
        user.Pass_Nev = name;
        user.Pass_TNev = name + QStringLiteral(" teljes neve");
        return user;
    }

    // Adds a user as the owner does: the row, then his password and rights.
    void AddUser(const QString &name, const QString &password, const QSet<int> &rights = {})
    {
        // Password and rights are stored for the row StoreUser has just added, which becomes the
        // selected one.
        TUserMaintenance owner(*db, UserWindowRules::OwnerUserNo);
        ASSERT_TRUE(owner.OpenTables());
        ASSERT_TRUE(owner.StoreUser(NamedUser(name), true));
        ASSERT_TRUE(owner.StorePassword(password));
        // An empty set stores no rights at all.
        if (!rights.isEmpty()) {
            ASSERT_TRUE(owner.StoreRights(rights));
        }
    }

    void Select(TUserMaintenance &logic, const QString &name)
    {
        // Selecting needs the open user table; LocateUser moves its current row to the named user.
        ASSERT_TRUE(logic.UserTable().Active());
        ASSERT_TRUE(db->LocateUser(logic.UserTable(), name)) << name.toStdString();
    }

    // Every stored value of every user, for "nothing changed".
    QStringList Users()
    {
        TTable users;
        EXPECT_TRUE(db->OpenUserTable(users));
        QStringList rows;
        for (users.First(); !users.Eof(); users.Next()) {
            QStringList values;
            // Nine columns joined with '|'; the fourth, Pass_Jelszo, is read back with
            // section(..., 3, 3).
            for (const char *field : {"Pass_Sorszam", "Pass_Nev", "Pass_TNev", "Pass_Jelszo",
                                         "Bizonylat", "Elenorzo_ertek", "Ev", "ABC", "AFC"})
                values << users.FieldByName(QString::fromLatin1(field))->AsString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    QStringList Rights()
    {
        TTable rights;
        EXPECT_TRUE(db->OpenRightsTable(rights));
        QStringList keys;
        for (rights.First(); !rights.Eof(); rights.Next())
            keys << rights.FieldByName(QStringLiteral("Jog"))->AsString();
        return keys;
    }

    RecordingMessageService messages;
};

TEST(UserWindowRulesTest, EnablingTable)
{
    // User 1 is the owner. On his own row he gets New, Modify and Password; on another row all
    // five, with New off at 100 users. Read-only, he keeps Password, plus RightBoxes on another
    // row. User 2 gets Modify and Password on his own row, only Password read-only, and nothing on
    // any other row.
    const struct {
        int loggedIn, row;
        bool readOnly;
        int users;
        TControls controls;
    } cases[] = {
        {1, 1, false, 2, {.New = true, .Modify = true, .Password = true}},
        {1, 2, false, 2, {true, true, true, true, true}},
        {1, 2, false, 100, {false, true, true, true, true}},
        {1, 2, true, 2, {.Password = true, .RightBoxes = true}},
        {1, 1, true, 2, {.Password = true}},
        {2, 2, false, 2, {.Modify = true, .Password = true}},
        {2, 2, true, 2, {.Password = true}},
        {2, 1, false, 2, {}},
        {2, 3, false, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "U=" << c.loggedIn << " R=" << c.row
                                        << " RO=" << c.readOnly << " rows=" << c.users);
        const TControls controls = UserWindowRules::Controls(c.loggedIn, c.row, c.readOnly, c.users);
        EXPECT_EQ(controls.New, c.controls.New);
        EXPECT_EQ(controls.Modify, c.controls.Modify);
        EXPECT_EQ(controls.Password, c.controls.Password);
        EXPECT_EQ(controls.StoreRights, c.controls.StoreRights);
        EXPECT_EQ(controls.RightBoxes, c.controls.RightBoxes);
    }
}

// He is stored without a password: nobody logs in as him, with the owner's (empty) password
// neither, until his own is set; the empty password typed twice is one like any other.
TEST_F(UserMaintenanceTest, NewUserLogsInOnlyWithThePasswordSetForHim)
{
    TUserMaintenance owner(*db, 1);
    ASSERT_TRUE(owner.OpenTables());
    ASSERT_TRUE(owner.StoreUser(NamedUser(QStringLiteral("Béla")), true));
    EXPECT_EQ(owner.SelectedUser().Pass_Nev, "Béla");
    EXPECT_TRUE(owner.SelectedUser().Pass_Jelszo.isEmpty());
    EXPECT_FALSE(db->Login(QStringLiteral("Béla"), QString()));
    EXPECT_FALSE(db->Login(QStringLiteral("Béla"), QStringLiteral("bármi")));

    ASSERT_TRUE(owner.StorePassword(QStringLiteral("egy nagyon hosszú jelszó, 40 karakternél is több")));
    EXPECT_FALSE(db->Login(QStringLiteral("Béla"), QString()));
    EXPECT_TRUE(db->Login(QStringLiteral("Béla"), QStringLiteral("egy nagyon hosszú jelszó, 40 karakternél is több")));
    // A successful login fills Param with his number, 2, and his full name.
    EXPECT_EQ(Param->UserNo, 2);
    EXPECT_EQ(Param->UserFullName, "Béla teljes neve");

    ASSERT_TRUE(owner.StorePassword(QString()));
    EXPECT_TRUE(db->Login(QStringLiteral("Béla"), QString()));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// No new login: his password is not known here. His lock and rights stay as they are.
TEST_F(UserMaintenanceTest, SelfRenameKeepsPasswordAndTakesEffectAtOnce)
{
    ASSERT_TRUE(db->Login(QStringLiteral("Tulajdonos"), QString()));
    // Field 3 of the owner's row is his stored password, compared again after the rename.
    const QString hash = Users().at(0).section(QLatin1Char('|'), 3, 3);
    TUserMaintenance owner(*db, Param->UserNo);
    ASSERT_TRUE(owner.OpenTables());
    Select(owner, QStringLiteral("Tulajdonos"));
    TUserAdat renamed = owner.SelectedUser();
    renamed.Pass_Nev = QStringLiteral("Főnök");
    renamed.Pass_TNev = QStringLiteral("Kiss Főnök");
    renamed.Bizonylat = 1;
    renamed.Ev = Year;
    // false: an edit of the selected row, not a new one.
    ASSERT_TRUE(owner.StoreUser(renamed, false));

    // Renaming oneself updates Param at once, including the open year and the first document
    // option.
    EXPECT_EQ(Param->UserName, "Főnök");
    EXPECT_EQ(Param->UserFullName, "Kiss Főnök");
    EXPECT_EQ(Param->Ev, Year);
    EXPECT_TRUE(Param->BizonylatOptions[0]);
    EXPECT_EQ(Users().at(0).section(QLatin1Char('|'), 3, 3), hash);
    EXPECT_EQ(owner.SelectedUser().Pass_Nev, "Főnök");
    EXPECT_TRUE(db->Login(QStringLiteral("Főnök"), QString()));
    EXPECT_FALSE(db->Login(QStringLiteral("Tulajdonos"), QString()));
}

// Each refusal comes before anything is written, and the selected row stays where it was.
TEST_F(UserMaintenanceTest, BadInputIsRefusedWithAMessageAndNothingWritten)
{
    AddUser(QStringLiteral("Anna"), QStringLiteral("a"));
    // Snapshot for "nothing written" after each case.
    const QStringList before = Users();
    // Each case must give exactly one warning; both its number and its text are compared.
    const struct {
        const char *what;
        bool isNew;
        QString name;
        QString fullName;
        int year;
        quint16 number;
        QString text;
    } cases[] = {
        {"year whose tables are gone", false, "Anna", "", 2030, 0, "Nincs megnyitott év! 2030"},
        {"blank name", false, "   ", "", Year, 77, "A partnernév kitöltése kötelező!"},
        {"name outside 1250", false, "Ann☃", "", Year, 0,
         "A(z) „Név” mező olyan karaktert tartalmaz, amely nem tárolható: „☃”. Kérem, írja át!"},
        {"full name outside 1250", true, "Cecil", "Cecil 😀", Year, 0,
         "A(z) „Teljes név” mező olyan karaktert tartalmaz, amely nem tárolható: „😀”. Kérem, írja át!"},
        {"rename onto another user", false, "Tulajdonos", "", Year, 2, "A sor nem módosítható!"},
        {"new user with a taken name", true, "Anna", "", Year, 2, "A sor nem módosítható!"},
    };
    TUserMaintenance owner(*db, 1);
    ASSERT_TRUE(owner.OpenTables());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from Anna selected and must leave her selected.
        Select(owner, QStringLiteral("Anna"));
        TUserAdat user = NamedUser(c.name);
        user.Pass_TNev = c.fullName;
        user.Ev = c.year;
        messages.Clear();
        EXPECT_FALSE(owner.StoreUser(user, c.isNew));
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().at(0).number, c.number);
        EXPECT_EQ(messages.Entries().at(0).text, c.text);
        EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
        EXPECT_EQ(Users(), before);
        EXPECT_EQ(owner.SelectedUser().Pass_Nev, "Anna");
    }
}

TEST_F(UserMaintenanceTest, HundredUsersAllowNoNewOne)
{
    {
        TTable users;
        ASSERT_TRUE(db->OpenUserTable(users));
        TTransaction transaction;
        transaction.Add(users);
        transaction.Start();
        // Users 2 to MaxUsers-1 plus the owner make MaxUsers-1 rows, one short of the limit; all
        // are written in one transaction.
        for (int number = 2; number < UserWindowRules::MaxUsers; ++number)
            ASSERT_EQ(db->WriteUser(users, NamedUser(QStringLiteral("U%1").arg(number)), true), 0);
        transaction.Commit();
    }
    TUserMaintenance owner(*db, 1);
    ASSERT_TRUE(owner.OpenTables());
    EXPECT_TRUE(owner.Controls().New);
    ASSERT_TRUE(owner.StoreUser(NamedUser(QStringLiteral("Századik")), true));
    // The MaxUsers-th row turns New off, and a further new user is refused.
    EXPECT_FALSE(owner.Controls().New);
    EXPECT_FALSE(owner.StoreUser(NamedUser(QStringLiteral("Egyszáz1")), true));
    EXPECT_EQ(Users().size(), UserWindowRules::MaxUsers);
}

TEST_F(UserMaintenanceTest, StoredRightsTakeEffectAtTheUsersNextLogin)
{
    AddUser(QStringLiteral("Anna"), QStringLiteral("titok"), {341, 351});
    ASSERT_TRUE(db->Login(QStringLiteral("Anna"), QStringLiteral("titok")));
    // After her login Param->Rights reflects her stored rights: 341 and 351 on, 301 off.
    EXPECT_TRUE(Param->Rights[341]);
    EXPECT_TRUE(Param->Rights[351]);
    EXPECT_FALSE(Param->Rights[301]);

    TUserMaintenance owner(*db, 1);
    ASSERT_TRUE(owner.OpenTables());
    Select(owner, QStringLiteral("Anna"));
    EXPECT_TRUE(owner.RightGranted(351));
    // Storing {301} replaces her set: the rights table keeps one row, and the running session's
    // Param->Rights stays as it was until she logs in again.
    ASSERT_TRUE(owner.StoreRights({301}));
    EXPECT_TRUE(Param->Rights[351]);
    EXPECT_EQ(Rights().size(), 1);
    ASSERT_TRUE(db->Login(QStringLiteral("Anna"), QStringLiteral("titok")));
    EXPECT_TRUE(Param->Rights[301]);
    EXPECT_FALSE(Param->Rights[351]);

    Select(owner, QStringLiteral("Tulajdonos"));
    // The owner's row shows right 377 as granted.
    EXPECT_TRUE(owner.RightGranted(377));
}

// The buttons are not the only guard: the stores themselves follow the rules.
TEST_F(UserMaintenanceTest, StoresTheRulesForbidChangeNothingWhoeverCallsThem)
{
    AddUser(QStringLiteral("Anna"), QStringLiteral("a"), {351});
    AddUser(QStringLiteral("Béla"), QStringLiteral("b"));
    const QStringList users = Users();
    const QStringList rights = Rights();

    // User 2 may not store rights, add users, or change another user's row or password.
    TUserMaintenance anna(*db, 2);
    ASSERT_TRUE(anna.OpenTables());
    Select(anna, QStringLiteral("Anna"));
    EXPECT_FALSE(anna.StoreRights({301, 351, 377}));
    EXPECT_FALSE(anna.StoreUser(NamedUser(QStringLiteral("Cecil")), true));
    Select(anna, QStringLiteral("Béla"));
    EXPECT_FALSE(anna.StoreRights({301}));
    EXPECT_FALSE(anna.StoreUser(NamedUser(QStringLiteral("Bélus")), false));
    EXPECT_FALSE(anna.StorePassword(QStringLiteral("x")));

    TUserMaintenance readOnlyOwner(*db, 1);
    ASSERT_TRUE(readOnlyOwner.OpenTables());
    // Read-only mode forbids the owner's stores too, on his own row and on others.
    readOnlyOwner.SetReadOnly(true);
    Select(readOnlyOwner, QStringLiteral("Béla"));
    EXPECT_FALSE(readOnlyOwner.StoreRights({301}));
    EXPECT_FALSE(readOnlyOwner.StoreUser(NamedUser(QStringLiteral("Bélus")), false));
    EXPECT_FALSE(readOnlyOwner.StoreUser(NamedUser(QStringLiteral("Cecil")), true));
    Select(readOnlyOwner, QStringLiteral("Tulajdonos"));
    EXPECT_FALSE(readOnlyOwner.StoreRights({301}));

    EXPECT_EQ(Users(), users);
    EXPECT_EQ(Rights(), rights);
    // These refusals are silent: no message is recorded.
    EXPECT_TRUE(messages.Entries().isEmpty());

    // A password may be set while other windows are open, by the user himself too.
    Select(anna, QStringLiteral("Anna"));
    // Her own password is the one store user 2 is allowed here, and it counts from her next login.
    EXPECT_TRUE(anna.StorePassword(QStringLiteral("új")));
    EXPECT_TRUE(db->Login(QStringLiteral("Anna"), QStringLiteral("új")));
}

TEST_F(UserMaintenanceTest, UserTableOpenAlreadyIsAFailedOpening)
{
    TUserMaintenance owner(*db, 1);
    ASSERT_TRUE(owner.OpenTables());
    // The table opened by the first call is still open, so the second reports failure.
    EXPECT_FALSE(owner.OpenTables());
}

} // namespace
