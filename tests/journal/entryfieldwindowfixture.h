/*
 * Sets up a test fixture that stores one automatic code, one partner and one open invoice of that
 * partner, then shows the journal main window over them. Tests open the entry window through a
 * menu action, which fills a global pointer that the fixture reads back. They then drive the
 * window's fields with real focus and key events. Each step is followed by a few event-loop turns,
 * so the window's checks run before the next step. Teardown closes every window it can reach and
 * flushes deferred deletes before the base fixture tears the data down.
 */
#pragma once

#include "checkfixture.h"
#include "journalmainwindow.h"

#include "database/records/akkadat.h"
#include "database/context/kozoswintools.h"
#include "database/records/naploaltparadat.h"
#include "journal/entry/frmnrogzito.h"
#include "journal/entry/frmrogzhiba.h"
#include "journal/journalcommands.h"
#include "journal/entry/lookuppage.h"
#include "shell/mainwindow.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The monthly entry window over the small chart of the field checks, an automatic code
// ("ANYAG") and an open invoice of a partner, typed by keys as a user types it.
class EntryFieldWindowTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        Param->AltPar.VEVNAP = 30;
        StoreAltParams();
        AddAutoCode({QStringLiteral("ANYAG"), QStringLiteral("512"), QStringLiteral("455"), QStringLiteral("Anyagvásárlás"),
                     QStringLiteral("számla")});
        // partnerCode must be set before AddOpenItem, which writes it into the invoice's PKOD.
        partnerCode = AddPartner(QStringLiteral("Szabó Bt."));
        AddOpenItem(QStringLiteral("SZ-40"), DateTimeUtil::EncodeDate(Year, 2, 4), 1270.5);
        Param->Bizonylat = 0;
        Param->EllenorzoErtek = 0;
        main = ShowJournalMainWindow(dir);
    }

    void TearDown() override
    {
        RogzHiba::Close();
        // The QPointers are null once their window is deleted, so only live windows are closed.
        for (QPointer<TfrmNRogzito> *open : {&frmNRogzito, &frmNRogzitoNyito}) {
            if (*open)
                (*open)->close();
        }
        main.reset();
        // Windows closed with deleteLater are destroyed here, before the base fixture removes the
        // data they use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        CheckFixture::TearDown();
    }

    void AddAutoCode(TAkkAdat akk)
    {
        TTable codes;
        // A failed ASSERT returns only from this helper; the test itself goes on.
        ASSERT_TRUE(db->OpenAkkTable(codes, Year));
        ASSERT_EQ(db->WriteAkkRow(codes, akk, true), 0);
        db->CloseAkkTable(codes);
    }

    // An unsettled customer invoice of Szabó Bt.; percent and key 0 for one without VAT.
    void AddOpenItem(const QString &number, TDateTime performed, double gross, double percent = 0, int key = 0)
    {
        TTable items;
        ASSERT_TRUE(db->OpenNfolyoTable(items));
        items.Append();
        items.FieldByName(QStringLiteral("F02"))->SetAsString(number);
        items.FieldByName(QStringLiteral("F03"))->SetAsString(QStringLiteral("V"));
        items.FieldByName(QStringLiteral("PKOD"))->SetAsInteger(partnerCode);
        items.FieldByName(QStringLiteral("F04"))->SetAsString(QStringLiteral("Szabó Bt."));
        items.FieldByName(QStringLiteral("F06"))->SetAsFloat(gross);
        items.FieldByName(QStringLiteral("F07"))->SetAsFloat(percent);
        items.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(key);
        items.FieldByName(QStringLiteral("F09"))->SetAsDateTime(performed);
        items.FieldByName(QStringLiteral("KIPONT"))->SetAsInteger(0);
        items.Post();
        db->CloseNfolyoTable(items);
    }

    TfrmNRogzito *Open(const char *item, QPointer<TfrmNRogzito> &global)
    {
        // Triggering the action is what sets the global pointer. It stays null if no window
        // opened, so callers must check the result.
        main->MenuItem(QLatin1String(item))->trigger();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return global;
    }

    // The monthly window in a new entry on the 15th of March.
    TfrmNRogzito *StartNewEntry()
    {
        window = Open("MenuItem21", frmNRogzito);
        if (!window)
            return nullptr;
        // Settle lets the new entry take the focus before the month is typed.
        window->bbtnBovit->click();
        Settle();
        TypeAndEnter(window->CashBankFields.Month, QStringLiteral("03"));
        TypeAndEnter(window->CashBankFields.Day, QStringLiteral("15"));
        return window;
    }

    static void Settle()
    {
        // Three passes also run events that were posted while earlier ones were handled, such as a
        // focus move queued by a check.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    static void Enter(QWidget *field)
    {
        // TabFocusReason enters the field as Tab would, not as a click would.
        field->setFocus(Qt::TabFocusReason);
        Settle();
    }

    // The field is entered, its text typed over and left with Enter.
    static void TypeAndEnter(QLineEdit *field, const QString &text)
    {
        Enter(field);
        // Selecting first makes the typed text replace the old value, e.g. "03" over a shown
        // month.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }

    static void PressEnter(QWidget *field)
    {
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }

    QWidget *Focused() const { return QApplication::focusWidget(); }

    // Tests compare this count before and after "Tárol" to see whether a row was stored.
    int InputRows() { return RowCount(InputName(u'A')); }

    // 4671: a bookable VAT column under 467, which is not bookable.
    void AddVatColumnUnderUnbookable()
    {
        AddColumn(QStringLiteral("4671"));
        SetVatRate(QStringLiteral("4671"), 27, 3);
    }

    // Reset in TearDown before deferred deletes are flushed.
    std::unique_ptr<TfrmMain> main;
    QPointer<TfrmNRogzito> window;
    int partnerCode = 0;
};
