/*
 * Tests the help window and its compiled-in pages through the free functions the header exposes.
 * Context numbers map to page URLs, with the contents page as the fallback; the ShowHelp calls
 * open or reuse one global window; CloseHelp clears that global. The helpers read each page
 * straight from the resource tree under :/help/, parse it with QTextDocument and collect its
 * anchor targets, so the link tests check the page files rather than the window. The fixture
 * flushes deferred deletes after closing the window, so no window carries over from one test to
 * the next.
 */
#include "shell/frame/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Resource directory listed by HelpFiles; PageUrl and ResourcePath use the matching qrc:/help/ and
// :/help/ forms of the same tree.
const QString HelpDir = QStringLiteral(":/help/");

// Builds the URL the window reports for a page, e.g. "341.html" gives qrc:/help/341.html, so it
// compares directly with CurrentPage and HelpContextUrl.
QUrl PageUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/help/") + fileName);
}

// Turns a qrc URL back into a Qt resource path by prefixing its path with a colon:
// qrc:/help/341.html gives :/help/341.html.
QString ResourcePath(const QUrl &url)
{
    return QLatin1Char(':') + url.path();
}

// Returns an empty string when the resource cannot be opened, so a missing page parses to an empty
// document with no links and no title; pages are decoded as UTF-8.
QString ReadPage(const QUrl &url)
{
    QFile file(ResourcePath(url));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The link targets of a page, resolved against the page, without fragments.
QList<QUrl> LinksOf(const QUrl &page)
{
    QTextDocument document;
    document.setHtml(ReadPage(page));
    QList<QUrl> links;
    // Walks every fragment of every block; a fragment is a run with one char format, so an anchor
    // is collected once for each fragment it spans.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // A relative href such as "342.html#x" resolves against the page to
            // qrc:/help/342.html; dropping the fragment lets a link to a section compare equal to
            // the page's own URL.
            if (!href.isEmpty())
                links.append(page.resolved(QUrl(href)).adjusted(QUrl::RemoveFragment));
        }
    }
    return links;
}

QSet<QString> HelpFiles()
{
    const QStringList names = QDir(HelpDir).entryList(QDir::Files);
    // A set, so the reached pages can be compared without regard to order.
    return QSet<QString>(names.begin(), names.end());
}

QTextBrowser *HelpBrowser()
{
    // HelpWindow is a guarded global that is null while no window is open; the browser is found by
    // type among the window's children.
    return HelpWindow ? HelpWindow->findChild<QTextBrowser *>() : nullptr;
}

void PressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only a key press is delivered, synchronously through sendEvent, with no matching release.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

class HelpWindowTest : public ::testing::Test
{
protected:
    // Asking for a page registers the compiled-in pages.
    void SetUp() override { HelpContentsUrl(); }
    void TearDown() override
    {
        // Processing deferred deletes makes the closed window actually go away before the next
        // test looks at HelpWindow.
        CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(HelpWindowTest, ContextPagesAndTheContentsFallback)
{
    // Known positive contexts map to their own page; zero, a negative number and an unknown number
    // all fall back to contents.html.
    const struct
    {
        int context;
        QString page;
    } cases[] = {
        {341, QStringLiteral("341.html")},
        {342, QStringLiteral("342.html")},
        {112, QStringLiteral("112.html")},
        {557, QStringLiteral("557.html")},
        {0, QStringLiteral("contents.html")},
        {-341, QStringLiteral("contents.html")},
        {999, QStringLiteral("contents.html")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpContextUrl(c.context), PageUrl(c.page)) << c.context;
}

TEST_F(HelpWindowTest, KnownContextOpensItsPageInTheHelpWindow)
{
    ShowHelpContext(341);
    ASSERT_FALSE(HelpWindow.isNull());
    EXPECT_TRUE(HelpWindow->isVisible());
    EXPECT_EQ(HelpWindow->windowTitle(), QStringLiteral("Súgó"));
    EXPECT_EQ(HelpWindow->CurrentPage(), PageUrl(QStringLiteral("341.html")));
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_TRUE(HelpBrowser()->toPlainText().contains(QStringLiteral("Könyvelés")));
}

TEST_F(HelpWindowTest, UnknownContextAndContextZeroShowTheContentsInTheSameWindow)
{
    ShowHelpContext(0);
    // A guarded pointer to the first window lets the later checks prove that further requests
    // reuse that window instead of opening a new one.
    QPointer<THelpWindow> first = HelpWindow;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->CurrentPage(), HelpContentsUrl());

    ShowHelpContext(356);
    ShowHelpContext(4242);
    EXPECT_EQ(HelpWindow.data(), first.data());
    EXPECT_EQ(first->CurrentPage(), HelpContentsUrl());

    ShowHelpIndex();
    EXPECT_EQ(HelpWindow.data(), first.data());
    EXPECT_EQ(first->CurrentPage(), HelpIndexUrl());
}

TEST_F(HelpWindowTest, CloseHelpClearsTheGlobal)
{
    ShowHelpContents();
    QPointer<THelpWindow> window = HelpWindow;
    // CloseHelp nulls the global at once, but the widget itself is gone only after the posted
    // DeferredDelete is processed.
    CloseHelp();
    EXPECT_TRUE(HelpWindow.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // A second CloseHelp with no window open is expected to do nothing harmful.
    CloseHelp();
}

TEST_F(HelpWindowTest, EscapeClosesTheWindowWhereverTheFocusIs)
{
    // Escape is tried once with the text browser focused and once with a push button focused, each
    // time in a freshly opened window.
    const char *focused[] = {"HelpBrowser", "btnTartalom"};
    for (const char *name : focused) {
        SCOPED_TRACE(name);
        ShowHelpContext(341);
        QPointer<THelpWindow> window = HelpWindow;
        ASSERT_FALSE(window.isNull());
        auto *widget = window->findChild<QWidget *>(name);
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_TRUE(HelpWindow.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(HelpWindowTest, TheWindowFollowsLinksAndGoesBack)
{
    ShowHelpContents();
    QTextBrowser *browser = HelpBrowser();
    ASSERT_NE(browser, nullptr);
    const QList<QUrl> links = LinksOf(HelpContentsUrl());
    ASSERT_FALSE(links.isEmpty());

    // Tab selects the first link, Return follows it.
    browser->setFocus();
    PressKey(browser, Qt::Key_Tab);
    PressKey(browser, Qt::Key_Return);
    EXPECT_EQ(HelpWindow->CurrentPage(), links.first());

    auto *backButton = HelpWindow->findChild<QPushButton *>(QStringLiteral("btnVissza"));
    ASSERT_NE(backButton, nullptr);
    // Following a link puts the contents page on the history, which is what enables the back
    // button.
    ASSERT_TRUE(backButton->isEnabled());
    backButton->click();
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContentsUrl());
}

TEST_F(HelpWindowTest, EveryPageIsReachableFromTheContentsAndNoLinkIsBroken)
{
    QSet<QString> reached;
    // Breadth-first walk from the contents page; pages are keyed by file name, so a page met again
    // is skipped and link cycles end.
    QList<QUrl> queue{HelpContentsUrl()};
    while (!queue.isEmpty()) {
        const QUrl page = queue.takeFirst();
        const QString name = page.fileName();
        if (reached.contains(name))
            continue;
        reached.insert(name);
        for (const QUrl &link : LinksOf(page)) {
            // A link outside the qrc scheme, or to a resource that does not exist, fails at once
            // and names both the linking page and the target.
            ASSERT_EQ(link.scheme(), QStringLiteral("qrc")) << name.toStdString() << " -> "
                                                            << link.toString().toStdString();
            ASSERT_TRUE(QFile::exists(ResourcePath(link)))
                << name.toStdString() << " -> " << link.toString().toStdString();
            queue.append(link);
        }
    }
    // Equality means every help file was reached and no reached page lies outside the directory
    // listing.
    EXPECT_EQ(reached, HelpFiles());
}

TEST_F(HelpWindowTest, ContentsAndIndexLinkEveryContextPage)
{
    const QSet<QString> files = HelpFiles();
    QSet<QString> contextPages;
    for (const QString &name : files)
        if (name != QStringLiteral("contents.html") && name != QStringLiteral("index.html"))
            contextPages.insert(name);
    // A lower bound keeps an empty or truncated resource directory from letting the loop below
    // pass with nothing to check.
    ASSERT_GE(contextPages.size(), 30);

    for (const QUrl &list : {HelpContentsUrl(), HelpIndexUrl()}) {
        QSet<QString> linked;
        for (const QUrl &link : LinksOf(list))
            linked.insert(link.fileName());
        for (const QString &page : contextPages)
            EXPECT_TRUE(linked.contains(page))
                << list.fileName().toStdString() << " misses " << page.toStdString();
    }
}

TEST_F(HelpWindowTest, EveryContextPageHasATitleAndWayBack)
{
    for (const QString &name : HelpFiles()) {
        const QUrl page = PageUrl(name);
        QTextDocument document;
        document.setHtml(ReadPage(page));
        // Every page, the contents included, needs a title; every other page must also link back
        // to the contents page.
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty())
            << name.toStdString();
        if (name == QStringLiteral("contents.html"))
            continue;
        EXPECT_TRUE(LinksOf(page).contains(HelpContentsUrl())) << name.toStdString();
    }
}

} // namespace
