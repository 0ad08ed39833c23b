/*
 * Tests the report preview window Tqrprew: its toolbar of eight tooltip-hinted actions, the limits
 * on zoom and paging, printing through a replaceable print route, and exit, which frees the window
 * and clears the global qrprew. PreparedPages builds a small report and returns its prepared
 * pages, which the fixture loads into a fresh, shown window for each test. Click drives the window
 * by finding an action by its tooltip and triggering it. ShowPreview is checked separately, from a
 * timer that runs inside its modal loop.
 */
#include "output/windows/qrprew.h"
#include "platform/report/qrpreview.h"
#include "platform/report/quickrep.h"

#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Each summary band forces a new page, so count bands give count pages; 3 gives the three pages
// that the print test expects.
TQRPrinter PreparedPages(int count)
{
    TQuickRep report;
    report.AddPageHeader("PH", 10)->AddLabel(0, 0, QStringLiteral("Adatrögzítési statisztika"));
    report.AddPageFooter("PF", 10)->AddSysData(0, 0, TQRSysDataType::qrsPageNumber);
    for (int page = 0; page < count; ++page)
        report.AddSummary(QStringLiteral("S%1").arg(page), 10)->ForceNewPage = true;
    report.Prepare();
    return report.QRPrinter();
}

// Only the first action whose tooltip matches is triggered; an unknown hint is recorded as a test
// failure instead of being silently ignored.
void Click(QWidget *window, const QString &hint)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->toolTip() == hint) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no button " << hint.toStdString();
}

class QrprewTest : public ::testing::Test
{
protected:
    QrprewTest()
    {
        window = new Tqrprew;
        window->QRPreview1->SetQRPrinter(PreparedPages(3));
        window->show();
    }
    // If the window has already deleted itself, the QPointer is null and deleting a null pointer
    // does nothing.
    ~QrprewTest() override { delete window; }

    int Zoom() const { return window->QRPreview1->Zoom(); }
    int Page() const { return window->QRPreview1->PageNumber(); }

    // A QPointer becomes null when the window deletes itself, which the exit test relies on.
    QPointer<Tqrprew> window;
};

TEST_F(QrprewTest, AToolBarOfEightHintedButtonsOverThePreview)
{
    EXPECT_EQ(window->objectName(), "qrprew");
    EXPECT_EQ(window->windowTitle(), "Lista megtekintése");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    QStringList hints;
    for (QAction *action : window->findChild<QToolBar *>()->actions())
        hints << action->toolTip();
    EXPECT_EQ(hints, QStringList({"Kicsinyít", "Nagyít", "Első oldal", "Előző oldal", "Következő oldal",
                                  "Utolsó oldal", "Nyomtat", "Kilép"}));
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->frameGeometry(), QRect(screen.topLeft(), QSize(screen.width(), screen.height() - 30)));
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Zoom(), 100);
}

TEST_F(QrprewTest, ZoomStaysBetween50And250)
{
    QList<int> zooms;
    // Zoom moves in steps of 50 from 100: two zoom-outs stop at 50, five zoom-ins climb to 250 and
    // stop there.
    for (const char *hint : {"Kicsinyít", "Kicsinyít", "Nagyít", "Nagyít", "Nagyít", "Nagyít", "Nagyít"}) {
        Click(window, QString::fromUtf8(hint));
        zooms << Zoom();
    }
    EXPECT_EQ(zooms, QList<int>({50, 50, 100, 150, 200, 250, 250}));
}

TEST_F(QrprewTest, PagingStaysWithinThePreparedPages)
{
    QList<int> pages;
    // The window starts on page 1, so "previous" stays at 1, and "next" runs 2, 3 and then stays
    // at 3 of the three pages.
    for (const char *hint : {"Előző oldal", "Következő oldal", "Következő oldal", "Következő oldal",
                             "Első oldal", "Utolsó oldal"}) {
        Click(window, QString::fromUtf8(hint));
        pages << Page();
    }
    EXPECT_EQ(pages, QList<int>({1, 2, 3, 3, 1, 3}));
}

TEST_F(QrprewTest, PrintHandsThePreparedPagesToThePrinter)
{
    QList<int> printed;
    // The replaced route keeps the test off a real printer; Page(2) having page number 3 shows
    // that Page takes a zero-based index.
    window->SetPrintRoute([&](QWidget *parent, const TQRPrinter &pages) {
        EXPECT_EQ(parent, window.data());
        printed << pages.AvailablePages() << pages.Page(2).PageNumber;
    });
    Click(window, "Nyomtat");
    EXPECT_EQ(printed, QList<int>({3, 3}));
}

TEST_F(QrprewTest, ExitFreesTheWindowAndClearsTheReference)
{
    // The global is set so the test can see that exit clears it.
    qrprew = window;
    Click(window, "Kilép");
    EXPECT_TRUE(qrprew.isNull());
    EXPECT_FALSE(window->isVisible());
    // Processing deferred deletes frees the window that exit scheduled for deletion, so the
    // QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST(ShowPreviewTest, ShowsThePagesModallyInANewWindow)
{
    int shownPages = 0;
    // ShowPreview blocks until its window closes, so this callback checks the window from inside
    // the modal loop and ends it with the exit button.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(qrprew);
        EXPECT_TRUE(qrprew->isModal());
        shownPages = qrprew->QRPreview1->QRPrinter().AvailablePages();
        Click(qrprew, "Kilép");
    });
    ShowPreview(PreparedPages(2));
    EXPECT_EQ(shownPages, 2);
    EXPECT_TRUE(qrprew.isNull());
}

} // namespace
