/*
 * Drives the monthly entry window that the main window's MenuItem21 opens and checks what storing
 * an entry does. It covers the input table's row count, the edit mode afterwards, the fields the
 * next entry starts with, and the error window of refusal reasons. It also covers a write the
 * database refuses, the check command and the document total across drawers. SetUp removes the ini
 * file before the main window starts, and TearDown closes the error and entry windows before
 * releasing the main window, so each test starts from a fresh window. Type fills the cash page by
 * setText, while the second test types by keys instead.
 */
#include "checkfixture.h"
#include "journalmainwindow.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/records/soradat.h"
#include "journal/posting/documenttotal.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/journalcommands.h"
#include "shell/mainwindow.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace {

// The monthly window as the menu opens it, over the small chart of the checks.
class EntryStoreTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // Removing the file that Kini names keeps values saved by an earlier test out of this one.
        QFile::remove(Kini->FileName());
        main = ShowJournalMainWindow(dir);
        main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
        // window is a QPointer, so it becomes null if the window is deleted, and TearDown's check
        // then skips it.
        window = frmNRogzito;
        ASSERT_TRUE(window);
    }

    void TearDown() override
    {
        if (frmRogzHiba)
            frmRogzHiba->close();
        if (window)
            window->close();
        main.reset();
        // Flushes deferred deletes so the closed windows are gone before the shared flag CegNyitva
        // is reset and the fixture's own teardown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        CheckFixture::TearDown();
    }

    void Type(const QString &month, const QString &day, const QString &debit, const QString &credit,
              const QString &document, double gross)
    {
        // Sets the fields directly through setText and SetValue, so no focus change or key handler
        // runs between them.
        const TCashBankFields &f = window->CashBankFields;
        f.Month->setText(month);
        f.Day->setText(day);
        f.Debit->setText(debit);
        f.Credit->setText(credit);
        f.DocNumber->setText(document);
        f.Gross->SetValue(gross);
    }

    int InputRows() { return RowCount(InputName(u'A')); }

    // Makes the user's input table refuse every write from now on.
    void RefuseWrites()
    {
        // Opens the input table's SQLite file on a separate connection. It then adds insert and
        // update triggers that abort, so the window's next store fails inside the database.
        sqlite3 *file = nullptr;
        const QByteArray path = (dir + QLatin1Char('/') + InputName(u'A') + QStringLiteral(".db")).toUtf8();
        ASSERT_EQ(sqlite3_open(path.constData(), &file), SQLITE_OK);
        sqlite3_stmt *statement = nullptr;
        // The table is found by a schema that mentions column A20 rather than by an assumed name,
        // and the first match is used.
        ASSERT_EQ(sqlite3_prepare_v2(file, "select name from sqlite_master where type='table' and sql like '%A20%'", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        for (const char *when : {"insert", "update"}) {
            // raise(abort) cancels the insert or update, so the row the store writes never lands
            // in the table.
            const QByteArray sql = QStringLiteral("create trigger refuse_%1 before %1 on \"%2\" begin select raise(abort, 'refused'); end")
                                       .arg(QLatin1String(when), table)
                                       .toUtf8();
            ASSERT_EQ(sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
        }
        // The triggers stay in the file after this connection closes, where the window's own
        // connection meets them.
        sqlite3_close(file);
    }

    std::unique_ptr<TfrmMain> main;
    QPointer<TfrmNRogzito> window;
};

TEST_F(EntryStoreTest, ANewEntryIsStoredAndTheNextStartsWithItsMonthAndDay)
{
    window->bbtnBovit->click();
    Type(QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("381"), QStringLiteral("455"), QStringLiteral("B-1"), 1000);
    window->bbtnTarol->click();
    // After the store the window stays in New mode, keeps month and day, and clears the document
    // number for the next entry.
    EXPECT_EQ(InputRows(), 1);
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
    EXPECT_EQ(window->CashBankFields.Month->text(), QStringLiteral("03"));
    EXPECT_EQ(window->CashBankFields.Day->text(), QStringLiteral("15"));
    EXPECT_TRUE(window->CashBankFields.DocNumber->text().isEmpty());
    // What F2 repeats.
    EXPECT_EQ(window->PrevRow().A12, QStringLiteral("B-1"));
    EXPECT_EQ(window->PrevRow().A20, 1000);
    // nedBizSzamOssz sums the gross of the document's entries: 1000 now, and 1000 + 250 = 1250
    // after the second B-1 entry.
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 1000);

    Type(QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("381"), QStringLiteral("455"), QStringLiteral("B-1"), 250);
    window->bbtnTarol->click();
    EXPECT_EQ(InputRows(), 2);
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 1250);
    // 381 raises the cash.
    EXPECT_EQ(window->BalanceValues().CashPending, 1250);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// Typed as a bookkeeper types it after "Bővít": the month and the day typed replace the
// values the fields hold, and the entry is stored in that month.
TEST_F(EntryStoreTest, TheMonthAndDayTypedAfterNewAreStored)
{
    // The main window must be active for keyboard focus to move, because this test follows
    // focusWidget.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    window->bbtnBovit->click();
    QCoreApplication::processEvents();
    const TCashBankFields &f = window->CashBankFields;
    ASSERT_EQ(QApplication::focusWidget(), f.Month);
    // After Bővít the month field has focus and holds 01. The typed 03 must replace it rather than
    // append to it, as PrevRow's A02 shows later.
    ASSERT_EQ(f.Month->text(), QStringLiteral("01"));
    QTest::keyClicks(f.Month, QStringLiteral("03"));
    // Return moves focus from month to day.
    QTest::keyClick(f.Month, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.Day);
    QTest::keyClicks(f.Day, QStringLiteral("15"));
    f.Debit->setText(QStringLiteral("381"));
    f.Credit->setText(QStringLiteral("455"));
    f.DocNumber->setText(QStringLiteral("B-1"));
    f.Gross->SetValue(1000);
    window->bbtnTarol->click();
    EXPECT_EQ(InputRows(), 1);
    EXPECT_EQ(window->PrevRow().A02, QStringLiteral("03"));
    EXPECT_EQ(window->PrevRow().A04, QStringLiteral("15"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(EntryStoreTest, AModifiedEntryReturnsToBrowsing)
{
    // The row goes into the table directly, so the window is closed and reopened from the menu to
    // load it.
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("455"), 100);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
    window = frmNRogzito;
    ASSERT_TRUE(window);
    window->bbtnModosit->click();
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Modify);
    window->CashBankFields.DocNumber->setText(QStringLiteral("M-7"));
    window->CashBankFields.Gross->SetValue(700);
    // Storing a modified entry returns to Browse mode with the fields disabled. The row is
    // replaced, not added: there is still one row, now with gross 700.
    window->bbtnTarol->click();
    EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse);
    EXPECT_EQ(InputRows(), 1);
    EXPECT_EQ(window->CurRow().A20, 700);
    EXPECT_FALSE(window->CashBankFields.Gross->isEnabled());
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 700);
}

// Every store puts its own reasons into the error window; a passing store closes it.
TEST_F(EntryStoreTest, ARefusedEntryListsItsReasonsAndStaysOnScreen)
{
    window->bbtnBovit->click();
    // With no document number and zero gross, the store is refused with messages 62 and 37, each
    // followed by a blank line. Nothing is written, and the window stays in New mode.
    Type(QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("381"), QStringLiteral("455"), QString(), 0);
    window->bbtnTarol->click();
    EXPECT_EQ(InputRows(), 0);
    ASSERT_TRUE(frmRogzHiba);
    EXPECT_EQ(frmRogzHiba->windowTitle(), QStringLiteral("Rögzitési hibák"));
    EXPECT_EQ(Text(frmRogzHiba->Lines()),
              Text({EntryChecks::MessageLine(62), QString(), EntryChecks::MessageLine(37), QString()}));
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);

    // Filling the document number and storing again replaces the window's lines, leaving only 37.
    window->CashBankFields.DocNumber->setText(QStringLiteral("B-2"));
    window->bbtnTarol->click();
    ASSERT_TRUE(frmRogzHiba);
    EXPECT_EQ(Text(frmRogzHiba->Lines()), Text({EntryChecks::MessageLine(37), QString()}));

    window->CashBankFields.Gross->SetValue(10);
    window->bbtnTarol->click();
    // The error window is deleted later, so deferred deletes are flushed before its pointer is
    // checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRogzHiba);
    EXPECT_EQ(InputRows(), 1);
}

TEST_F(EntryStoreTest, AFailedWriteKeepsTheTypedEntryInTheEdit)
{
    window->bbtnBovit->click();
    Type(QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("381"), QStringLiteral("455"), QStringLiteral("B-9"), 90);
    // The triggers go in after typing and before Tárol, so the window's own checks pass and only
    // the write fails.
    RefuseWrites();
    window->bbtnTarol->click();
    // The failed write shows message 4 and keeps everything as typed. The window stays in New
    // mode, B-9 is still editable and the store button stays enabled. Nothing is copied to
    // PrevRow, Timer1 is not started, and no row is written.
    EXPECT_EQ(messages.Numbers(), QList<quint16>{4});
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
    EXPECT_EQ(window->CashBankFields.DocNumber->text(), QStringLiteral("B-9"));
    EXPECT_TRUE(window->CashBankFields.DocNumber->isEnabled());
    EXPECT_TRUE(window->bbtnTarol->isEnabled());
    EXPECT_TRUE(window->PrevRow().A12.isEmpty());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(InputRows(), 0);
}

TEST_F(EntryStoreTest, CheckingListsTheReasonsOrSaysItPassed)
{
    // A stored row with zero gross, loaded by reopening the window so the check has a row to run
    // on.
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("455"), 0);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->MenuItem(QStringLiteral("MenuItem21"))->trigger();
    window = frmNRogzito;
    ASSERT_TRUE(window);
    // The fifth popup action checks the current row. It lists the same 62 and 37 as a refused
    // store, but under the title Talált hibák:, and the row stays in the table.
    window->PopupActions[4]->trigger();
    ASSERT_TRUE(frmRogzHiba);
    EXPECT_EQ(frmRogzHiba->windowTitle(), QStringLiteral("Talált hibák:"));
    EXPECT_EQ(Text(frmRogzHiba->Lines()), Text({EntryChecks::MessageLine(62), QString(), EntryChecks::MessageLine(37), QString()}));
    EXPECT_EQ(InputRows(), 1);

    window->bbtnBovit->click();
    Type(QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("381"), QStringLiteral("455"), QStringLiteral("K-1"), 5);
    window->bbtnTarol->click();
    // Mégse leaves the edit, and Down in the grid moves to the K-1 row, whose check passes with
    // message 137 and a document total of 5.
    window->bbtnMegse->click();
    window->dbgridSeged->setFocus();
    QTest::keyClick(window->dbgridSeged, Qt::Key_Down);
    messages.Clear();
    window->PopupActions[4]->trigger();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{137});
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 5);
}

// Other drawers count; a document number is a value, whatever characters it holds.
TEST_F(EntryStoreTest, TheDocumentTotalCountsEveryDrawerOfTheDay)
{
    // Both numbers hold quotes and SQL comment characters, and the total must treat them as plain
    // values.
    for (const QString &number : {QStringLiteral("O'Brien-1"), QStringLiteral("X'--\" or 1")}) {
        SCOPED_TRACE(number.toStdString());
        TTable table;
        ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        // Drawers 1 and 3 on day 15 count, giving 100 + 20 = 120. Drawer 5 is on day 16 and is
        // left out.
        for (const auto &[drawer, day, amount] : {std::tuple{1, "15", 100.0}, {3, "15", 20.0}, {5, "16", 4.0}}) {
            table.Append();
            table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(drawer);
            table.FieldByName(QStringLiteral("A02"))->SetAsString(QStringLiteral("03"));
            table.FieldByName(QStringLiteral("A04"))->SetAsString(QString::fromLatin1(day));
            table.FieldByName(QStringLiteral("A12"))->SetAsString(number);
            table.FieldByName(QStringLiteral("A20"))->SetAsFloat(amount);
            table.Post();
        }
        TSorAdat row;
        row.A02 = QStringLiteral("03");
        row.A04 = QStringLiteral("15");
        row.A12 = number;
        EXPECT_EQ(DocumentTotal::Sum(table, row), 120);
        db->CloseTable(table);
    }
    // Three rows for each of the two numbers: all six rows are still in the table.
    EXPECT_EQ(InputRows(), 6);
}

} // namespace
