/*
 * Drives the main window's graph menu item over the fixture's company. SetUp points the company at
 * the test directory, gives the window fresh databases and the tables commands, marks the company
 * open, grants all rights and enables the menus, so the item is active. Each test triggers the
 * item, flushes deferred deletes and checks that the frmGrafika global is cleared and which
 * messages were recorded. TModalScript takes the modal window when it appears, so the trigger
 * returns instead of blocking.
 */
#include "graphfixture.h"

#include "support/dialogs/modalscript.h"

#include "tables/graphs/frmgrafika.h"
#include "tables/tablescommands.h"

#include "database/company/dorvindb.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

namespace {

// "&Grafikus kimutatások" of the main window over the open company's year.
class GraphMenuTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        AktCeg->DataDir = dir;
        main = std::make_unique<TfrmMain>();
        // Cleared so that show() below runs no first-activation callback.
        main->OnFirstActivation = nullptr;
        main->ZKDB = std::make_unique<TZKDB>(dir);
        main->DorvinDB = std::make_unique<TDorvinDB>(dir);
        RegisterTablesCommands(*main);
        CegNyitva = true;
        // All rights on, so EnableMenus leaves the graph item enabled.
        Param->Rights.Fill(true);
        KozosWinTools->EnableMenus(true);
        main->show();
    }

    void TearDown() override
    {
        // The window goes before the deferred-delete flush and before CegNyitva is reset, so
        // objects it scheduled with deleteLater are gone before the base fixture tears down its
        // directory.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        GraphFixture::TearDown();
    }

    std::unique_ptr<TfrmMain> main;
};

} // namespace

TEST_F(GraphMenuTest, TheMenuItemOpensTheGraphWindowModally)
{
    QAction *item = main->MenuItem(QStringLiteral("GrafKimutItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    TModalScript script;
    script.Expect(QStringLiteral("frmGrafika"), [](QWidget &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Grafikus kimutatások"));
        // Closing through the window's own close button is what lets trigger() below return.
        static_cast<TfrmGrafika &>(window).bbtnBezar->click();
    });
    item->trigger();
    // Flushing deferred deletes here is what lets the next line see frmGrafika cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmGrafika);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(GraphMenuTest, AGraphTableThatCannotBeOpenedClosesTheWindowWith81)
{
    // Without greszlet.db a graph table cannot be opened, so the window must close after showing
    // exactly message 81.
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/greszlet.db")));
    main->MenuItem(QStringLiteral("GrafKimutItem"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({81}));
    EXPECT_FALSE(frmGrafika);
}
