/*
 * Tests the program-wide KozosWinTools object, which passes progress, status-bar texts, toolbar
 * buttons, menu states and the tables menu on to a main-window view. The fixture creates the
 * program context and attaches a RecordingMainWindowView. Assertions compare against the call
 * strings and the menu and table snapshots that the view records. The context tests call
 * InitProgramContext without SetView, to check that every call is harmless with no view attached.
 * Param supplies rights, year and table names, so each test sets it before calling the method
 * under test.
 */
#include "support/fixtures/enginetestutil.h"
#include "support/recorders/recordingmainwindowview.h"

#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"

#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/table.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

class KozosWinToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        // SetView must come after InitProgramContext, because KozosWinTools exists only while the
        // context lives; the first test expects it to be null after finalizing.
        KozosWinTools->SetView(&m_view);
    }
    void TearDown() override { FinalizeProgramContext(); }

    // Grants every right and sets the year. prevYearExists decides whether Szmvitelizrs1 can be
    // enabled; OpenCompanySetsMenusFromRightsAndYear passes false and expects it disabled.
    void GrantAll(int year, bool prevYearExists)
    {
        Param->Rights.Fill(true);
        Param->Ev = year;
        Param->PrevYearExists = prevYearExists;
    }

    // A fixture member, so it outlives every KozosWinTools call in a test. The recorder keeps its
    // calls in order until ClearCalls.
    RecordingMainWindowView m_view;
};

TEST(KozosWinToolsContextTest, LivesWithTheProgramContext)
{
    InitProgramContext();
    EXPECT_NE(KozosWinTools, nullptr);
    FinalizeProgramContext();
    EXPECT_EQ(KozosWinTools, nullptr);
}

TEST(KozosWinToolsContextTest, DoesNothingWithoutAWindow)
{
    InitProgramContext();
    // Slot 3 is the one that renaming menu item 2 would change (see
    // RenameChangesOneItemAndOneSlot). Setting it first lets the final check show that, with no
    // window, Param is left untouched.
    Param->TableNames[3] = "Régi";
    KozosWinTools->StartProgress(0, 10);
    KozosWinTools->StepProgress(1);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText("Indexelés");
    KozosWinTools->EnableToolBar(true);
    KozosWinTools->EnableMenus(true);
    KozosWinTools->BuildTablesMenu();
    KozosWinTools->RenameTablesMenuItem(2, "Új");
    EXPECT_EQ(Param->TableNames[3], "Régi");
    FinalizeProgramContext();
}

TEST_F(KozosWinToolsTest, ProgressAndStatusReachTheWindow)
{
    KozosWinTools->StartProgress(5, 40);
    KozosWinTools->StepProgress(3);
    KozosWinTools->HideProgress();
    KozosWinTools->SetCompanyText("Alfa Kft.");
    KozosWinTools->SetUserYearText("Tulajdonos Év: 2024");
    KozosWinTools->SetActivityText("Indexelés");
    // The status panel indices are 0 for the company, 1 for the user and year, and 2 for the
    // activity text.
    EXPECT_EQ(m_view.Calls(), QStringList({"progress 5..40", "step 3", "hide progress",
                                           "status 0 Alfa Kft.", "status 1 Tulajdonos Év: 2024",
                                           "status 2 Indexelés"}));
}

TEST_F(KozosWinToolsTest, ToolBarFollowsCompanyAndCompanyDialog)
{
    struct Case { bool open; bool dialogShowing; bool companyButton; };
    // The company button is enabled only when no company is open and the company dialog is not
    // showing. The clipboard buttons follow only the open flag. For example, {false, true} expects
    // spbtnCegnyit 0 and all three clipboard buttons 0.
    for (const Case &c : {Case{false, false, true}, Case{false, true, false},
                          Case{true, false, false}, Case{true, true, false}}) {
        m_view.ClearCalls();
        // EnableToolBar reads the global CegnyitasAktiv, so each case sets it before the call.
        CegnyitasAktiv = c.dialogShowing;
        KozosWinTools->EnableToolBar(c.open);
        const QString clip = QString::number(int(c.open));
        EXPECT_EQ(m_view.Calls(),
                  QStringList({QStringLiteral("button spbtnCegnyit %1").arg(int(c.companyButton)),
                               "button CutBtn " + clip, "button CopyBtn " + clip,
                               "button PasteBtn " + clip}))
            << c.open << c.dialogShowing;
    }
}

TEST_F(KozosWinToolsTest, OpenCompanySetsMenusFromRightsAndYear)
{
    GrantAll(2024, false);
    KozosWinTools->EnableMenus(true);
    EXPECT_TRUE(m_view.Menu("GrafKimutItem").visible);
    EXPECT_TRUE(m_view.Menu("GrafKimutItem").enabled);
    EXPECT_TRUE(m_view.Menu("MenuItem22").visible);
    EXPECT_TRUE(m_view.Menu("MenuItem21").enabled);
    EXPECT_FALSE(m_view.Menu("Szmvitelizrs1").enabled);
    EXPECT_FALSE(m_view.Menu("MenuItem3").enabled);
}

TEST_F(KozosWinToolsTest, ClosingHidesCompanyMenusAndLeavesTheirItems)
{
    // First opens the company with no rights, so MenuItem17 ends up disabled. The later close must
    // leave it that way.
    Param->Rights.Fill(false);
    Param->Ev = 2024;
    KozosWinTools->EnableMenus(true);
    ASSERT_FALSE(m_view.Menu("MenuItem17").enabled);

    GrantAll(2024, true);
    m_view.ClearCalls();
    // Closing hides the company menus. Entries under a hidden menu get no enabled call at all, so
    // MenuItem17 and Indexels1 keep their disabled state even though every right is now granted.
    KozosWinTools->EnableMenus(false);
    EXPECT_FALSE(m_view.Menu("MenuItem10").visible);
    EXPECT_FALSE(m_view.Menu("MenuItem17").enabled);
    EXPECT_FALSE(m_view.Menu("Indexels1").enabled);
    EXPECT_FALSE(m_view.Menu("MenuItem22").visible);
    // With the company closed, MenuItem3 is enabled, and MenuItem2, which is enabled whenever a
    // company is open, is disabled.
    EXPECT_TRUE(m_view.Menu("MenuItem3").enabled);
    EXPECT_FALSE(m_view.Menu("MenuItem2").enabled);
    for (const QString &call : m_view.Calls())
        EXPECT_FALSE(call.startsWith("enabled MenuItem17") || call.startsWith("enabled Indexels1"))
            << call.toStdString();
}

TEST_F(KozosWinToolsTest, MenuHiddenByTheWindowKeepsItsItems)
{
    // Pre-sets FileMenu's state in the view. Its entries MenuItem3 and Mentsvisszatlts1 then stay
    // enabled, although opening a company would otherwise disable them.
    m_view.SetMenu("FileMenu", {true, false});
    KozosWinTools->EnableMenus(true);
    EXPECT_TRUE(m_view.Menu("MenuItem3").enabled);
    EXPECT_TRUE(m_view.Menu("Mentsvisszatlts1").enabled);
    EXPECT_FALSE(m_view.Menu("Szmvitelizrs1").enabled);
}

TEST_F(KozosWinToolsTest, TablesMenuHasAnItemPerUsedSlot)
{
    // A slot is unused when its name, trimmed, is "##". So slot 5 gets no item, slot 7 keeps its
    // spaces in the item text, and the empty name in slot 19 still gets an item.
    Param->TableNames.Fill("##");
    Param->TableNames[3] = "Harmadik";
    Param->TableNames[5] = " ## ";
    Param->TableNames[7] = " Bérek ";
    Param->TableNames[19] = "";
    KozosWinTools->BuildTablesMenu();
    const QList<QPair<int, QString>> expected = {{3, "Harmadik"}, {7, " Bérek "}, {19, ""}};
    EXPECT_EQ(m_view.TablesMenu(), expected);
}

TEST_F(KozosWinToolsTest, RenameChangesOneItemAndOneSlot)
{
    Param->TableNames.Fill("##");
    Param->TableNames[3] = "Harmadik";
    Param->TableNames[4] = "Negyedik";
    KozosWinTools->BuildTablesMenu();
    // The index is the slot number minus one: index 2 renames slot 3, both its menu item and
    // Param->TableNames[3], and leaves the neighbouring slots alone.
    KozosWinTools->RenameTablesMenuItem(2, "Új név");
    const QList<QPair<int, QString>> expected = {{3, "Új név"}, {4, "Negyedik"}};
    EXPECT_EQ(m_view.TablesMenu(), expected);
    EXPECT_EQ(Param->TableNames[3], "Új név");
    EXPECT_EQ(Param->TableNames[2], "##");
    EXPECT_EQ(Param->TableNames[4], "Negyedik");
}

TEST_F(KozosWinToolsTest, RenameOutsideTheSlotsIsIgnored)
{
    Param->TableNames.Fill("Tábla");
    KozosWinTools->BuildTablesMenu();
    const QList<QPair<int, QString>> before = m_view.TablesMenu();
    // -1 and 19 would map to slots 0 and 20, outside 1..19, so neither the menu nor any name
    // changes.
    KozosWinTools->RenameTablesMenuItem(-1, "Új");
    KozosWinTools->RenameTablesMenuItem(19, "Új");
    EXPECT_EQ(m_view.TablesMenu(), before);
    for (int table = 1; table <= 19; ++table)
        EXPECT_EQ(Param->TableNames[table], "Tábla");
}

} // namespace

// A write that waits for another user's read says so in the activity panel, under the
// hourglass, and runs nothing of the program meanwhile: a queued call and a timer wait until
// the write is done. The other user's read ends on a thread of its own; then the panel's text
// comes back.
TEST_F(KozosWinToolsTest, AWaitForAnotherUsersReadShowsTheNoticeAndRunsNothingOfTheProgram)
{
    TableDir dir;
    // Table TA is stored as TA.db in the directory, and the reader thread opens that file directly
    // with its own SQLite connection.
    dir.Create(QStringLiteral("TA"), {QStringLiteral("N:I")}, QStringLiteral("N"));
    TTable table;
    table.SetDatabaseName(dir.Path());
    table.SetTableName(QStringLiteral("TA"));
    table.Open();
    std::promise<void> reading;
    // The reader keeps a read transaction open for about 900 ms, so the write below must wait for
    // it. The promise is fulfilled once the read has run.
    std::thread reader([path = (dir.Path() + QStringLiteral("TA.db")).toUtf8(), &reading] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM data", nullptr, nullptr, nullptr);
        reading.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    // Waiting here makes sure the read transaction is open before the write starts; otherwise the
    // write could finish without ever waiting.
    reading.get_future().wait();
    // Setting this text before clearing the calls lets the expected list show the notice replacing
    // it and this text coming back afterwards.
    KozosWinTools->SetActivityText(QStringLiteral("Könyvelés"));
    m_view.ClearCalls();
    bool queuedCallRan = false;
    // The lambda runs only when the event loop processes events, so it must stay unrun for the
    // whole wait.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    bool timerFired = false;
    QTimer timer;
    // A 1 ms timer would certainly fire during a 900 ms wait if the wait processed events.
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { timerFired = true; });
    timer.start();
    table.Append();
    table.FieldByName(QStringLiteral("N"))->SetAsInteger(1);
    // Post blocks until the reader commits. Meanwhile the view gets the wait cursor and the
    // waiting notice, and afterwards the cursor is reset and the activity text restored.
    table.Post();
    reader.join();
    EXPECT_FALSE(queuedCallRan);
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(m_view.Calls(),
              QStringList({"wait cursor 1", "status 2 Várakozás: más listáz…", "wait cursor 0", "status 2 Könyvelés"}));
    EXPECT_EQ(table.RecordCount(), 1);
    // Processing events now runs the queued call, which shows it was held back and not dropped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(queuedCallRan) << "what came meanwhile runs after the wait";
}
