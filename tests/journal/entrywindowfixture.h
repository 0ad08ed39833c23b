/*
 * Shows the journal main window for the test company and opens entry windows through its menu
 * actions, as a user would. SetUp deletes the Kini file before showing the window, and TearDown
 * closes any of three entry windows still held, releases the main window, then flushes deferred
 * deletes before clearing CegNyitva.
 */
#pragma once

#include "journalfixture.h"
#include "journalmainwindow.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "journal/archive/frmdelidegadat.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/posting/frmpbegyenldialog.h"
#include "journal/journalcommands.h"
#include "shell/frame/helpwindow.h"
#include "shell/mainwindow.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The entry windows as the menu opens them for the open company.
class EntryWindowTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // Removing the file first keeps settings stored by an earlier test from carrying over.
        QFile::remove(Kini->FileName());
        main = ShowJournalMainWindow(dir);
    }
    void TearDown() override
    {
        for (QPointer<TfrmNRogzito> *window : {&frmNRogzito, &frmNRogzitoKarb, &frmNRogzitoNyito}) {
            if (*window)
                (*window)->close();
        }
        main.reset();
        // Flushed after the main window is released, so the closed windows are destroyed before
        // the base teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        JournalFixture::TearDown();
    }

    // Returns the global the menu action fills, which stays null if the item is missing or leaves
    // it unset.
    TfrmNRogzito *Open(const char *item, QPointer<TfrmNRogzito> &global)
    {
        QAction *action = main->MenuItem(QLatin1String(item));
        EXPECT_TRUE(action && action->isEnabled()) << item;
        if (action)
            action->trigger();
        return global;
    }

    static QStringList VisibleTabs(const TfrmNRogzito &window)
    {
        QStringList tabs;
        for (int i = 0; i < window.pgCRogzit->count(); ++i) {
            if (window.pgCRogzit->isTabVisible(i))
                tabs << window.pgCRogzit->tabText(i);
        }
        return tabs;
    }

    static void ChooseDrawer(QComboBox *box, int drawer)
    {
        // Drawers count from 1 and indexes from 0, so drawer 2 selects index 1; activated is
        // emitted by hand because setCurrentIndex does not emit it.
        box->setCurrentIndex(drawer - 1);
        emit box->activated(drawer - 1);
    }

    static int GridRows(const TfrmNRogzito &window) { return window.dbgridSeged->model()->rowCount(); }

    std::unique_ptr<TfrmMain> main;
};
