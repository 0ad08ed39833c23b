/*
 * Drives the table window the way a user reaches it, through the "Tblzatok1" submenu of a main
 * window set up over the fixture's directory, and checks the buttons it enables, the rows the
 * entry dialog stores, the language switch, Alt-letter shortcuts and the formula check when a row
 * is stored. SetUp builds the main window, registers the table commands, grants every right, loads
 * the year's parameters and builds the submenu. Each test then opens a window with OpenFromMenu
 * and reaches it through the global frmSheetMain. Dialogs are answered by TModalScript handlers
 * queued before the click that opens them, and message boxes are read back from the fixture's
 * messages recorder.
 */
#include "sheetfixture.h"

#include "support/dialogs/modalscript.h"
#include "support/dialogs/realmessageboxes.h"
#include "support/windows/clickways.h"
#include "support/windows/windowkeys.h"

#include "tables/frmbekeres.h"
#include "tables/frmsheetmain.h"
#include "tables/tablescommands.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "shell/mainwindow.h"
#include "controls/formfocus.h"
#include "controls/tmdbgrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// The table window as the "Táblázatok" submenu opens it for the open company's year.
class SheetWindowTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // The file behind Kini is removed so that no settings written by an earlier test reach
        // this one.
        QFile::remove(Kini->FileName());
        // Points the open company at the fixture's directory, so the tables the window opens are
        // the ones the tests fill and read.
        AktCeg->DataDir = dir;
        main = std::make_unique<TfrmMain>();
        main->OnFirstActivation = nullptr;
        main->ZKDB = std::make_unique<TZKDB>(dir);
        // Commands are registered before BuildTablesMenu runs, so the items it builds have table
        // commands to trigger.
        RegisterTablesCommands(*main);
        CegNyitva = true;
        // Every right is granted, so no button or menu item in these tests is disabled for lack of
        // a right.
        Param->Rights.Fill(true);
        main->ZKDB->LoadYearParams(Year);
        KozosWinTools->BuildTablesMenu();
        KozosWinTools->EnableMenus(true);
        // The main window is shown so that the keyboard and focus tests have a visible window that
        // can be activated.
        main->show();
    }
    void TearDown() override
    {
        // The main window goes first, and the flush of deferred deletes then removes any table
        // window closed during the test, before CegNyitva is cleared and the fixture's own
        // teardown runs.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CegNyitva = false;
        SheetFixture::TearDown();
    }

    // Looks the item up by the table number in its data, not by its position or text, so it still
    // finds an item after a rename; returns null when no item carries that number.
    QAction *TableItem(int number) const
    {
        for (QAction *item : main->Menu(QStringLiteral("Tblzatok1"))->actions()) {
            if (item->data().toInt() == number)
                return item;
        }
        return nullptr;
    }

    // The enabled check and the null check are non-fatal, so a missing item only fails the test;
    // the returned window is whatever the global holds after the trigger, and it stays null if
    // nothing opened, which callers then ASSERT on.
    TfrmSheetMain *OpenFromMenu(int number)
    {
        EXPECT_TRUE(main->MenuItem(QStringLiteral("Tblzatok1"))->isEnabled());
        QAction *item = TableItem(number);
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        return frmSheetMain;
    }

    static QPushButton *Button(QWidget &window, const char *name)
    {
        return window.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    static QStringList Lines(QListWidget *list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // Reads the grid's display text through its model; an index outside the model gives an invalid
    // QVariant and so an empty string.
    static QString Cell(TfrmSheetMain &window, int row, int column)
    {
        return window.Grid()->model()->index(row, column).data().toString();
    }

    std::unique_ptr<TfrmMain> main;
};

// On an empty table only append and list are offered; the first appended row is stored under key
// 1000000, and the thickness spin value of 5 is shown in the detail list as 0,5 mm.
TEST_F(SheetWindowTest, AnEmptyTableOffersOnlyAppendAndTheFirstRowGetsTheFirstKey)
{
    TfrmSheetMain *window = OpenFromMenu(1);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mérleg"));
    EXPECT_FALSE(Button(*window, "btnModosit")->isEnabled());
    EXPECT_FALSE(Button(*window, "btnBeszur")->isEnabled());
    EXPECT_FALSE(Button(*window, "btnTorol")->isEnabled());
    EXPECT_TRUE(Button(*window, "btnHozzaad")->isEnabled());
    EXPECT_TRUE(Button(*window, "btnLista")->isEnabled());

    TModalScript script;
    script.Expect(QStringLiteral("frmBekeres"), [](QWidget &dialog) {
        // The radio buttons are taken through the first radio's parent, so index 2 is the third
        // choice of that one group, in child order.
        dialog.findChild<QRadioButton *>()->parentWidget()->findChildren<QRadioButton *>()[2]->click();
        dialog.findChild<QSpinBox *>(QStringLiteral("eVastagsag"))->setValue(5);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    Button(*window, "btnHozzaad")->click();

    EXPECT_EQ(StoredRows(), (QList<std::tuple<double, QString, QString>>{{1000000, "A", ""}}));
    EXPECT_TRUE(Button(*window, "btnModosit")->isEnabled());
    EXPECT_EQ(Cell(*window, 0, 0), QStringLiteral("Vonal"));
    EXPECT_EQ(Cell(*window, 0, 1), QString());
    EXPECT_EQ(Lines(window->DetailList()), QStringList{QStringLiteral("Vonal vastagsága:  0,5 mm")});
    // No message box may appear anywhere on this path.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(SheetWindowTest, TheLanguageSwitchShowsTheForeignNamesAndOpeningAnotherTableClosesThisOne)
{
    // Two rows are written straight into table 1 before the window opens, so the window reads them
    // when it loads; the "F" row comes first and shows in grid row 0.
    TTablazatDB storage(dir);
    TTable rows;
    ASSERT_TRUE(storage.OpenRowTable(rows, Year, 1));
    for (TTablazat2SorAdat row : {Row(QStringLiteral("F"), -1, QString()), Row(QStringLiteral("T"), 12, QStringLiteral("Pénzeszközök"))})
        ASSERT_TRUE(storage.AddRow(rows, row, false));
    storage.CloseRowTable(rows);

    TfrmSheetMain *window = OpenFromMenu(1);
    ASSERT_TRUE(window);
    EXPECT_EQ(Cell(*window, 1, 0), QStringLiteral("Táblázati sor"));
    EXPECT_EQ(Cell(*window, 1, 1), QStringLiteral("12"));
    EXPECT_EQ(Cell(*window, 1, 2), QStringLiteral("Pénzeszközök"));
    EXPECT_EQ(Lines(window->DetailList()), (QStringList{"Sorsz", "Megnevezés", "Előző év", "Tárgyév"}));
    // The recursive search takes the second radio button anywhere in the window, which these
    // expectations show to be the language choice.
    window->findChildren<QRadioButton *>(QString(), Qt::FindChildrenRecursively)[1]->click();
    EXPECT_EQ(window->Language(), 1);
    EXPECT_EQ(Cell(*window, 0, 0), QStringLiteral("Header"));
    EXPECT_EQ(Cell(*window, 1, 0), QStringLiteral("Sheet row"));
    // In language 1 the captions switch, and the row's stored name is shown with " (en)" added.
    EXPECT_EQ(Cell(*window, 1, 2), QStringLiteral("Pénzeszközök (en)"));

    // The QPointer goes null once the first window is deleted; that deletion is deferred, so the
    // events are flushed before the check.
    const QPointer<TfrmSheetMain> first = window;
    TfrmSheetMain *second = OpenFromMenu(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Eredmény"));
    // Escape closes the second window too, and after the flush the global frmSheetMain is null
    // again.
    QTest::keyClick(second, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSheetMain);
}

// Alt and a letter of the window with rows, sent to the main window as the window system sends
// them, press its button before the main menu's "Fájl", "Listák" and "Nézet", the same button
// each time; "Beszúr" and "Bezár" share a letter and the first in the tab order takes it; the
// group's letter gives the focus to its checked choice. The window's commands are taken off
// the buttons: the presses are counted.
TEST_F(SheetWindowTest, ALetterPressesItsControlBeforeTheMainMenu)
{
    TTablazatDB storage(dir);
    TTable rows;
    ASSERT_TRUE(storage.OpenRowTable(rows, Year, 1));
    TTablazat2SorAdat row = Row(QStringLiteral("T"), 12, QStringLiteral("Pénzeszközök"));
    ASSERT_TRUE(storage.AddRow(rows, row, false));
    storage.CloseRowTable(rows);
    TfrmSheetMain *window = OpenFromMenu(1);
    ASSERT_TRUE(window);
    // Activates the main window rather than the table window, so each Alt key reaches the main
    // window first, as the test means it to.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const struct
    {
        Qt::Key letter;
        const char *button;
    } cases[] = {
        {Qt::Key_F, "btnFejlModosit"}, {Qt::Key_L, "btnLista"},   {Qt::Key_M, "btnModosit"},
        {Qt::Key_T, "btnTorol"},       {Qt::Key_B, "btnBeszur"}, {Qt::Key_H, "btnHozzaad"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton *button = Button(*window, c.button);
        ASSERT_TRUE(button && button->isEnabled());
        // With every receiver of clicked removed, the counter below is the only one left, so
        // presses counts exactly the button's clicks.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        int presses = 0;
        QObject::connect(button, &QAbstractButton::clicked, button, [&presses] { ++presses; });
        // Each letter is sent twice, to check that the same button takes it again once the focus
        // already rests on it.
        for (const int times : {1, 2}) {
            WindowKeys::Alt(main.get(), c.letter);
            EXPECT_EQ(presses, times);
            EXPECT_EQ(QApplication::focusWidget(), button);
            // A null popup shows that the main menu did not open for the letter.
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    const QList<QRadioButton *> languages = window->findChild<QGroupBox *>(QStringLiteral("rgNyelv"))->findChildren<QRadioButton *>();
    languages[1]->click();
    // After the second language is checked, Alt+N puts the focus on that checked radio, not on the
    // group's first one.
    WindowKeys::Alt(main.get(), Qt::Key_N);
    EXPECT_EQ(QApplication::focusWidget(), languages[1]);
    EXPECT_TRUE(languages[1]->isChecked());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// "&Tárol" pressed while the focus stays in a formula field (as its accelerator does) checks
// the formula although its field was never left:
// the error, the focus on the field, nothing stored; a good formula with a cell reference
// then goes in.
TEST_F(SheetWindowTest, StoringByTheAcceleratorChecksEveryShownFormula)
{
    TfrmSheetMain *window = OpenFromMenu(1);
    ASSERT_TRUE(window);
    TModalScript script;
    script.Expect(QStringLiteral("frmBekeres"), [this](QWidget &dialog) {
        auto &bekeres = static_cast<TfrmBekeres &>(dialog);
        bekeres.FormulaField(0)->setText(QStringLiteral("A1 + 2"));
        bekeres.FormulaField(1)->setText(QStringLiteral("SUM('38'; 1"));
        // The focus stays on field 0 and click() does not move it, so field 1 is never left and
        // only the check made on storing can catch its unbalanced formula.
        bekeres.FormulaField(0)->setFocus();
        Button(dialog, "bbtnTarol")->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
        EXPECT_TRUE(messages.Entries()[0].text.startsWith(QStringLiteral("Szintaktikai hiba")));
        // The focus is moved to the field whose formula failed, here index 1.
        EXPECT_EQ(dialog.focusWidget(), bekeres.FormulaField(1));
        // The corrected formula holds a lower-case cell reference, "a1", and this time it is
        // accepted.
        bekeres.FormulaField(1)->setText(QStringLiteral("SUM('38'; 1; 12) - a1"));
        Button(dialog, "bbtnTarol")->click();
    });
    Button(*window, "btnHozzaad")->click();
    ASSERT_EQ(StoredRows().size(), 1);
    // The count is still one, so the second store raised no further box.
    EXPECT_EQ(messages.Entries().size(), 1);
    TTablazat2SorAdat row;
    ASSERT_TRUE(window->Editor()->ReadCurrentRow(row));
    EXPECT_EQ(row.BK, QStringLiteral("SUM('38'; 1; 12) - a1"));
    EXPECT_EQ(row.K00, 1);
}

// Renaming table 2 through BitBtn1 changes the window's caption, its own submenu item and
// Param->TableNames[2], while table 1's item keeps its name.
TEST_F(SheetWindowTest, ARenameChangesTheCaptionAndOnlyItsOwnSubmenuItem)
{
    TfrmSheetMain *window = OpenFromMenu(2);
    ASSERT_TRUE(window);
    TModalScript script;
    script.Expect(QStringLiteral("frmBekeres"), [](QWidget &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("eTablaNev"));
        name->setText(QStringLiteral("Eredménykimutatás"));
        // The first Return goes to the name field itself, the second to the dialog.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    Button(*window, "BitBtn1")->click();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Eredménykimutatás"));
    EXPECT_EQ(TableItem(2)->text(), QStringLiteral("Eredménykimutatás"));
    EXPECT_EQ(TableItem(1)->text(), QStringLiteral("Mérleg"));
    EXPECT_EQ(Param->TableNames[2], QStringLiteral("Eredménykimutatás"));

    script.Expect(QStringLiteral("frmBekeres"), [](QWidget &dialog) {
        // The append dialog opened after the rename shows the row type group; Escape closes it,
        // and table 2 stays empty.
        EXPECT_TRUE(dialog.findChild<QWidget *>(QStringLiteral("rgSorTip"))->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Button(*window, "btnHozzaad")->click();
    EXPECT_TRUE(StoredRows(2).isEmpty());
}

// A formula refused in the program's own box as a click on "Tárol" leaves its field, the click
// sent through the dialog: its release is lost to the box, nothing is stored. Once the box is
// answered, whichever way, and the formula is right, one click stores the row.
TEST_F(SheetWindowTest, OneClickOnTarolStoresAfterTheBoxOfARefusedFormula)
{
    // The program's focus model, as its main window has it.
    TFormFocus::Install();
    // frmBekeres already exists once the window is open, so the timer below can reach it.
    TfrmSheetMain *window = OpenFromMenu(1);
    ASSERT_TRUE(window);
    ASSERT_TRUE(frmBekeres);
    qsizetype rows = 0;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        bool ran = false;
        // The click on btnHozzaad runs the dialog modally and does not return until it closes, so
        // the script is queued first on a zero timer and runs inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            ran = true;
            TfrmBekeres *dialog = frmBekeres;
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            // The steps are wrapped in a lambda so that a failed ASSERT returns from the lambda
            // only, and the reject below still runs, which ends the modal loop and lets the click
            // return.
            const auto road = [&] {
                QApplication::setActiveWindow(dialog);
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                QLineEdit *field = dialog->FormulaField(0);
                field->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                QTest::keyClicks(field, QStringLiteral("SUM('38'; 1"));
                QPushButton *store = Button(*dialog, "bbtnTarol");
                TRealMessageBoxes boxes;
                // Each pass answers the box in a different way, as listed in AllBoxAnswers.
                boxes.AnswerBy(answer);
                boxes.HandClick(store);
                // Exactly one box is shown, and its number is 0.
                ASSERT_EQ(boxes.Numbers(), QList<quint16>{0});
                ASSERT_EQ(QApplication::focusWidget(), field);
                ASSERT_TRUE(dialog->isVisible());

                // Selecting everything first makes the typed text replace the bad formula rather
                // than add to it.
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("SUM('38'; 1; 12)"));
                // A full press and release sent through the window system; no second box may
                // follow, and the dialog must close.
                WindowClicks::Click(store);
                EXPECT_EQ(boxes.Numbers(), QList<quint16>{0});
                EXPECT_FALSE(dialog->isVisible());
            };
            road();
            // Closes a dialog left open by a failed step, so the loop moves on to the next answer.
            if (dialog->isVisible())
                dialog->reject();
        });
        Button(*window, "btnHozzaad")->click();
        EXPECT_TRUE(ran);
        // Each answer stores one more row, so the count grows by one on every pass.
        ASSERT_EQ(StoredRows().size(), ++rows);
        TTablazat2SorAdat row;
        ASSERT_TRUE(window->Editor()->ReadCurrentRow(row));
        // The text typed into formula field 0 ends up in the row's AK field.
        EXPECT_EQ(row.AK, QStringLiteral("SUM('38'; 1; 12)"));
    }
}

} // namespace
