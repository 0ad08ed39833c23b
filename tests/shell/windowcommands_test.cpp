/*
 * Tests the helpers that open windows from the main window's menu (OpenChildWindow,
 * OpenReportWindow, ShowModalWindow, CloseChildWindow) against fake windows whose answers come
 * from one shared TFakeState. Each test builds a shown TfrmMain with its ZKDB and Listak objects,
 * runs a command through one of the Run* wrappers, and checks what the client area shows, which
 * child is in front, how often the fake was created and opened, and which messages the recording
 * service caught. The global frmFake pointer is the slot handed to the helpers; a fake window
 * clears it itself when it closes, and deferred deletions are flushed before shown children are
 * counted.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "output/lists/listak.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "shell/windowcommands.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// What the fake windows were asked and answer.
struct TFakeState
{
    // Counts constructor calls, so a second command that reuses the open window leaves it at 1.
    int created = 0;
    // Counts OpenTables calls: a child window is opened again on every command, a report window
    // only when created.
    int openings = 0;
    // What OpenTables answers for both fakes; false makes the opening fail.
    bool opens = true;
    // What the fake dialog's PreviousYearClosed check answers.
    bool checkPasses = true;
    // Applied as the window's minimum size in the constructor; the scrolling test sets it larger
    // than the client area's view.
    QSize minimumSize{0, 0};
};

// A window of the client area as the menu opens it: one global, cleared when it closes.
class TFakeWindow : public QWidget
{
public:
    // WA_DeleteOnClose makes closing delete the window later through a deferred delete, which is
    // why the tests flush DeferredDelete events before looking at the client area again.
    explicit TFakeWindow(TFakeState &state)
        : m_state(state)
    {
        setObjectName("frmFake");
        setAttribute(Qt::WA_DeleteOnClose);
        setMinimumSize(m_state.minimumSize);
        ++m_state.created;
    }

    // Builds part of the window, as routines that add a check box per user do.
    bool OpenTables()
    {
        ++m_state.openings;
        // The label is made only on the first call, so repeated openings never add a second one;
        // the tests check that it becomes visible, although it is added after the window is shown.
        if (!built)
            built = new QLabel(this);
        return m_state.opens;
    }

    // The year list that OpenReportWindow fills through the YearList member pointer.
    QComboBox *cbxEv = new QComboBox(this);
    QLabel *built = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TFakeState &m_state;
};

// QPointer, so the slot also reads as null once the window is deleted.
QPointer<TFakeWindow> frmFake;

void TFakeWindow::closeEvent(QCloseEvent *event)
{
    // Cleared only when the slot still points at this window, so closing some other fake leaves it
    // alone.
    if (frmFake == this)
        frmFake = nullptr;
    QWidget::closeEvent(event);
}

// The dialog ShowModalWindow creates; it answers from the same TFakeState as the windows.
class TFakeDialog : public QDialog
{
public:
    explicit TFakeDialog(TFakeState &state)
        : m_state(state)
    {
        setObjectName("frmFakeDialog");
    }

    bool OpenTables() { return m_state.opens; }
    bool PreviousYearClosed() const { return m_state.checkPasses; }

private:
    TFakeState &m_state;
};

class WindowCommandsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Each test starts without the file Kini names.
        QFile::remove(Kini->FileName());
        window = new TfrmMain;
        window->OnFirstActivation = nullptr;
        window->ZKDB = std::make_unique<TZKDB>(dir);
        window->Listak = std::make_unique<TListak>(dir);
        // On the screen: a widget a routine adds to a window already shown stays hidden.
        window->show();
    }

    void TearDown() override
    {
        // Deletes the main window, then flushes deferred deletions so fakes closed with
        // WA_DeleteOnClose are gone before the fixture tears down.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BookFixture::TearDown();
    }

    // Returns null without constructing anything when ZKDB is reset, so state.created stays 0 in
    // that case.
    TFakeWindow *Create() { return window->ZKDB ? new TFakeWindow(state) : nullptr; }

    // Uses OpenFailed unless a test passes another failure message.
    void RunChildCommand(quint16 failureMessage = OpeningMessages::OpenFailed)
    {
        OpenChildWindow(*window, frmFake, {
            .Create = [this] { return Create(); },
            .Open = &TFakeWindow::OpenTables,
            .FailureMessage = failureMessage,
        });
    }

    // With ownRoutine false, Open stays unset and no OpenTables is run; closeOnFailure makes a
    // failed OpenTables close the report window.
    void RunReportCommand(TOpeningMessage failure, bool ownRoutine, bool closeOnFailure = false)
    {
        TReportWindow<TFakeWindow> how{
            .Create = [this] { return Create(); },
            .YearList = &TFakeWindow::cbxEv,
            .Failure = failure,
            .CloseOnFailure = closeOnFailure,
        };
        if (ownRoutine)
            how.Open = &TFakeWindow::OpenTables;
        OpenReportWindow(*window, frmFake, how);
    }

    void RunModalCommand()
    {
        ShowModalWindow<TFakeDialog>({
            .Create = [this] { return std::make_unique<TFakeDialog>(state); },
            .Open = &TFakeDialog::OpenTables,
            .Check = &TFakeDialog::PreviousYearClosed,
        });
    }

    // The child windows still on the screen once closed ones are gone.
    QList<QWidget *> ShownChildren() const
    {
        // Flushes deferred deletions first, so windows closed with WA_DeleteOnClose are no longer
        // in subWindowList.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget *> shown;
        for (QMdiSubWindow *child : window->MdiClient()->subWindowList()) {
            // Only frames visible within the client area count, so hidden frames are left out.
            if (child->isVisibleTo(window->MdiClient()))
                shown << child->widget();
        }
        return shown;
    }

    QWidget *FrontChild() const
    {
        const QMdiSubWindow *current = window->MdiClient()->currentSubWindow();
        // currentSubWindow is null when no child is current.
        return current ? current->widget() : nullptr;
    }

    RecordingMessageService messages;
    TFakeState state;
    QPointer<TfrmMain> window;
};

TEST_F(WindowCommandsTest, ChildWindowIsCreatedOnceAndEveryCommandOpensItAgainInFront)
{
    RunChildCommand();
    ASSERT_TRUE(frmFake);
    EXPECT_EQ(ShownChildren(), QList<QWidget *>{frmFake});
    EXPECT_EQ(FrontChild(), frmFake);
    EXPECT_TRUE(frmFake->built->isVisibleTo(frmFake));

    // Another child is made active, so the second command must bring frmFake back to the front
    // itself.
    QMdiSubWindow *other = window->MdiClient()->addSubWindow(new QWidget);
    other->show();
    window->MdiClient()->setActiveSubWindow(other);
    ASSERT_NE(FrontChild(), frmFake);
    RunChildCommand();

    EXPECT_EQ(state.created, 1);
    EXPECT_EQ(state.openings, 2);
    EXPECT_EQ(FrontChild(), frmFake);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// Along one direction: the window starts at the view's edge and the scroll bar, once it shows,
// reaches the window's far end. The bars take from the view what it shows.
void ExpectStartInViewAndEndReachable(int start, int length, const QScrollBar *bar,
                                      const std::function<int()> &shown)
{
    // The frame's left or top edge must sit at the view's edge, 0.
    EXPECT_EQ(start, 0);
    // Waits because the scroll bars show only after the layout events have run.
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
    EXPECT_EQ(bar->value(), bar->minimum());
    // The scroll range plus the visible part must cover the frame: a frame 1000 wide in a view 700
    // wide needs maximum minus minimum of at least 300.
    EXPECT_GE(bar->maximum() - bar->minimum() + shown(), length);
}

// A small main window never hides fields: the window starts with its first fields in view and
// the scroll bars reach the rest of it.
TEST_F(WindowCommandsTest, ChildWindowLargerThanTheClientAreaStartsInViewAndScrolls)
{
    // showNormal undoes a maximized state so that the resize takes effect.
    window->showNormal();
    window->resize(500, 400);
    // Waits because the window system applies the new size asynchronously.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->size() == QSize(500, 400); }));
    const QSize view = window->MdiClient()->viewport()->size();
    const struct {
        const char *name;
        QSize size;
    } cases[] = {
        {"wider", QSize(view.width() + 300, 100)},
        {"taller", QSize(100, view.height() + 300)},
        {"wider and taller", view + QSize(300, 300)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.minimumSize = c.size;
        RunChildCommand();
        ASSERT_TRUE(frmFake);
        // The helper puts the fake inside a QMdiSubWindow frame, which is its parent widget.
        auto *frame = qobject_cast<QMdiSubWindow *>(frmFake->parentWidget());
        const QWidget *area = window->MdiClient()->viewport();
        // Only a direction in which the frame is larger than the view is checked.
        if (frame->width() > area->width())
            ExpectStartInViewAndEndReachable(frame->x(), frame->width(), window->MdiClient()->horizontalScrollBar(),
                                             [area] { return area->width(); });
        if (frame->height() > area->height())
            ExpectStartInViewAndEndReachable(frame->y(), frame->height(), window->MdiClient()->verticalScrollBar(),
                                             [area] { return area->height(); });
        // Closes and flushes, so the next case creates a new window with its own minimum size.
        CloseChildWindow(*frmFake);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowCommandsTest, ChildWindowWhoseOpeningFailsIsClosedWithItsMessage)
{
    const struct {
        const char *window;
        quint16 message;
        const char *text;
    } cases[] = {
        {"master data", OpeningMessages::OpenFailed, "Sikertelen állomány megnyitás!"},
        {"journal entry", OpeningMessages::EntryTablesFailed,
         "Sikertelen állomány megnyítás. Az állomány vagy folgalt vagy sérült!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        messages.Clear();
        state.opens = false;
        RunChildCommand(c.message);
        EXPECT_TRUE(frmFake.isNull());
        EXPECT_TRUE(ShownChildren().isEmpty());
        ASSERT_EQ(messages.Numbers(), QList<quint16>{c.message});
        EXPECT_EQ(messages.Entries().at(0).text, c.text);
        EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);

        // An open window whose tables are gone meanwhile closes too.
        state.opens = true;
        // The first command succeeds; the next one, with the tables failing, must close the window
        // that is already open.
        RunChildCommand(c.message);
        ASSERT_TRUE(frmFake);
        state.opens = false;
        RunChildCommand(c.message);
        EXPECT_TRUE(frmFake.isNull());
        EXPECT_TRUE(ShownChildren().isEmpty());
    }
}

TEST_F(WindowCommandsTest, WithoutTheCompanysObjectsNothingOpens)
{
    // Without ZKDB neither a child nor a report command creates a window or shows a message.
    window->ZKDB.reset();
    RunChildCommand();
    RunReportCommand({OpeningMessages::ListCannotRun}, true);
    EXPECT_EQ(state.created, 0);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(WindowCommandsTest, ReportWindowOpensWithTheYearsAndIsNotTouchedWhileOpen)
{
    RunReportCommand({}, true);
    ASSERT_TRUE(frmFake);
    // The fixture's book gives one year, shown as the current text.
    EXPECT_EQ(frmFake->cbxEv->count(), 1);
    EXPECT_EQ(frmFake->cbxEv->currentText(), QString::number(Year));
    EXPECT_EQ(FrontChild(), frmFake);
    EXPECT_TRUE(frmFake->built->isVisibleTo(frmFake));

    QMdiSubWindow *other = window->MdiClient()->addSubWindow(new QWidget);
    other->show();
    window->MdiClient()->setActiveSubWindow(other);
    // A second report command while the window is open creates nothing, runs no OpenTables and
    // leaves the other child in front.
    RunReportCommand({}, true);

    EXPECT_EQ(state.created, 1);
    EXPECT_EQ(state.openings, 1);
    EXPECT_EQ(FrontChild(), other->widget());
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// A failed list stays open with what it could show; whether it says so is the list's own.
TEST_F(WindowCommandsTest, ReportWindowThatCannotRunStaysOpenWithItsMessage)
{
    // An empty temporary directory gives a TListak with no years.
    QTemporaryDir noYears;
    const struct {
        const char *what;
        bool yearsPosted;
        bool opens;
        TOpeningMessage failure;
        QList<quint16> messages;
    } cases[] = {
        {"own routine fails", true, false, {OpeningMessages::ListCannotRun}, {41}},
        {"no year, message", false, true, {OpeningMessages::ListCannotRun}, {41}},
        {"no year, plain message", false, true,
         {OpeningMessages::ListCannotRun, TMessageIcon::None}, {41}},
        {"no year, silent", false, true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        // Listak is replaced per case, from the fixture's directory or the empty one.
        window->Listak = std::make_unique<TListak>(c.yearsPosted ? dir : noYears.path());
        state.opens = c.opens;
        RunReportCommand(c.failure, true);
        ASSERT_TRUE(frmFake);
        EXPECT_EQ(ShownChildren(), QList<QWidget *>{frmFake});
        EXPECT_EQ(frmFake->cbxEv->count(), c.yearsPosted ? 1 : 0);
        EXPECT_EQ(messages.Numbers(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(messages.Entries().at(0).text, "A lista nem futtatható!");
            // The recorded icon is the failure's own Icon, None in the plain-message case.
            EXPECT_EQ(messages.Entries().at(0).icon, c.failure.Icon);
        }
        // Closed so that the next case creates a fresh window.
        CloseChildWindow(*frmFake);
    }
}

// A list that cannot work without its own tables closes and says so; opened, it stays.
TEST_F(WindowCommandsTest, ReportWindowThatNeedsItsTablesClosesWhenTheyFail)
{
    state.opens = false;
    RunReportCommand({OpeningMessages::ListCannotRun}, true, true);
    // CloseOnFailure closes through a deferred delete, so it is flushed before checking the slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmFake.isNull());
    EXPECT_TRUE(ShownChildren().isEmpty());
    EXPECT_EQ(messages.Numbers(), QList<quint16>({41}));

    messages.Clear();
    state.opens = true;
    RunReportCommand({OpeningMessages::ListCannotRun}, true, true);
    ASSERT_TRUE(frmFake);
    EXPECT_EQ(ShownChildren(), QList<QWidget *>{frmFake});
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(WindowCommandsTest, ModalWindowNeedsItsTablesAndThenItsCheck)
{
    const struct {
        const char *what;
        bool opens;
        bool checkPasses;
        QList<quint16> messages;
    } cases[] = {
        {"tables cannot be opened", false, true, {81}},
        {"previous year not closed", true, false, {173}},
        {"ready", true, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        state.opens = c.opens;
        state.checkPasses = c.checkPasses;
        TModalScript script;
        // Only the ready case expects the dialog to be shown, and the script rejects it; a failed
        // table opening or check shows none.
        if (c.messages.isEmpty())
            script.Expect("frmFakeDialog", Reject);
        RunModalCommand();
        EXPECT_EQ(messages.Numbers(), c.messages);
    }
    // The last case recorded nothing, and the list was cleared before it.
    EXPECT_EQ(messages.Entries().size(), 0);
    state.checkPasses = false;
    // Run once more with the check failing, to compare the recorded message's text.
    RunModalCommand();
    EXPECT_EQ(messages.Entries().at(0).text, "Az előző év zárása még nem történt meg!");
}

} // namespace
