#include "journalfixture.h"
#include "journalmainwindow.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "database/context/messages.h"
#include "database/records/munkaszam.h"
#include "journal/posting/frmellossz.h"
#include "journal/posting/frmmunktet.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/archive/frmtorolnotes.h"
#include "journal/journalcommands.h"
#include "shell/mainwindow.h"
#include "platform/tableengine/lockwait.h"
#include "shell/frame/mdiclient.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include "support/windows/clickways.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The monthly window opened from the menu, posting drawer 1 with a check of the test's own.
class EntryWindowPostingTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        AddColumn(QStringLiteral("381"));
        AddColumn(QStringLiteral("911"), true);
        OpenEveryPeriod();
        Param->Bizonylat = 0;
        Param->EllenorzoErtek = 0;
        main = ShowJournalMainWindow(dir);
        main->Stat.Db = main->ZKDB.get();
    }
    void TearDown() override
    {
        if (frmNRogzito)
            frmNRogzito->close();
        RogzHiba::Close();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        JournalFixture::TearDown();
    }

    TfrmNRogzito *Open()
    {
        main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
        return frmNRogzito;
    }

    std::unique_ptr<TfrmMain> main;
};

TEST_F(EntryWindowPostingTest, PostingWaitsForTheRowCheckAndCountsThePostedEntriesAtClose)
{
    AddCashRow(1, QStringLiteral("03"));
    AddCashRow(1, QStringLiteral("04"));
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->bbtnKonyvel->isEnabled()) << "the window checks every row as storing does";
    window->SetPostingRowChecks({}, {});
    EXPECT_FALSE(window->bbtnKonyvel->isEnabled());
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
    EXPECT_TRUE(window->bbtnKonyvel->isEnabled());
    window->bbtnKonyvel->click();
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_EQ(window->PostedEntries(), 2);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->bbtnKonyvel->isEnabled());

    const QString visits = TZKDB::YearTableName(Year, QStringLiteral("STA"));
    window->close();
    TTable table;
    ASSERT_TRUE(db->OpenTable(visits, QString(), table));
    table.Last();
    EXPECT_EQ(table.FieldByName(QStringLiteral("SRec"))->AsInteger(), 2);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Mkod"))->AsInteger(), 1);
}

TEST_F(EntryWindowPostingTest, ARefusedRowShowsItsLinesInTheErrorWindow)
{
    AddCashRow(1, QStringLiteral("03"));
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{QStringLiteral("Hibás hónap")}; }, {});
    window->bbtnKonyvelClick();
    ASSERT_TRUE(frmRogzHiba);
    EXPECT_EQ(frmRogzHiba->windowTitle(), QStringLiteral("Rögzitési hibák"));
    EXPECT_EQ(frmRogzHiba->Lines(), QStringList{QStringLiteral("Hibás hónap")});
    EXPECT_EQ(RowCount(InputName(u'A')), 1);
}

// The user with the control-total option types a total and presses Enter, or Escape: only the
// right total lets the posting start.
TEST_F(EntryWindowPostingTest, OnlyTheRightControlTotalStartsThePosting)
{
    struct Case
    {
        const char *typed;
        Qt::Key key;
        QList<quint16> messages;
        int rowsLeft;
    } cases[] = {
        {"12700", Qt::Key_Return, {}, 0},
        {"12700,01", Qt::Key_Return, {120}, 1},
        {"12700", Qt::Key_Escape, {}, 1},
    };
    Param->EllenorzoErtek = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.key == Qt::Key_Escape ? "Escape" : "Enter");
        if (RowCount(InputName(u'A')) == 0)
            AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 12700);
        messages.Clear();
        TfrmNRogzito *window = Open();
        ASSERT_TRUE(window);
        window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
        double shown = -1;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TfrmEllOssz *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            shown = dialog->nedOssz->Value();
            QTest::keyClicks(dialog->nedEllOssz, QString::fromLatin1(c.typed));
            QTest::keyClick(dialog->nedEllOssz, c.key);
        });
        window->bbtnKonyvel->click();
        EXPECT_EQ(shown, 12700);
        EXPECT_FALSE(frmEllOssz);
        EXPECT_EQ(messages.Numbers(), c.messages);
        EXPECT_EQ(RowCount(InputName(u'A')), c.rowsLeft);
        EXPECT_EQ(window->PostedEntries(), 1 - c.rowsLeft);
        window->close();
    }
}

// With 381 in the cash-increasing list, an entry of 12 700 shows in "Péntár egy." before it is
// posted (pending), right after (posted) and after another user's posting as soon as the
// window is activated again; a deletion in the maintenance window takes it out again.
TEST_F(EntryWindowPostingTest, TheCashBalanceFollowsThePostedTurnovers)
{
    Param->AltPar.AP08 = QStringLiteral("381,");
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 12700);
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), 12700);
    window->bbtnKonyvel->click();
    ASSERT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), 12700);
    EXPECT_DOUBLE_EQ(window->BalanceValues().CashBase, 12700);
    EXPECT_DOUBLE_EQ(window->BalanceValues().CashPending, 0);

    main->MenuItem(QStringLiteral("Archvadatokkarbantartsa1"))->trigger();
    ASSERT_TRUE(frmNRogzitoKarb);
    SetTurnover(QStringLiteral("381"), 0, 1000);
    main->MdiClient()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), 13700) << "read again on activation";

    main->MdiClient()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frmNRogzitoKarb->parentWidget()));
    messages.QueueAnswers({true});
    QTimer::singleShot(0, [] {
        frmTorolNotes->Edit1->setText(QStringLiteral("Tévesen könyvelve"));
        frmTorolNotes->RendbenBtn->click();
    });
    frmNRogzitoKarb->btntorol2->click();
    EXPECT_EQ(messages.Entries().last().text, QStringLiteral("A törlés sikeres!"));
    EXPECT_DOUBLE_EQ(window->nedPE->Value(), 1000);
    frmNRogzitoKarb->close();
}

// Another user reads the archive while the window posts: the commit waits for the read. An
// activation of the window and a queued call that arrive meanwhile run after the wait, not
// inside it, so no refresh meets the waiting connection: no message, the entry is posted, and
// afterwards another process can lock every file of the company at once.
TEST_F(EntryWindowPostingTest, APostingThatWaitsForAnotherUsersReadRunsNothingOfTheWindowMeanwhile)
{
    AddCashRow(1, QStringLiteral("03"));
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    window->SetPostingRowChecks([](const TSorAdat &) { return QStringList{}; }, {});
    QProcess reader;
    reader.start(QStringLiteral(TABLEENGINE_PEER),
                 {QStringLiteral("read"), dir, TZKDB::YearTableName(Year, QStringLiteral("ARC")), QStringLiteral("1500")});
    ASSERT_TRUE(reader.waitForReadyRead(10000));
    ASSERT_TRUE(reader.readAllStandardOutput().contains("reading"));
    messages.Clear();
    // The window system and a queued call reach the program while the commit waits.
    std::optional<bool> queuedCallInsideWait;
    LockWait::SetNotice([&](bool waiting) {
        if (waiting) {
            QCoreApplication::postEvent(window, new QEvent(QEvent::WindowActivate));
            QMetaObject::invokeMethod(
                window, [&] { queuedCallInsideWait = LockWait::Detail::NoticeShown; }, Qt::QueuedConnection);
        }
        KozosWinTools->ShowLockWait(waiting);
    });

    window->bbtnKonyvel->click();
    EXPECT_EQ(RowCount(InputName(u'A')), 0);
    EXPECT_EQ(window->PostedEntries(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(queuedCallInsideWait, std::optional<bool>(false));
    EXPECT_EQ(messages.Numbers(), QList<quint16>());
    reader.waitForFinished(10000);
    EXPECT_EQ(reader.exitCode(), 0);

    QStringList files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files))
        files << QDir(dir).filePath(name);
    EXPECT_EQ(QProcess::execute(QStringLiteral(TABLEENGINE_PEER), QStringList{QStringLiteral("free")} + files), 0);
}

// The split window reached from the entry window's "Munkaszám" button and used by keys only:
// Bővít, the number, Enter, the amount, Enter, Enter. Refused items keep the window editing
// and write nothing; Escape cancels an edit and then closes the window.
class WorkNumberSplitWindowTest : public EntryWindowPostingTest
{
protected:
    void SetUp() override
    {
        EntryWindowPostingTest::SetUp();
        TTable numbers;
        ASSERT_TRUE(db->OpenMunkszTable(numbers));
        for (const char *code : {"M-1", "M-2"}) {
            TMunkaszam number;
            number.M01 = QString::fromLatin1(code);
            number.M02 = QStringLiteral("Irodaház felújítása");
            ASSERT_EQ(db->WriteMunkaszam(numbers, number, true), 0);
        }
        db->CloseMunkszTable(numbers);
        Param->AltPar.Munkaszam = WorkNumberModes::Base;
        StoreAltParams();
    }

    // Types one item; true when the window stored it and went back to browsing.
    static bool TypeItem(TfrmMunkTet *dialog, const QString &number, const QString &amount)
    {
        QTest::keyClick(dialog->bbtnUj, Qt::Key_Space);
        if (!dialog->edMunksz->isEnabled())
            return false;
        QTest::keyClicks(dialog->edMunksz, number);
        QTest::keyClick(dialog->edMunksz, Qt::Key_Return);
        QTest::keyClicks(dialog->nedBrutto, amount);
        QTest::keyClick(dialog->nedBrutto, Qt::Key_Return);
        QTest::keyClick(dialog->bbtnTarol, Qt::Key_Return);
        return !dialog->edMunksz->isEnabled();
    }

    // Opens the split window of the entry window's current row and runs steps inside it.
    void InSplitWindow(TfrmNRogzito *window, const std::function<void(TfrmMunkTet *)> &steps)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TfrmMunkTet *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            QApplication::setActiveWindow(dialog);
            ran = true;
            steps(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(window->btnMunkaszam->isEnabled());
        window->btnMunkaszam->click();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(frmMunkTet);
    }
};

TEST_F(WorkNumberSplitWindowTest, ItemsTypedByKeysAreStoredAndRefusedOnesWriteNothing)
{
    const int positive = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 10000);
    const int negative = AddCashRow(1, QStringLiteral("04"), QStringLiteral("381"), QStringLiteral("911"), -3000);
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    InSplitWindow(window, [&](TfrmMunkTet *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Munkaszám tételek; Nettó: 10000"));
        EXPECT_TRUE(TypeItem(dialog, QStringLiteral("M-1"), QStringLiteral("6000")));
        EXPECT_TRUE(TypeItem(dialog, QStringLiteral("M-2"), QStringLiteral("4000")));
        EXPECT_FALSE(TypeItem(dialog, QStringLiteral("M-1"), QStringLiteral("1")));
        EXPECT_EQ(messages.Numbers().last(), 181);
        EXPECT_TRUE(dialog->bbtnTarol->isEnabled());
        QTest::keyClick(dialog->edMunksz, Qt::Key_Escape);
        EXPECT_FALSE(dialog->bbtnTarol->isEnabled());
        EXPECT_TRUE(dialog->isVisible());
        const QFontMetrics metrics = dialog->mdbgridMunksz->fontMetrics();
        EXPECT_GT(dialog->mdbgridMunksz->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Irodaház felújítása")));
        QTest::keyClick(dialog->mdbgMunkTet, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(WorkItemCount(positive), 2);

    window->Tables().Arc.Next();
    ASSERT_EQ(window->Tables().Arc.FieldByName(QStringLiteral("KULCS"))->AsInteger(), negative);
    InSplitWindow(window, [&](TfrmMunkTet *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Munkaszám tételek; Nettó: -3000"));
        EXPECT_FALSE(TypeItem(dialog, QStringLiteral("M-1"), QStringLiteral("1000")));
        EXPECT_EQ(messages.Entries().last().text, QStringLiteral("Hiba! ") + GetMessageText(209));
        QTest::keyClick(dialog->nedBrutto, Qt::Key_Escape);
        EXPECT_TRUE(TypeItem(dialog, QStringLiteral("M-1"), QStringLiteral("-2000")));
        EXPECT_FALSE(TypeItem(dialog, QStringLiteral("M-2"), QStringLiteral("-1001")));
        EXPECT_EQ(messages.Numbers().last(), 181);
    });
    EXPECT_EQ(WorkItemCount(negative), 1);
    EXPECT_EQ(WorkItemCount(positive), 2);
}

// An unknown work number is not checked while another window has the focus; left by a click on
// "Tárol", however quick the click, it gives its message once, the focus back, nothing stored.
TEST_F(WorkNumberSplitWindowTest, AnUnknownNumberLeftForTarolIsCheckedOnceAndStoresNothing)
{
    const int key = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 10000);
    TfrmNRogzito *window = Open();
    ASSERT_TRUE(window);
    QWidget otherWindow;
    otherWindow.show();
    InSplitWindow(window, [&](TfrmMunkTet *dialog) {
        for (const ClickWays::TWay &way : ClickWays::All) {
            SCOPED_TRACE(way.Name);
            messages.Clear();
            QTest::keyClick(dialog->bbtnUj, Qt::Key_Space);
            ASSERT_TRUE(dialog->edMunksz->isEnabled());
            dialog->edMunksz->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(dialog->edMunksz, "X-9");
            // Another window in between leaves nothing: the number is not checked yet.
            QApplication::setActiveWindow(&otherWindow);
            QApplication::processEvents();
            EXPECT_TRUE(messages.Entries().isEmpty());
            QApplication::setActiveWindow(dialog);
            way.Click(dialog->bbtnTarol, &otherWindow);
            QApplication::processEvents();
            EXPECT_EQ(messages.Numbers(), QList<quint16>{27});
            EXPECT_EQ(QApplication::focusWidget(), dialog->edMunksz);
            QTest::keyClick(dialog->edMunksz, Qt::Key_Escape);
            QApplication::setActiveWindow(dialog);
        }
    });
    EXPECT_EQ(WorkItemCount(key), 0);
}

} // namespace
