/*
 * Tests the main window's statistics menu item and the program visit it writes to the statistics
 * table when it closes. The fixture builds a TfrmMain with its own TDorvinDB on the fixture
 * directory and enables the item by hand. StoredVisits reads the table back through the fixture's
 * db. Tests that need list services call Stat.StartSession before acting.
 */
#include "support/fixtures/statfixture.h"

#include "support/recorders/recordingmessageservice.h"

#include "database/context/programcontext.h"
#include "output/windows/frmstatbejablak.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The main window's part in the statistics: the menu item, and the program visit the company
// close stores.
class MainWindowStatTest : public StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        window = new TfrmMain;
        window->DorvinDB = std::make_unique<TDorvinDB>(dir);
        // The menu rules are not under test here.
        window->MenuItem(Item)->setEnabled(true);
    }

    void TearDown() override
    {
        // CegNyitva is global state, so it is cleared here; otherwise one test's open company
        // would carry into the next.
        CegNyitva = false;
        // A QPointer lets this work even if the window already deleted itself, since delete on a
        // null pointer does nothing.
        delete window.data();
        // Flushes deleteLater requests so closed windows are really gone before the fixture's own
        // teardown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StatFixture::TearDown();
    }

    // Walks the statistics table for Year from First to Eof and reads each row into a
    // TStatisztika. It closes the table before returning, so an empty list means no visit was
    // stored.
    QList<TStatisztika> StoredVisits()
    {
        QList<TStatisztika> visits;
        TTable sta;
        EXPECT_TRUE(db->OpenStatisztikaTable(sta, Year));
        for (sta.First(); !sta.Eof(); sta.Next()) {
            TStatisztika visit;
            db->ReadStatisztika(sta, visit);
            visits << visit;
        }
        db->CloseStatisztikaTable(sta);
        return visits;
    }

    // Component name of the statistics menu item, looked up through MenuItem in every test.
    static inline const QString Item = QStringLiteral("Adatrgztsistatisztika1");
    QPointer<TfrmMain> window;
    // Records each message shown during a test, so tests can check numbers, icons and texts
    // instead of seeing a box.
    RecordingMessageService messages;
};

TEST_F(MainWindowStatTest, TheMenuItemOpensOneSelectionWindowInTheClientArea)
{
    EXPECT_FALSE(window->Dispatch().IsWaiting(Item));
    window->Stat.StartSession(*window->DorvinDB, *listak);

    // Triggering twice checks that a second choice reuses the open window: still one child and one
    // user box.
    window->MenuItem(Item)->trigger();
    window->MenuItem(Item)->trigger();

    const QList<QMdiSubWindow *> children = window->MdiClient()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->widget(), frmStatBejAblak.data());
    EXPECT_EQ(frmStatBejAblak->UserBoxes.size(), 1);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // The exit button must destroy the form once deferred deletes run, which nulls frmStatBejAblak
    // and empties the client area.
    frmStatBejAblak->bbtnKilep->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmStatBejAblak.isNull());
    EXPECT_TRUE(window->MdiClient()->subWindowList().isEmpty());
}

TEST_F(MainWindowStatTest, WithoutTheCompanysListServicesTheListCannotRun)
{
    // No StartSession here, so the list services are missing: the item reports message 41 with no
    // icon and opens nothing.
    window->MenuItem(Item)->trigger();

    EXPECT_EQ(messages.Numbers(), QList<quint16>({41}));
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::None);
    EXPECT_TRUE(frmStatBejAblak.isNull());
}

TEST_F(MainWindowStatTest, ClosingTheWindowWithACompanyOpenStoresTheProgramVisit)
{
    // UserNo 1 shows up as the stored visit's Fkod, and Mkod stays 0.
    Param->UserNo = 1;
    window->Stat.StartSession(*window->DorvinDB, *listak);
    const TDateTime opened = window->Stat.Session.BE;
    // An open company is what makes closing store a visit; NoVisitIsStoredWithoutAnOpenCompany
    // below checks the case without one.
    CegNyitva = true;

    ASSERT_TRUE(window->close());

    const QList<TStatisztika> visits = StoredVisits();
    ASSERT_EQ(visits.size(), 1);
    EXPECT_EQ(visits[0].Fkod, 1);
    EXPECT_EQ(visits[0].Mkod, 0);
    // BE is a floating TDateTime, so it is compared within a tolerance. KI, taken at close, may
    // not be earlier than BE.
    EXPECT_NEAR(visits[0].BE, opened, 1e-6);
    EXPECT_GE(visits[0].KI, visits[0].BE);
}

TEST_F(MainWindowStatTest, NoVisitIsStoredWithoutAnOpenCompany)
{
    window->Stat.StartSession(*window->DorvinDB, *listak);

    ASSERT_TRUE(window->close());

    EXPECT_TRUE(StoredVisits().isEmpty());
}

} // namespace
