/*
 * Tests the user-maintenance window on a book fixture. SetUp acts as user number 1 to store Anna
 * with a password and two rights. Open sets the logged-in user number, builds TfrmFelhasznalok,
 * opens its tables and applies read-only mode, then selects a user and shows that row. Children
 * are found by object name, and TModalScript answers the password and users dialogs the window
 * opens. Results are checked on enabled buttons, ticked right boxes and recorded messages, and by
 * logging in through the database.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "shell/users/frmfelhasznalok.h"
#include "shell/mainwindow.h"
#include "shell/users/usermaintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class UsersWindowTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The password and rights calls after StoreUser go to the user just stored, as the later
        // logins with "titok" confirm.
        TUserMaintenance owner(*db, 1);
        ASSERT_TRUE(owner.OpenTables());
        TUserAdat anna;
        anna.Pass_Nev = QStringLiteral("Anna");
        ASSERT_TRUE(owner.StoreUser(anna, true));
        ASSERT_TRUE(owner.StorePassword(QStringLiteral("titok")));
        // Rights 301 and 351 show on the window as the ticked boxes CB101 and CB141.
        ASSERT_TRUE(owner.StoreRights({301, 351}));
    }

    void TearDown() override
    {
        dialog.reset();
        BookFixture::TearDown();
    }

    // The window of the logged-in user number loggedIn, with the named user selected.
    void Open(int loggedIn, const QString &selected, bool readOnly = false)
    {
        Param->UserNo = loggedIn;
        dialog = std::make_unique<TfrmFelhasznalok>(*db);
        ASSERT_TRUE(dialog->OpenTables());
        dialog->SetReadOnly(readOnly);
        // Positions the window's own user table on the named user, and ShowSelectedRow then shows
        // that row in the controls.
        ASSERT_TRUE(db->LocateUser(dialog->Logic().UserTable(), selected));
        dialog->ShowSelectedRow();
    }

    void ShowActivated()
    {
        dialog->show();
        // The window is made active and given a moment to process events; the read-only test finds
        // its warning after this step.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QTest::qWait(10);
    }

    template <class T>
    T *Child(const char *name) const
    {
        auto *child = dialog->findChild<T *>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT so the helper can return a pointer; a missing child is
        // reported by name and comes back as null.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }

    // The enabled buttons among the commands the rules decide, space-separated.
    std::string EnabledCommands() const
    {
        QStringList enabled;
        // The fixed order keeps the string comparable, and CB101 stands for the right boxes,
        // reported as "boxes".
        for (const char *name : {"BtnUj", "BtnModi", "btnJelszo", "BtnJogTarol", "BitBtn1"}) {
            if (Button(name)->isEnabled())
                enabled << QString::fromLatin1(name);
        }
        if (Child<QCheckBox>("CB101")->isEnabled())
            enabled << QStringLiteral("boxes");
        return enabled.join(QLatin1Char(' ')).toStdString();
    }

    QStringList TickedRights() const
    {
        QStringList ticked;
        for (const QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
            // Only the right boxes carry a tag property, and sorting makes the comparison ignore
            // widget order.
            if (box->property("tag").isValid() && box->isChecked())
                ticked << box->objectName();
        }
        ticked.sort();
        return ticked;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmFelhasznalok> dialog;
};

TEST_F(UsersWindowTest, RulesDecideTheEnabledControlsAndTheTickedRights)
{
    // Every right box from UserWindowRules, sorted; the selected user Tulajdonos shows all of them
    // ticked.
    const QStringList all = [] {
        QStringList names;
        for (const auto &box : UserWindowRules::RightBoxes)
            names << box.Name.toString();
        names.sort();
        return names;
    }();
    const QStringList anna{"CB101", "CB141"};
    const struct {
        int loggedIn;
        const char *selected;
        bool readOnly;
        const char *enabled;
        QStringList ticked;
    } cases[] = {
        {1, "Tulajdonos", false, "BtnUj BtnModi btnJelszo BitBtn1", all},
        {1, "Anna", false, "BtnUj BtnModi btnJelszo BtnJogTarol BitBtn1 boxes", anna},
        {1, "Anna", true, "btnJelszo BitBtn1 boxes", anna},
        {2, "Anna", false, "BtnModi btnJelszo BitBtn1", anna},
        {2, "Anna", true, "btnJelszo BitBtn1", anna},
        {2, "Tulajdonos", false, "BitBtn1", all},
    };
    // Across the cases: user 1 on Anna gets everything; read-only leaves btnJelszo, BitBtn1 and
    // the boxes; user 2 loses BtnUj and BtnJogTarol; on Tulajdonos user 1 gets neither BtnJogTarol
    // nor the boxes, and user 2 gets only BitBtn1.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "U=" << c.loggedIn << " R=" << c.selected
                                        << " RO=" << c.readOnly);
        // Each case replaces the window with a fresh one built for its user, selection and mode.
        Open(c.loggedIn, QString::fromLatin1(c.selected), c.readOnly);
        EXPECT_EQ(EnabledCommands(), c.enabled);
        EXPECT_EQ(TickedRights(), c.ticked);
        EXPECT_EQ(Child<QLineEdit>("EdNev")->text(), c.selected);
        EXPECT_FALSE(Child<QFrame>("Panel1")->isEnabled());
    }
}

TEST_F(UsersWindowTest, ReadOnlyWindowSaysSoAndLeavesOnlyThePassword)
{
    Open(1, QStringLiteral("Anna"), true);
    ShowActivated();
    ASSERT_EQ(messages.Numbers(), QList<quint16>({94}));
    EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
    EXPECT_EQ(EnabledCommands(), "btnJelszo BitBtn1 boxes");
}

// Enter stores the new user and his password is asked at once.
TEST_F(UsersWindowTest, NewUserIsStoredWithEnterAndGetsHisPasswordAtOnce)
{
    Open(1, QStringLiteral("Anna"));
    ShowActivated();
    Button("BtnUj")->click();
    auto *name = Child<QLineEdit>("EdNev");
    // BtnUj clears and focuses the name field, ticks CBEll, puts the open Year into evcombo and
    // disables btnJelszo until the user is stored.
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(Child<QCheckBox>("CBEll")->isChecked());
    EXPECT_EQ(Child<QComboBox>("evcombo")->currentText(), QString::number(Year));
    EXPECT_FALSE(Button("btnJelszo")->isEnabled());
    QTest::keyClicks(name, QStringLiteral("Cecil"));
    {
        TModalScript script;
        script.Expect("JelszoDlg", [](QWidget &password) {
            password.findChild<QLineEdit *>("Edit1")->setText(QStringLiteral("c1"));
            password.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("c1"));
            QTest::keyClick(password.findChild<QLineEdit *>("Edit2"), Qt::Key_Return);
        });
        QTest::keyClick(name, Qt::Key_Return);
    }
    EXPECT_FALSE(dialog->Editing());
    EXPECT_EQ(dialog->Logic().SelectedUser().Pass_Nev, "Cecil");
    EXPECT_EQ(dialog->Logic().SelectedUser().Ev, Year);
    // The stored user carries the open Year shown in evcombo and Elenorzo_ertek 1.
    EXPECT_EQ(dialog->Logic().SelectedUser().Elenorzo_ertek, 1);
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_TRUE(db->Login(QStringLiteral("Cecil"), QStringLiteral("c1")));
}

TEST_F(UsersWindowTest, NewUserWhosePasswordIsCancelledCannotLogIn)
{
    Open(1, QStringLiteral("Anna"));
    Button("BtnUj")->click();
    Child<QLineEdit>("EdNev")->setText(QStringLiteral("Dénes"));
    {
        TModalScript script;
        script.Expect("JelszoDlg", Reject);
        // Cancelling the password still leaves the user stored, but with no password that logs in,
        // not even an empty one; btnJelszo is then enabled for setting it.
        Button("BtnUsTarol")->click();
    }
    EXPECT_EQ(dialog->Logic().SelectedUser().Pass_Nev, "Dénes");
    EXPECT_FALSE(db->Login(QStringLiteral("Dénes"), QString()));
    EXPECT_TRUE(Button("btnJelszo")->isEnabled());
}

TEST_F(UsersWindowTest, DifferentPasswordsAreRefusedAndNothingIsWritten)
{
    // As user 2 on Anna, btnJelszo is enabled by the rules; entries that differ are refused with
    // one notice, and the stored password stays "titok".
    Open(2, QStringLiteral("Anna"));
    {
        TModalScript script;
        script.Expect("JelszoDlg", [](QWidget &password) {
            password.findChild<QLineEdit *>("Edit1")->setText(QStringLiteral("új"));
            password.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("úk"));
            password.findChild<QPushButton *>("OKBtn")->click();
        });
        Button("btnJelszo")->click();
    }
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries().at(0).text, "Hibás jelszó!");
    EXPECT_FALSE(db->Login(QStringLiteral("Anna"), QStringLiteral("új")));
    EXPECT_TRUE(db->Login(QStringLiteral("Anna"), QStringLiteral("titok")));
}

// A refused store keeps what was typed; Escape leaves the edit, then the window.
TEST_F(UsersWindowTest, RefusedStoreKeepsTheEditAndEscapeLeavesItFirst)
{
    Open(1, QStringLiteral("Anna"));
    ShowActivated();
    Button("BtnModi")->click();
    auto *name = Child<QLineEdit>("EdNev");
    // Renaming Anna to the other user's name is refused with message 2, and the window stays in
    // editing with the typed values kept.
    name->setText(QStringLiteral("Tulajdonos"));
    Child<QLineEdit>("EdTnev")->setText(QStringLiteral("Nagy Anna"));
    Button("BtnUsTarol")->click();
    EXPECT_EQ(messages.Numbers(), QList<quint16>({2}));
    EXPECT_TRUE(dialog->Editing());
    EXPECT_EQ(Child<QLineEdit>("EdTnev")->text(), "Nagy Anna");

    // Escape first cancels the edit, restoring Anna's stored values, and leaves the window open.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(dialog->Editing());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(name->text(), "Anna");
    EXPECT_TRUE(Child<QLineEdit>("EdTnev")->text().isEmpty());

    Child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Child<QLabel>("Label3")->text(), "Anna");
    // On the rights page Escape goes back to the first page; only the next Escape rejects the
    // window.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(Child<QTabWidget>("PageControl1")->currentIndex(), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(UsersWindowTest, RightsPageStoresTheTickedBoxes)
{
    Open(1, QStringLiteral("Anna"));
    Child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    // Unticking CB141 drops right 351 and ticking CB171 adds 377; storing returns to the first
    // page, and logging in loads the stored rights into Param->Rights.
    Child<QCheckBox>("CB141")->setChecked(false);
    Child<QCheckBox>("CB171")->setChecked(true);
    Button("BtnJogTarol")->click();
    EXPECT_EQ(Child<QTabWidget>("PageControl1")->currentIndex(), 0);
    ASSERT_TRUE(db->Login(QStringLiteral("Anna"), QStringLiteral("titok")));
    EXPECT_TRUE(Param->Rights[301]);
    EXPECT_TRUE(Param->Rights[377]);
    EXPECT_FALSE(Param->Rights[351]);
}

// The right to a listing bears the listing's name as the "Listák" menu spells it.
TEST_F(UsersWindowTest, ListingRightsAreNamedAsTheirMenuItems)
{
    Open(1, QStringLiteral("Anna"));
    auto window = std::make_unique<TfrmMain>();
    window->OnFirstActivation = nullptr;
    const struct
    {
        const char *box;
        const char *item;
    } cases[] = {
        {"CB141", "Rszletesfknyvikivonat1"},
        {"CB142", "Specilisfknyvikivonat1"},
        {"CB143", "FAanalitika1"},
        {"CB144", "Fknyvitrzsrszleteslekrdezse1"},
        {"CB145", "Fknyvikartongazdasgiesemnyek1"},
        {"CB146", "Folyszmlakimutats1"},
        {"CB147", "Rszletesfolyszmlakimutats1"},
        {"CB148", "Szmlatkr2"},
        {"CB149", "FAkimutats1"},
        {"CB150", "Befektetetteszkzk2"},
        {"CB152", "Vevszllit1"},
        {"CB157", "Adatrgztsistatisztika1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Each box's text must equal its menu item's text with the '&' accelerator marks removed.
        EXPECT_EQ(Child<QCheckBox>(c.box)->text().toStdString(),
                  window->MenuItem(c.item)->text().remove(u'&').toStdString());
    }
}

// The menu item opens the window; what the user stores about himself shows in status panel 1
// once it closes.
TEST_F(UsersWindowTest, MenuItemShowsTheRenamedUserAfterTheWindow)
{
    // Starts with no stored Kini file; the main window gets its own TZKDB on the fixture
    // directory, logged in as Tulajdonos with an empty password.
    QFile::remove(Kini->FileName());
    auto window = std::make_unique<TfrmMain>();
    window->OnFirstActivation = nullptr;
    window->ZKDB = std::make_unique<TZKDB>(dir);
    ASSERT_TRUE(window->ZKDB->Login(QStringLiteral("Tulajdonos"), QString()));
    Param->Ev = Year;
    CegNyitva = true;
    KozosWinTools->EnableMenus(true);
    QAction *item = window->MenuItem("MenuItem17");
    ASSERT_TRUE(item->isEnabled());
    {
        TModalScript script;
        script.Expect("frmFelhasznalok", [](QWidget &shown) {
            // With Tulajdonos logged in the window opens editable, and the script renames the
            // logged-in user to Főnök before clicking BitBtn1.
            EXPECT_FALSE(qobject_cast<TfrmFelhasznalok *>(&shown)->ReadOnly());
            EXPECT_TRUE(shown.findChild<QPushButton *>("BtnModi")->isEnabled());
            shown.findChild<QPushButton *>("BtnModi")->click();
            shown.findChild<QLineEdit *>("EdNev")->setText(QStringLiteral("Főnök"));
            shown.findChild<QPushButton *>("BtnUsTarol")->click();
            shown.findChild<QPushButton *>("BitBtn1")->click();
        });
        item->trigger();
    }
    // The status panel shows the user name followed by the open year.
    EXPECT_EQ(window->findChild<QLabel *>("StatusPanel1")->text(), "Főnök Év: 2024");
    EXPECT_TRUE(window->ZKDB->Login(QStringLiteral("Főnök"), QString()));
    EXPECT_TRUE(messages.Entries().isEmpty());
    // The main window goes first and the company flag is reset, so neither carries into later
    // tests.
    window.reset();
    CegNyitva = false;
}

} // namespace
