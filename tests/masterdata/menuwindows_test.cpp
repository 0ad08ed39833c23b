/*
 * Tests master-data windows as they are reached from the main window's menu. The fixture builds a
 * fresh company in a temporary directory, creates its year from the "Alap" parameter set,
 * registers the master-data commands and enables every menu with all rights. Tests trigger menu
 * actions by object name, then check the global window pointers, their help pages, dialogs
 * answered by TModalScript, and the MDI client's subwindows. Messages go to a
 * RecordingMessageService, whose queued answers stand in for the user.
 */
#include "support/dialogs/modalscript.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/books/defaultparamset.h"
#include "database/company/dorvindb.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "masterdata/vatrates/frmafagrid.h"
#include "masterdata/company/frmcegadatgrid.h"
#include "masterdata/worknumbers/frmmunkszgrid.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "masterdata/partners/frmpartgrid.h"
#include "masterdata/masterdatacommands.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "controls/tmdbgrid.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A fresh company whose year was opened from the shipped parameter set, in the main window.
class MenuWindowsTest : public ::testing::Test
{
protected:
    static constexpr int Year = 2024;

    void SetUp() override
    {
        InitProgramContext();
        InstallDefaultParamSet();
        const QString dir = root.path() + QStringLiteral("/ceg");
        ASSERT_TRUE(QDir().mkpath(dir));
        // Deleted so no settings left by an earlier run affect this one.
        QFile::remove(Kini->FileName());
        window = std::make_unique<TfrmMain>();
        // Nothing runs when the main window is first activated.
        window->OnFirstActivation = nullptr;
        window->ZKDB = std::make_unique<TZKDB>(dir);
        // The creation calls here return 0 on success.
        ASSERT_EQ(window->ZKDB->CreateCompanyTables(), 0);
        Param->UserNo = 1;
        window->ZKDB->ParamSetName = QStringLiteral("Alap");
        ASSERT_EQ(window->ZKDB->CreateYear(Year, false), 0);
        Param->Ev = Year;
        window->ZKDB->LoadYearParams(Year);
        window->DorvinDB = std::make_unique<TDorvinDB>(dir);
        // The commands are registered before the menus are enabled and the tests look up actions
        // by name.
        RegisterMasterDataCommands(*window);
        CegNyitva = true;
        Param->Rights.Fill(true);
        KozosWinTools->EnableMenus(true);
    }
    void TearDown() override
    {
        // These grids are global pointers that can outlive a test's actions, so any still open are
        // closed and their deferred deletion flushed. This happens before the main window and the
        // program context go.
        for (QWidget *grid : {static_cast<QWidget *>(frmPartGrid), static_cast<QWidget *>(frmCegAdatGrid)}) {
            if (grid)
                grid->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        FinalizeProgramContext();
    }

    QAction *Item(const char *name)
    {
        // Fails the test with the item's name if the action is missing or disabled, but returns it
        // either way.
        QAction *item = window->MenuItem(QLatin1String(name));
        EXPECT_TRUE(item && item->isEnabled()) << name;
        return item;
    }

    static bool HasHelpPage(const QWidget &form)
    {
        // The form's "helpContext" property, read as an int n, must name an existing resource
        // ":/help/n.html".
        return QFile::exists(QStringLiteral(":/help/%1.html").arg(form.property("helpContext").toInt()));
    }

    QTemporaryDir root;
    std::unique_ptr<TfrmMain> window;
    RecordingMessageService messages;
};

// The company's own partner row is used from the start: a modification asks first.
TEST_F(MenuWindowsTest, PartnersFromTheMenuWithTheOwnerPartner)
{
    Item("Partnerek1")->trigger();
    ASSERT_TRUE(frmPartGrid);
    EXPECT_TRUE(HasHelpPage(*frmPartGrid));
    // The grid stands on the company's own partner from the start.
    EXPECT_FALSE(frmPartGrid->Record().Partner_Nev.isEmpty());
    TModalScript script;
    script.Expect("frmPart", [](QWidget &dialog) {
        EXPECT_TRUE(HasHelpPage(dialog));
        auto *name = dialog.findChild<QLineEdit *>("edPartNev");
        EXPECT_EQ(dialog.focusWidget(), name);
        // Return on the name moves the focus on to the site country; Escape then closes the
        // dialog.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit *>("edTelepOrszag"));
        QTest::keyClick(dialog.findChild<QLineEdit *>("edTelepOrszag"), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Answers yes to the question asked before the used partner is modified; the question is
    // message 141.
    messages.QueueAnswers({true});
    frmPartGrid->EditClicked(0);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({141}));
}

TEST_F(MenuWindowsTest, CompanyDataAndGeneralParametersFromTheMenu)
{
    Item("Cgadat1")->trigger();
    ASSERT_TRUE(frmCegAdatGrid);
    EXPECT_TRUE(HasHelpPage(*frmCegAdatGrid));
    {
        // Scoped so this script ends before the next one is set up.
        TModalScript script;
        script.Expect("frmCegAdat", [](QWidget &dialog) {
            EXPECT_TRUE(HasHelpPage(dialog));
            QTest::keyClick(dialog.findChild<QLineEdit *>("edCegNev"), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        frmCegAdatGrid->ModifyCompany();
    }
    // Another window is open: the parameters are only shown.
    TModalScript script;
    script.Expect("frmAltPar", [](QWidget &dialog) {
        EXPECT_TRUE(HasHelpPage(dialog));
        static_cast<QDialog &>(dialog).reject();
    });
    Item("Altalanosparamterek1")->trigger();
    // Either no message or only 93, while another window is open.
    EXPECT_TRUE(messages.Entries().isEmpty() || messages.Numbers() == QList<quint16>({93}));
}

// "Bezár" of the window itself, not the frame's close button, leaves the client area empty.
TEST_F(MenuWindowsTest, BezarClosesTheFrameOfTheMasterDataWindow)
{
    const struct {
        const char *item;
        // Each lambda reads the global pointer when called, so after the window is destroyed it
        // returns null.
        std::function<QWidget *()> window;
    } cases[] = {
        {"Szmlatkr1", [] { return frmNFoToGrid.data(); }},
        {"Partnerek1", [] { return frmPartGrid.data(); }},
        {"FAszzalkok1", [] { return frmAfaGrid.data(); }},
        {"Munkaszm1", [] { return frmMunkszGrid.data(); }},
    };
    window->show();
    for (const auto &test : cases) {
        SCOPED_TRACE(test.item);
        Item(test.item)->trigger();
        QWidget *grid = test.window();
        ASSERT_TRUE(grid);
        // Only this window is open, so an empty list afterwards means its frame closed.
        ASSERT_EQ(window->MdiClient()->subWindowList().size(), 1);
        grid->findChild<QPushButton *>("bbtnBezar")->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->MdiClient()->subWindowList().isEmpty(); }));
        EXPECT_EQ(test.window(), nullptr);
    }
}

// Reaching a window by a change between the client area's windows shows what another user
// added meanwhile, as the program coming to the front does.
TEST_F(MenuWindowsTest, AWindowReachedInTheClientAreaShowsWhatOthersAdded)
{
    window->show();
    Item("Partnerek1")->trigger();
    ASSERT_TRUE(frmPartGrid);
    auto *partnerFrame = qobject_cast<QMdiSubWindow *>(frmPartGrid->parentWidget());
    // Opening a second window makes the partner frame inactive.
    Item("FAszzalkok1")->trigger();
    ASSERT_NE(window->MdiClient()->activeSubWindow(), partnerFrame);
    const QAbstractItemModel *shown = frmPartGrid->Grid()->model();
    const int rowsBefore = shown->rowCount();

    // A second database object on the same data directory writes a partner, as another user would.
    TDorvinDB other(window->DorvinDB->DataDir);
    TTable partners;
    ASSERT_TRUE(other.OpenPartnerTable(partners));
    TPartner added;
    added.Partner_Nev = QStringLiteral("Másik Kft.");
    ASSERT_EQ(other.WritePartner(partners, added, true), 0);
    other.ClosePartnerTable(partners);

    // Activating the partner frame again is what re-reads the table, giving one more row.
    window->MdiClient()->setActiveSubWindow(partnerFrame);
    EXPECT_EQ(shown->rowCount(), rowsBefore + 1);
}

} // namespace
