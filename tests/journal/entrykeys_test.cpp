/*
 * Checks how keys behave in the journal's new-entry window: F2 repetition, the column list
 * following typed text, Ctrl+Enter on the partner field, a bad month and F2 in the maintenance
 * window. Most tests open the window with StartNewEntry, focus a field with Enter, then send keys.
 * Results are read from field texts, the lookup page, the focus widget and the fixture's recorded
 * message numbers.
 */
#include "entrywindowfixture.h"

#include "journal/entry/lookuppage.h"
#include "journal/entry/lookuprules.h"

#include <QDialog>

namespace {

class EntryKeysTest : public EntryWindowTest
{
protected:
    // Opens every period and then the window; returns null if opening fails so callers can ASSERT
    // on it. The main window is activated and waited for so that key clicks reach a focused
    // widget, and the events from the new-entry click are processed before returning.
    TfrmNRogzito *StartNewEntry()
    {
        OpenEveryPeriod();
        TfrmNRogzito *window = Open("MenuItem21", frmNRogzito);
        if (!window)
            return nullptr;
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        window->bbtnBovit->click();
        QCoreApplication::processEvents();
        return window;
    }

    // Processing events lets the work done on entering the field finish before the test types into
    // it.
    static void Enter(QWidget *field)
    {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
};

TEST_F(EntryKeysTest, F2RepeatsTheLastEntryByTheFieldsRule)
{
    TfrmNRogzito *window = StartNewEntry();
    ASSERT_TRUE(window);
    const TCashBankFields &f = window->CashBankFields;
    // The last entry had no description and a gross of 0.
    Enter(f.Description);
    f.Description->setText(QStringLiteral("bérleti díj"));
    QTest::keyClick(f.Description, Qt::Key_F2);
    EXPECT_TRUE(f.Description->text().isEmpty());
    Enter(f.Gross);
    f.Gross->setText(QStringLiteral("500"));
    // The gross keeps the typed 500 after F2 although the last gross was 0, so F2 does not
    // overwrite every field.
    QTest::keyClick(f.Gross, Qt::Key_F2);
    EXPECT_EQ(f.Gross->text(), QStringLiteral("500"));
}

TEST_F(EntryKeysTest, TypingMovesTheColumnListAndDownTakesTheNextColumn)
{
    // Typing 12 is expected to put the list on 121. Down then gives 125, so the code added with
    // true is not the next step from 121.
    for (const char *code : {"111", "121", "125", "131"})
        AddColumn(QString::fromLatin1(code));
    AddColumn(QStringLiteral("122"), true);
    TfrmNRogzito *window = StartNewEntry();
    ASSERT_TRUE(window);
    TChEdit *debit = window->CashBankFields.Debit;
    Enter(debit);
    EXPECT_EQ(window->LookupPage->Shown(), TLookupSheet::Columns);
    QTest::keyClicks(debit, QStringLiteral("12"));
    EXPECT_EQ(window->LookupPage->Column().N04, QStringLiteral("121"));
    QTest::keyClick(debit, Qt::Key_Down);
    EXPECT_EQ(debit->text(), QStringLiteral("125"));
    // A debit column is refused by the credit field.
    EXPECT_FALSE(LookupRules::AcceptsDrop(42, TLookupSheet::Columns, true, window->LookupPage->Column()));
    EXPECT_TRUE(LookupRules::AcceptsDrop(41, TLookupSheet::Columns, true, window->LookupPage->Column()));
    EXPECT_TRUE(LookupRules::AcceptsDrop(45, TLookupSheet::Columns, false, window->LookupPage->Column()));
}

TEST_F(EntryKeysTest, CtrlEnterOpensThePartnerEditorOnlyWithItsRight)
{
    TfrmNRogzito *window = StartNewEntry();
    ASSERT_TRUE(window);
    int shown = -1;
    // The editor is rejected on the next event-loop turn so that showing it does not hold up the
    // test.
    QObject::connect(window->LookupPage, &TLookupPage::EditorShown, window, [&shown](QDialog &dialog) {
        shown = 1;
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    QLineEdit *partner = window->CashBankFields.Partner;
    Enter(partner);
    Param->Rights[327] = false;
    QTest::keyClick(partner, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(QApplication::focusWidget(), partner) << "Ctrl+Enter does not walk on";
    Param->Rights[327] = true;
    QTest::keyClick(partner, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown, 1);
}

TEST_F(EntryKeysTest, AWrongMonthTakesTheFocusBackButNotOnTheWayToCancel)
{
    TfrmNRogzito *window = StartNewEntry();
    ASSERT_TRUE(window);
    const TCashBankFields &f = window->CashBankFields;
    Enter(f.Month);
    // Enter on month 13 records message 25 once and keeps the focus. A mouse move to the cancel
    // button afterwards adds no message and lets the focus go.
    f.Month->setText(QStringLiteral("13"));
    QTest::keyClick(f.Month, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{25});
    EXPECT_EQ(QApplication::focusWidget(), f.Month);
    window->bbtnMegse->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{25});
    EXPECT_EQ(QApplication::focusWidget(), window->bbtnMegse);
}

TEST_F(EntryKeysTest, F2DoesNothingInTheMaintenanceWindow)
{
    // This window is opened through its own menu item with the maintenance form.
    TfrmNRogzito *window = Open("Archvadatokkarbantartsa1", frmNRogzitoKarb);
    ASSERT_TRUE(window);
    window->ArchiveFields.Note->setText(QStringLiteral("megjegyzés"));
    QTest::keyClick(window->ArchiveFields.Note, Qt::Key_F2);
    EXPECT_EQ(window->ArchiveFields.Note->text(), QStringLiteral("megjegyzés"));
}

} // namespace
