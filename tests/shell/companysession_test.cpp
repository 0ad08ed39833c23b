/*
 * Drives the main window's company commands end to end through their modal dialogs and checks the
 * state each path leaves behind. A fixture gives every test a fresh program directory and a new
 * TfrmMain, and tears both down again. Its static helpers create or read tables under ProgDir()
 * directly, so each test can set up a company before the command runs and inspect it afterwards. A
 * TModalScript is built with its expected dialogs before the command is triggered. The open flag,
 * the window's database pointers, the status panels, menu enablement, the TLoginPeer answer and
 * the statistics records are then compared to show what an open or close did or left undone.
 */
#include "support/dialogs/modalscript.h"
#include "support/peers/loginpeer.h"
#include "support/recorders/recordingmessageservice.h"
#include "testcompanies.h"

#include "database/books/defaultparamset.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"

#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The one year every prepared company has; VisitCount counts records for it, and it is the year
// that shows in the status text "Év: 2024".
constexpr int Year = 2024;

// A window with work of its own that the user does not want to give up yet.
class TRefusingWindow : public QWidget
{
public:
    // While true, every close event is ignored, so a close attempt on this widget or on its MDI
    // frame returns false.
    bool refuses = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Ignoring the event leaves the widget visible; the base handler accepts it, which lets
        // the close go ahead.
        if (refuses)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

class CompanySessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context must exist before SetProgDir points it at the temporary directory, so every
        // table the test touches lands under m_root.
        InitProgramContext();
        ASSERT_TRUE(m_root.isValid());
        SetProgDir(m_root.path());
        // Removing the Kini file means no settings left behind by an earlier test carry into this
        // one.
        QFile::remove(Kini->FileName());
        m_window = new TfrmMain;
        // With this cleared, showing or activating the window does not start the company dialog;
        // only the first-activation test builds a window that keeps it.
        m_window->OnFirstActivation = nullptr;
    }

    void TearDown() override
    {
        // Deleting through the QPointer also nulls it, so a test that has already replaced the
        // window is still handled correctly.
        delete m_window.data();
        // Objects closed with deleteLater are destroyed here, before the program context they may
        // still use is finalized.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeProgramContext();
    }

    TfrmMain &Window() { return *m_window; }

    // MenuItem3 is the menu entry for the company dialog; the toolbar button spbtnCegnyit is the
    // other way in.
    void RunCompanyCommand() { Window().MenuItem("MenuItem3")->trigger(); }

    void OpenCompanyAsOwner()
    {
        // The login dialog is accepted with the name it already shows; the notice frmOpenCegInfo
        // is only dismissed.
        TModalScript script;
        script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); })
            .Expect("frmOpenCegInfo", Reject)
            .Expect("LoginDlg", [](QWidget &dialog) { Button(dialog, "OKBtn")->click(); });
        RunCompanyCommand();
        // A failing ASSERT here returns only from this helper, so the calling test goes on
        // running.
        ASSERT_TRUE(CegNyitva);
    }

    bool CompanyObjectsExist()
    {
        // True only when all four objects exist; a closed company should leave every one of them
        // null.
        return Window().ZKDB && Window().DorvinDB && Window().Listak && Window().NListak;
    }

    bool Enabled(const char *menuItem) { return Window().MenuItem(menuItem)->isEnabled(); }

    // The company "Ceg1" with its tables and the year, which its owner had open last.
    static void PrepareCompanyWithYear()
    {
        const QString dir = ProgDir() + "Ceg1";
        // Creates the tables of company 1 in its Ceg1 directory; the company must already be
        // registered by the caller.
        TZKDB db(dir);
        ASSERT_EQ(db.CreateCompanyTables(), 0);
        // CreateYear is called with UserNo and Ev already set in Param, and a negative result
        // counts as failure.
        Param->UserNo = 1;
        Param->Ev = Year;
        ASSERT_GE(db.CreateYear(Year, false), 0);
        TTable users;
        ASSERT_TRUE(db.OpenUserTable(users));
        ASSERT_TRUE(db.LocateUser(users, "Tulajdonos"));
        users.Edit();
        // Stores the year on the owner's row, which is why login lands in 2024 without opening a
        // year first.
        users.FieldByName("Ev")->SetAsInteger(Year);
        users.Post();
    }

    // A parameter set in the program directory, written from a year of another company.
    static int StoredOwnerYear(const QString &dir)
    {
        // Reads the owner's Ev from the user table. EXPECT is used instead of ASSERT because
        // gtest's ASSERT macros only work in functions that return void.
        TDorvinDB db(dir);
        TTable users;
        EXPECT_TRUE(db.OpenUserTable(users));
        EXPECT_TRUE(db.LocateUser(users, "Tulajdonos"));
        return users.FieldByName("Ev")->AsInteger();
    }

    void OpenYear(int year, const QString &basis)
    {
        TModalScript script;
        script.Expect("evnyitform", [&](QWidget &dialog) {
            // setCurrentText on a non-editable combo box changes the selection only if an item
            // with exactly that text exists, so basis must match an entry.
            dialog.findChild<QSpinBox *>("SpinEdit1")->setValue(year);
            dialog.findChild<QComboBox *>("CB1")->setCurrentText(basis);
            Button(dialog, "ok")->click();
        });
        Window().MenuItem("Evnyitas")->trigger();
    }

    static QString OwnerPasswordHash(const QString &dir)
    {
        TDorvinDB db(dir);
        TTable users;
        EXPECT_TRUE(db.OpenUserTable(users));
        EXPECT_TRUE(db.LocateUser(users, "Tulajdonos"));
        // The stored hash is passed to TLoginPeer so the peer logs in with the owner's real
        // credentials.
        return users.FieldByName("Pass_Jelszo")->AsString();
    }

    static int VisitCount(const QString &dir)
    {
        TDorvinDB db(dir);
        TTable visits;
        EXPECT_TRUE(db.OpenStatisztikaTable(visits, Year));
        // One record is expected after each complete close, and none after a cancelled login or a
        // close that was refused.
        return visits.RecordCount();
    }

    // Removed with everything in it when the fixture is destroyed, after TearDown has finished.
    QTemporaryDir m_root;
    // Collects each message the program shows, so tests can assert on icon and text without a
    // dialog appearing.
    RecordingMessageService m_messages;
    // Becomes null when the window is deleted, which lets a test replace the window in the middle.
    QPointer<TfrmMain> m_window;
};

void ExpectCompanyButtonsEnabled(QWidget &dialog, bool enabled)
{
    // The name is streamed into the failure message so it shows which button was wrong.
    for (const char *name : {"bbtnOk", "bbtnModosit", "bbtnLogTorles"})
        EXPECT_EQ(Button(dialog, name)->isEnabled(), enabled) << name;
}

TEST_F(CompanySessionTest, FirstStartRegistersTheFirstCompanyAndBezarLeavesNoneOpen)
{
    TModalScript script;
    // On first start the register is empty, so the list is empty and the three company buttons
    // stay disabled until a company exists.
    script.Expect("frmCegnyitas", [this](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Cégnyitás / Cégváltás");
        EXPECT_EQ(Window().StatusText(2), "Cégválasztás");
        EXPECT_TRUE(CegnyitasAktiv);
        EXPECT_TRUE(ListedNames(dialog).isEmpty());
        ExpectCompanyButtonsEnabled(dialog, false);
        // The frmUjCeg expectation handles the dialog this click opens. When it returns, the new
        // company is listed, selected at row 0, and the buttons are enabled.
        Button(dialog, "bbtnUjCeg")->click();
        EXPECT_EQ(ListedNames(dialog), QStringList{"Minta Kft."});
        EXPECT_EQ(List(dialog)->currentRow(), 0);
        ExpectCompanyButtonsEnabled(dialog, true);
        // Bezar leaves the dialog without opening anything, so the checks after it see a
        // registered but closed company.
        Button(dialog, "bbtnBezar")->click();
    });
    script.Expect("frmUjCeg", [](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Új cég");
        dialog.findChild<QLineEdit *>("medCegNev")->setText("Minta Kft.");
        Button(dialog, "bbtnOk")->click();
    });
    Window().ToolButton("spbtnCegnyit")->click();

    EXPECT_TRUE(TCegRegister::CegTableExists());
    // Registering the first company creates both the register table and its Ceg1 directory.
    EXPECT_TRUE(QDir(ProgDir() + "Ceg1").exists());
    EXPECT_FALSE(CegNyitva);
    EXPECT_FALSE(CegnyitasAktiv);
    EXPECT_EQ(Window().ZKDB, nullptr);
    EXPECT_TRUE(Enabled("MenuItem3"));
    EXPECT_FALSE(Enabled("MenuItem2"));
    EXPECT_TRUE(Window().ToolButton("spbtnCegnyit")->isEnabled());
    EXPECT_EQ(Window().StatusText(2), "");
}

TEST_F(CompanySessionTest, OpeningLogsInAndClosingUndoesEveryPartOfIt)
{
    RegisterCompanies({"Minta Kft."});
    PrepareCompanyWithYear();
    const QString dir = ProgDir() + "Ceg1";
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); })
        .Expect("frmOpenCegInfo", [this](QWidget &notice) {
            EXPECT_EQ(notice.windowTitle(), "Megnyitott cég");
            EXPECT_EQ(notice.findChild<QLabel *>("lCegNev")->text(), "Minta Kft.");
            // The status panel already shows the company name while the notice is up, before
            // login.
            EXPECT_EQ(Window().StatusText(0), "Minta Kft.");
            Reject(notice);
        })
        .Expect("LoginDlg", [this](QWidget &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Bejelentkezés - Könyvelt cég adatai");
            EXPECT_EQ(dialog.findChild<QLineEdit *>("Edit1")->text(), "Tulajdonos");
            EXPECT_EQ(Window().StatusText(2), "Bejelentkezés");
            Button(dialog, "OKBtn")->click();
        });
    RunCompanyCommand();

    ASSERT_TRUE(CegNyitva);
    EXPECT_EQ(Window().StatusText(0), "Minta Kft.");
    EXPECT_EQ(Window().StatusText(1), "Tulajdonos Év: 2024");
    EXPECT_EQ(Window().StatusText(2), "");
    EXPECT_TRUE(Enabled("MenuItem2"));
    EXPECT_FALSE(Enabled("MenuItem3"));
    EXPECT_FALSE(Window().ToolButton("spbtnCegnyit")->isEnabled());
    EXPECT_TRUE(Enabled("Archvadatokpsgnekellenrzse1"));
    EXPECT_TRUE(Window().ZKDB && Window().DorvinDB && Window().Listak && Window().NListak);
    // While the company is open, the peer gets "refused"; after the close below it gets "locked".
    EXPECT_EQ(TLoginPeer(dir, "Tulajdonos", OwnerPasswordHash(dir)).Answer(), "refused");

    QPointer<QMdiSubWindow> child = Window().MdiClient()->addSubWindow(new QLineEdit);
    child->show();
    // A floating top-level widget with WA_DeleteOnClose is included, so the close is shown to
    // reach windows outside the MDI area as well.
    QPointer<QWidget> floating = new QWidget;
    floating->setAttribute(Qt::WA_DeleteOnClose);
    floating->show();
    Window().MenuItem("MenuItem2")->trigger();
    // WA_DeleteOnClose defers deletion, so both QPointers are null only once the deferred deletes
    // have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(floating.isNull());
    EXPECT_FALSE(CegNyitva);
    EXPECT_TRUE(!Window().ZKDB && !Window().DorvinDB && !Window().Listak && !Window().NListak);
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(Window().StatusText(panel), "") << panel;
    EXPECT_EQ(Window().windowTitle(), "Kelvar Win32");
    EXPECT_EQ(AktCeg->DisplayName, "");
    EXPECT_TRUE(Enabled("MenuItem3"));
    EXPECT_FALSE(Window().IsMenuItemVisible("ParamItem"));
    // A complete open and close leaves exactly one visit record for Year.
    EXPECT_EQ(VisitCount(dir), 1);
    EXPECT_EQ(TLoginPeer(dir, "Tulajdonos", OwnerPasswordHash(dir)).Answer(), "locked");
    EXPECT_TRUE(m_messages.Entries().isEmpty());
}

TEST_F(CompanySessionTest, CancelledLoginClosesTheCompanyWithoutAVisit)
{
    RegisterCompanies({"Minta Kft."});
    PrepareCompanyWithYear();
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); })
        .Expect("frmOpenCegInfo", Reject)
        .Expect("LoginDlg", Reject);
    RunCompanyCommand();

    EXPECT_FALSE(CegNyitva);
    EXPECT_EQ(Window().ZKDB, nullptr);
    EXPECT_EQ(Window().StatusText(0), "");
    EXPECT_TRUE(Enabled("MenuItem3"));
    EXPECT_EQ(VisitCount(ProgDir() + "Ceg1"), 0);
}

TEST_F(CompanySessionTest, ADeletedCompanyCanStillBeOpened)
{
    RegisterCompanies({"Alma Kft.", "Beta Bt."});
    // A company flagged deleted is hidden until chbLogTorles is checked, and then it is listed in
    // second place.
    FlagDeleted("Beta Bt.");
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) {
        EXPECT_EQ(ListedNames(dialog), QStringList{"Alma Kft."});
        dialog.findChild<QCheckBox *>("chbLogTorles")->setChecked(true);
        EXPECT_EQ(ListedNames(dialog), QStringList({"Alma Kft.", "Beta Bt."}));
        // "bE" selects "Beta Bt.", so the match on the typed text ignores case.
        dialog.findChild<QLineEdit *>("edCeg")->setText("bE");
        Button(dialog, "bbtnOk")->click();
    });
    script.Expect("frmOpenCegInfo", Reject)
        .Expect("LoginDlg", [](QWidget &dialog) { Button(dialog, "OKBtn")->click(); });
    RunCompanyCommand();

    EXPECT_TRUE(CegNyitva);
    // Beta Bt. was registered second, so it has Cegkod 2 and the directory Ceg2.
    EXPECT_EQ(AktCeg->Cegkod, 2);
    EXPECT_EQ(Window().StatusText(0), "Beta Bt.");
    EXPECT_TRUE(TableFile::Exists(ProgDir() + "Ceg2", "npass"));
}

// A directory that has gone (a share not mounted, a directory moved) is not made again: an
// empty company would stand in for the real one.
TEST_F(CompanySessionTest, MissingCompanyDirectoryIsReportedAndNothingIsCreated)
{
    RegisterCompanies({"Alma Kft.", "Beta Bt."});
    const QString dir = ProgDir() + "Ceg2";
    ASSERT_TRUE(QDir(dir).removeRecursively());
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) {
        // Only frmCegnyitas is scripted, because the missing directory stops the open before the
        // notice or login.
        dialog.findChild<QLineEdit *>("edCeg")->setText("Beta");
        Button(dialog, "bbtnOk")->click();
    });
    RunCompanyCommand();

    ASSERT_EQ(m_messages.Entries().size(), 1);
    const RecordingMessageService::Entry &message = m_messages.Entries().first();
    EXPECT_EQ(message.icon, TMessageIcon::Warning);
    EXPECT_TRUE(message.text.contains("„Beta Bt.” cég könyvtára nem található")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(dir)) << message.text.toStdString();
    // The removed directory stays absent after the failed open.
    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_FALSE(CegNyitva);
    EXPECT_FALSE(CompanyObjectsExist());
    EXPECT_EQ(Window().StatusText(0), "");
    EXPECT_TRUE(Enabled("MenuItem3"));
}

TEST_F(CompanySessionTest, CompanyWhoseTablesCannotBeCreatedIsReportedAndNotOpened)
{
    RegisterCompanies({"Minta Kft."});
    // A directory where a table file belongs stops that table's creation.
    ASSERT_TRUE(QDir().mkpath(ProgDir() + "Ceg1/nman.db"));
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); });
    RunCompanyCommand();

    ASSERT_EQ(m_messages.Entries().size(), 1);
    const QString report = m_messages.Entries().first().text;
    // The report begins with "Végzetes hiba!\r\n" and ends with "\r\nVégzetes hiba!!".
    EXPECT_TRUE(report.startsWith("Végzetes hiba!\r\n")) << report.toStdString();
    EXPECT_TRUE(report.endsWith("\r\nVégzetes hiba!!")) << report.toStdString();
    EXPECT_FALSE(CegNyitva);
    EXPECT_EQ(Window().ZKDB, nullptr);
    EXPECT_EQ(Window().StatusText(0), "");
    EXPECT_TRUE(Enabled("MenuItem3"));
}

TEST_F(CompanySessionTest, RegisterThatCannotBeCreatedIsReported)
{
    // A directory at the register's file path means the register cannot be created.
    ASSERT_TRUE(QDir().mkpath(ProgDir() + "ceg.db"));
    // The script has no expectations, because no company dialog is expected to appear.
    TModalScript script;
    RunCompanyCommand();

    ASSERT_EQ(m_messages.Entries().size(), 1);
    EXPECT_TRUE(m_messages.Entries().first().text.startsWith("Végzetes hiba!\r\n"));
    EXPECT_FALSE(CegNyitva);
    EXPECT_TRUE(Enabled("MenuItem3"));
    EXPECT_EQ(Window().StatusText(2), "");
}

TEST_F(CompanySessionTest, FirstActivationOpensTheCompanyDialogAndClosingTheProgramClosesTheCompany)
{
    RegisterCompanies({"Minta Kft."});
    PrepareCompanyWithYear();
    // The window is rebuilt without clearing OnFirstActivation, so activating it opens the company
    // dialog by itself.
    delete m_window.data();
    m_window = new TfrmMain;
    TModalScript script;
    script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); })
        .Expect("frmOpenCegInfo", Reject)
        .Expect("LoginDlg", [](QWidget &dialog) { Button(dialog, "OKBtn")->click(); });
    Window().show();
    QApplication::setActiveWindow(&Window());
    // qWaitFor keeps processing events until the flag turns true or the default timeout runs out.
    ASSERT_TRUE(QTest::qWaitFor([] { return CegNyitva; }));

    // Closing the program also closes the company, which records the visit.
    ASSERT_TRUE(Window().close());
    EXPECT_FALSE(CegNyitva);
    EXPECT_EQ(VisitCount(ProgDir() + "Ceg1"), 1);
}

TEST_F(CompanySessionTest, ChildWindowThatRefusesToCloseKeepsTheCompanyOpen)
{
    RegisterCompanies({"Minta Kft."});
    PrepareCompanyWithYear();
    const QString dir = ProgDir() + "Ceg1";
    OpenCompanyAsOwner();
    auto *busy = new TRefusingWindow;
    Window().MdiClient()->addSubWindow(busy)->show();

    // Both closes are stopped by the busy MDI child, and every sign of the open company stays as
    // it was, with no visit recorded.
    Window().MenuItem("MenuItem2")->trigger();
    EXPECT_FALSE(Window().close());

    EXPECT_TRUE(CegNyitva);
    EXPECT_TRUE(CompanyObjectsExist());
    EXPECT_EQ(TLoginPeer(dir, "Tulajdonos", OwnerPasswordHash(dir)).Answer(), "refused");
    EXPECT_EQ(Window().StatusText(0), "Minta Kft.");
    EXPECT_TRUE(Enabled("MenuItem2"));
    EXPECT_FALSE(Enabled("MenuItem3"));
    EXPECT_EQ(VisitCount(dir), 0);

    busy->refuses = false;
    // Once the child accepts closing, the same menu item completes the close and records the
    // single visit.
    Window().MenuItem("MenuItem2")->trigger();
    EXPECT_FALSE(CegNyitva);
    EXPECT_FALSE(Window().ZKDB);
    EXPECT_EQ(TLoginPeer(dir, "Tulajdonos", OwnerPasswordHash(dir)).Answer(), "locked");
    EXPECT_EQ(VisitCount(dir), 1);
}

// A company that never opened is closed again once the window lets it, before the next one.
TEST_F(CompanySessionTest, FailedLoginUnderARefusingWindowLeavesItsObjectsUntilTheyCanGo)
{
    RegisterCompanies({"Minta Kft."});
    PrepareCompanyWithYear();
    // A top-level widget rather than an MDI child, so the close started by the cancelled login is
    // the one it stops.
    TRefusingWindow busy;
    busy.show();
    {
        TModalScript script;
        script.Expect("frmCegnyitas", [](QWidget &dialog) { Button(dialog, "bbtnOk")->click(); })
            .Expect("frmOpenCegInfo", Reject)
            .Expect("LoginDlg", Reject);
        RunCompanyCommand();
    }
    EXPECT_FALSE(CegNyitva);
    // CegNyitva is already false, yet the company's objects remain because the busy window would
    // not close.
    EXPECT_TRUE(CompanyObjectsExist());
    EXPECT_TRUE(Enabled("MenuItem3"));

    busy.refuses = false;
    TModalScript script;
    script.Expect("frmCegnyitas", [this](QWidget &dialog) {
        // By the time the dialog appears, the earlier company's objects are gone and its name is
        // cleared from the status panel.
        EXPECT_FALSE(Window().ZKDB);
        EXPECT_EQ(Window().StatusText(0), "");
        Button(dialog, "bbtnBezar")->click();
    });
    RunCompanyCommand();
    // The leftover close also closed the busy window, once it allowed this.
    EXPECT_FALSE(busy.isVisible());
}

// A new company's owner has no year: the first one he opens becomes his, at once and for his
// next login; a year opened after it leaves him in his.
TEST_F(CompanySessionTest, NewCompanysOwnerWorksInTheFirstYearHeOpens)
{
    RegisterCompanies({"Minta Kft."});
    // Without PrepareCompanyWithYear the owner has no stored year, so after login Param->Ev is 0
    // and the archive check item stays disabled.
    ASSERT_TRUE(InstallDefaultParamSet());
    const QString dir = ProgDir() + "Ceg1";
    OpenCompanyAsOwner();
    ASSERT_EQ(Param->Ev, 0);
    EXPECT_FALSE(Enabled("Archvadatokpsgnekellenrzse1"));

    // The first year opened with basis "Alap" becomes the owner's year both in Param and in the
    // stored row, and no previous year exists yet.
    OpenYear(2026, "Alap");

    EXPECT_EQ(Param->Ev, 2026);
    EXPECT_EQ(StoredOwnerYear(dir), 2026);
    EXPECT_FALSE(Param->PrevYearExists);
    EXPECT_EQ(Window().StatusText(1), "Tulajdonos Év: 2026");
    EXPECT_TRUE(Enabled("Archvadatokpsgnekellenrzse1"));
    EXPECT_TRUE(Enabled("vnyitshozparamterllomnyellltsa1"));

    // A year opened later, from "Az előző év", leaves Param, the stored year and the status text
    // on 2026, and produces no message.
    OpenYear(2027, "Az előző év");
    EXPECT_EQ(Param->Ev, 2026);
    EXPECT_EQ(StoredOwnerYear(dir), 2026);
    EXPECT_EQ(Window().StatusText(1), "Tulajdonos Év: 2026");
    EXPECT_TRUE(m_messages.Entries().isEmpty());

    Window().MenuItem("MenuItem2")->trigger();
    // Reopening reads the stored year back, so the owner is in 2026 again.
    OpenCompanyAsOwner();
    EXPECT_EQ(Window().StatusText(1), "Tulajdonos Év: 2026");
}

} // namespace
