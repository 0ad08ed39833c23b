/*
 * Tests the year-end closing and opening: the plain rules in YearEndRules (which column list a
 * field shows, the Enter order, how dropped codes join a list), the closing dialog TfrmZaras on
 * the small year SmallYearFixture builds, the opening dialog TfrmNyit on the following year, and
 * both windows started from the main window's menu. Dialog tests store parameters computed from
 * the year's turnovers, open the dialog, drive its code fields through Leave and Drop, and compare
 * shown panels, balance-grid rows, stored parameters and ZasRows with the recorded messages.
 * Opening tests need the year closed first through CloseYear and the next year created after it,
 * in that order.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/smallyearfixture.h"
#include "support/recorders/recordingmessageservice.h"
#include "support/windows/clickways.h"

#include "database/books/chartturnovers.h"
#include "database/books/yearendcomputation.h"
#include "shell/year/frmnyit.h"
#include "shell/year/frmzaras.h"
#include "shell/frame/helpwindow.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "controls/tnumedit.h"
#include "shell/year/yearendrules.h"
#include "shell/year/yearendwidgets.h"

#include "database/context/kozoswintools.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace YearEndRules;

// The year CreateNextYear makes and the opening dialog is opened on.
constexpr int NextYear = 2025;

TEST(YearEndRulesTest, ColumnListFollowsTheField)
{
    const struct {
        int tag;
        TColumnFilter filter;
    } cases[] = {
        {1, TColumnFilter::DebitColumns}, {2, TColumnFilter::CreditColumns}, {3, TColumnFilter::Hidden},
        {6, TColumnFilter::Hidden},       {7, TColumnFilter::AllColumns},    {10, TColumnFilter::AllColumns},
        {13, TColumnFilter::DebitColumns}, {14, TColumnFilter::CreditColumns}, {15, TColumnFilter::AllColumns},
        {16, TColumnFilter::AllColumns},  {19, TColumnFilter::DebitColumns}, {20, TColumnFilter::CreditColumns},
        {30, TColumnFilter::DebitColumns}, {31, TColumnFilter::CreditColumns},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(FilterFor(c.tag), c.filter);
    }
}

TEST(YearEndRulesTest, EnterGoesThroughTheGroupsToTheButtons)
{
    QList<int> order;
    // Walks NextAfterEnter from tag 1 until it returns a non-positive tag, stopping after 40 steps
    // if it cycles; since the walk must end at 20, AddButton has to be non-positive.
    for (int tag = 1; tag > 0 && order.size() < 40; tag = NextAfterEnter(tag))
        order << tag;
    QList<int> expected;
    for (int tag = 1; tag <= 20; ++tag)
        expected << tag;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(NextAfterEnter(20), AddButton);
    // The balance-row fields 30 and 31 have their own short order ending at StoreButton.
    EXPECT_EQ(NextAfterEnter(30), 31);
    EXPECT_EQ(NextAfterEnter(31), StoreButton);
}

TEST(YearEndRulesTest, DroppedCodes)
{
    // Tag 1 holds one code, so the dropped code replaces the old one.
    EXPECT_EQ(DropCode(1, "3811", "3812"), QString("3812")) << "a code field takes the code";
    EXPECT_EQ(DropCode(7, "", "466"), QString("466"));
    EXPECT_EQ(DropCode(7, "466", "466"), QString("466")) << "the same code twice is appended once";
    // 4661 starts with 466, so the list already covers it.
    EXPECT_EQ(DropCode(7, "466", "4661"), QString("466")) << "a covered code is not appended";
    EXPECT_EQ(DropCode(7, "466", "467"), QString("466,467"));
    const QString full = "4661,4662,4671,4672,4681,4682";  // 29 characters
    // The first 24 characters end at 4681; appending ",4682" gives the full 29.
    EXPECT_EQ(DropCode(7, full.left(24), "4682"), full);
    // Appending ",4691" would make 34 characters, and the field refuses rather than cut the list.
    EXPECT_EQ(DropCode(7, full, "4691"), std::nullopt) << "a list is never cut";
    EXPECT_TRUE(DropCode(15, full, "4691").has_value()) << "the result lists hold 60 characters";
    EXPECT_FALSE(FitsWidth(16, QString(61, '1')));
}

class YearEndWindowTest : public SmallYearFixture
{
protected:
    void SetUp() override
    {
        SmallYearFixture::SetUp();
        // Accounts are added after the base fixture's setup.
        AddAccounts();
    }

    // The parameters stored with the amounts their lists give.
    void StoreComputedParams(TZarAdat params = Params())
    {
        TTable nap;
        // The year's table is read into a TChartTurnovers and closed before the computations run
        // on the chart.
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        TChartTurnovers chart;
        chart.Read(nap);
        db->CloseNapTable(nap);
        YearEndComputation::SumVatLists(params, chart);
        YearEndComputation::ComputeFinancialResult(params, chart);
        StoreParams(params);
    }

    std::unique_ptr<TfrmZaras> OpenClosing()
    {
        auto dialog = std::make_unique<TfrmZaras>(*db, Year);
        // Every dialog test expects the tables to open.
        EXPECT_TRUE(dialog->OpenTables());
        return dialog;
    }

    static TCodeEdit &CodeEdit(TYearEndDialog &dialog, int tag)
    {
        // Assumes the field at the tag is a TCodeEdit; numeric fields such as tag 6 are cast to
        // TNumEdit instead.
        return *static_cast<TCodeEdit *>(dialog.Field(tag));
    }

    static void Leave(TYearEndDialog &dialog, int tag, const QString &text)
    {
        CodeEdit(dialog, tag).setText(text);
        // OnExit is called directly, so the leave checks run without moving the focus.
        CodeEdit(dialog, tag).OnExit();
    }

    static void Drop(TCodeEdit &edit, const QString &code)
    {
        QMimeData data;
        data.setText(code);
        // The drag-enter event comes first so that the edit can accept the drop that follows.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
    }

    static QStringList GridRows(const QTableWidget &grid)
    {
        QStringList rows;
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid.columnCount(); ++column)
                cells << grid.item(row, column)->text();
            rows << cells.join('|');
        }
        return rows;
    }

    RecordingMessageService messages;
};

TEST_F(YearEndWindowTest, ClosingShowsEveryAmountOfTheSmallYear)
{
    StoreComputedParams();
    const auto dialog = OpenClosing();
    const QList<std::pair<const char *, const char *>> panels{
        {"pnlZ05", "270,00"}, {"pnlZ07", "108,00"}, {"pnlZ09", "50,00"}, {"pnlZ11", "0,00"},
        {"pnlAfaPoz", "112,00"}, {"pnlAfaNeg", "0,00"}, {"pnlEredmenyPoz", "570,00"}, {"pnlEredmenyNeg", "0,00"}};
    for (const auto &[panel, text] : panels)
        EXPECT_EQ(dialog->Shown(panel), text) << panel;
    EXPECT_EQ(CodeEdit(*dialog, 17).text(), "4931");
    EXPECT_EQ(static_cast<TNumEdit *>(dialog->Field(6))->Value(), 30);

    // Leaving field 20 recomputes the balance grid and its total: 712 - 570 - 30 - 112 + 30 = 30.
    Leave(*dialog, 20, "4932");
    EXPECT_EQ(GridRows(*dialog->BalanceGrid()),
              (QStringList{"Oszlop 3811|3811|3812|712,00", "Oszlop 4191|4191|4192|-570,00",
                           "Oszlop 4621|4621|4622|-30,00", "Oszlop 4681|4681|4682|-112,00",
                           "Oszlop 8911|8911|8912|30,00"}));
    EXPECT_EQ(dialog->TotalText(), "30,00");

    // The tax amount moves the row whose debit column is the tax's debit column, and the result.
    static_cast<TNumEdit *>(dialog->Field(6))->SetValue(50);
    static_cast<TNumEdit *>(dialog->Field(6))->OnExit();
    EXPECT_EQ(dialog->BalanceGrid()->item(4, 3)->text(), "50,00");
    EXPECT_EQ(dialog->BalanceGrid()->item(2, 3)->text(), "-50,00");
    EXPECT_EQ(dialog->Shown("pnlEredmenyPoz"), "550,00");
    EXPECT_EQ(StoredParams().Z03, 50) << "the recomputation is written";
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(YearEndWindowTest, ListFieldsTotalTheirColumnsAndTakeDroppedCodes)
{
    StoreComputedParams();
    const auto dialog = OpenClosing();
    // Two codes in field 7 raise pnlZ05 from 270 to 428 and the positive VAT from 112 to 270, both
    // by 158.
    Leave(*dialog, 7, "466,467");
    EXPECT_EQ(dialog->Shown("pnlZ05"), "428,00") << "both groups of columns";
    EXPECT_EQ(StoredParams().Z05, 428);
    EXPECT_EQ(dialog->Shown("pnlAfaPoz"), "270,00");

    TCodeEdit &list = CodeEdit(*dialog, 8);
    list.clear();
    Drop(list, "4661");
    // The second drop of the same code adds nothing.
    Drop(list, "4661");
    Drop(list, "4671");
    EXPECT_EQ(list.text(), "4661,4671");
    list.setText("4661,4662,4671,4672,4681,4682");
    // The full list refuses 4691 and stays as it was, with one message naming the code.
    Drop(list, "4691");
    EXPECT_EQ(list.text(), "4661,4662,4671,4672,4681,4682");
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_TRUE(messages.Entries().at(0).text.contains("4691"));

    TCodeEdit &code = CodeEdit(*dialog, 4);
    // A code field takes the dropped code in place of its text.
    Drop(code, "5111");
    EXPECT_EQ(code.text(), "5111");
}

TEST_F(YearEndWindowTest, BadCodesAndListsAreRefused)
{
    StoreComputedParams();
    const auto dialog = OpenClosing();
    const struct {
        int tag;
        const char *text;
        quint16 message;
    } cases[] = {
        {2, "3811", 6},   // a debit column in a credit field
        {1, "7777", 6},   // no such column
        {31, "3811", 6},
        {9, "4661,4662,4671,4672,4681,4682,4", 0},  // 31 characters: a clear text of its own
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        messages.Clear();
        // Balance-row tags are edited only after AddClicked opens the edit panel.
        if (c.tag >= FirstBalanceTag)
            dialog->AddClicked();
        Leave(*dialog, c.tag, c.text);
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().at(0).number, c.message);
    }
    EXPECT_EQ(dialog->Params().Z_2, "") << "a refused code is not taken";
    // The refused list leaves the stored Z08 as it was.
    EXPECT_EQ(StoredParams().Z08, "4671");
    messages.Clear();
    // Cancelling abandons the row, so leaving its field checks nothing.
    dialog->CancelClicked();
    Leave(*dialog, 31, "3811");
    EXPECT_TRUE(messages.Entries().isEmpty()) << "an abandoned row's codes are not checked";
    // An empty code and 4682 in tag 12 are taken without a message.
    Leave(*dialog, 2, "");
    Leave(*dialog, 12, "4682");
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// A code the closing does not know, left for "Zárás" by a click, keeps the focus, and the click
// closes nothing, however it comes.
TEST_F(YearEndWindowTest, ARefusedCodeLeftForTheCloseButtonClosesNothing)
{
    StoreComputedParams();
    // Passed to each click way as a second window.
    QWidget otherWindow;
    otherWindow.show();
    const auto dialog = OpenClosing();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    TCodeEdit &code = CodeEdit(*dialog, 2);
    for (const ClickWays::TWay &way : ClickWays::All) {
        SCOPED_TRACE(way.Name);
        messages.Clear();
        code.setFocus();
        code.setText("7777");
        way.Click(dialog->findChild<QPushButton *>("btnZaras"), &otherWindow);
        // Lets the focus change and the click be handled before the checks.
        QApplication::processEvents();
        EXPECT_EQ(messages.Numbers(), QList<quint16>({6}));
        EXPECT_TRUE(code.hasFocus());
    }
    EXPECT_EQ(dialog->Params().Z_2, "") << "a refused code is not taken";
}

// F2 brings back the code a followed field was last left with as if typed: the column list
// stands on it again.
TEST_F(YearEndWindowTest, F2PutsTheListBackOnTheCodeLastLeft)
{
    const auto dialog = OpenClosing();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    TCodeEdit &field = CodeEdit(*dialog, 1);
    field.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QStringList codes = dialog->ColumnList()->ShownCodes();
    // Two codes are needed so that the first and the last differ.
    ASSERT_GE(codes.size(), 2);
    QTest::keyClicks(&field, codes.first());
    CodeEdit(*dialog, 2).setFocus(Qt::TabFocusReason);
    // Leaving for field 2 and coming back makes the first code the one the field was last left
    // with.
    field.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Selected so that the typed code replaces the text.
    field.selectAll();
    QTest::keyClicks(&field, codes.last());
    ASSERT_EQ(dialog->ColumnList()->CurrentCode(), codes.last());
    QTest::keyClick(&field, Qt::Key_F2);
    EXPECT_EQ(field.text(), codes.first());
    EXPECT_EQ(dialog->ColumnList()->CurrentCode(), codes.first());
}

// The column list shows beside a code field and hides when the click on "Zárás" takes the
// focus: the button stays where the press found it, so the release lands on it and clicks.
TEST_F(YearEndWindowTest, TheButtonsStayWhereTheyAreWhenTheColumnListHides)
{
    const auto dialog = OpenClosing();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto *close = dialog->findChild<QPushButton *>("btnZaras");
    CodeEdit(*dialog, 2).setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->ColumnList()->isVisible());
    const QRect before = close->geometry();
    QSignalSpy clicked(close, &QPushButton::clicked);
    // A point 4 pixels from the button's left edge, where a shifted button would no longer be
    // under it.
    const QPoint leftPart(4, close->height() / 2);
    WindowClicks::Press(close, leftPart);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->ColumnList()->isVisible());
    EXPECT_EQ(close->geometry(), before);
    // Any question the click asks is answered false, so the dialog stays.
    messages.SetFallbackAnswer(false);
    WindowClicks::Release(close, leftPart);
    EXPECT_EQ(clicked.count(), 1) << "the release landed on the button it was pressed on";
}

TEST_F(YearEndWindowTest, NegativeVatBalanceShowsOnTheNegativeSide)
{
    TZarAdat params = Params();
    params.Z04.clear();
    // The VAT lists are changed before computing, so the computed amounts follow them.
    params.Z06 = "466";
    params.Z08 = "4671";
    params.Z10.clear();
    StoreComputedParams(params);
    TZarAdat stored = StoredParams();
    stored.Z07 = 450;  // with Z09 50: -500
    StoreParams(stored);
    const auto dialog = OpenClosing();
    EXPECT_EQ(dialog->Shown("pnlAfaPoz"), "0,00");
    EXPECT_EQ(dialog->Shown("pnlAfaNeg"), "500,00");
}

TEST_F(YearEndWindowTest, BalanceRowsAreAddedChangedAndDeleted)
{
    StoreComputedParams();
    const auto dialog = OpenClosing();
    // While a row is edited the grid is disabled.
    dialog->AddClicked();
    EXPECT_TRUE(dialog->IsEditing());
    EXPECT_FALSE(dialog->BalanceGrid()->isEnabled());
    CodeEdit(*dialog, 30).setText("4931");
    CodeEdit(*dialog, 31).setText("4932");
    dialog->StoreClicked();
    EXPECT_FALSE(dialog->IsEditing());
    // A row reads as debit/credit code, column name and amount.
    EXPECT_EQ(ZasRows().last(), "4931/4932 Oszlop 4931 570");
    EXPECT_EQ(dialog->TotalText(), "570,00") << "the other rows were not recomputed yet";

    dialog->ChangeClicked();
    EXPECT_EQ(CodeEdit(*dialog, 30).text(), "4931");
    CodeEdit(*dialog, 30).setText("5111");
    dialog->StoreClicked();
    // Changing the debit code to 5111 gives the row the amount 400.
    EXPECT_EQ(ZasRows().last(), "5111/4932 Oszlop 5111 400");

    // The first delete is declined and the second is done; both ask message 14 with No as the
    // default.
    messages.QueueAnswers({false, true});
    dialog->DeleteClicked();
    EXPECT_EQ(ZasRows().size(), 6);
    dialog->DeleteClicked();
    EXPECT_EQ(ZasRows().size(), 5);
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{14, 14}));
    EXPECT_EQ(messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);

    dialog->AddClicked();
    // Reject while editing leaves the edit panel only; the dialog's result stays 0.
    dialog->reject();
    EXPECT_FALSE(dialog->IsEditing()) << "Escape leaves the edit panel first";
    EXPECT_EQ(dialog->result(), 0);
}

// Entries posted after the parameters were stored: "Zárás" closes every listed account.
TEST_F(YearEndWindowTest, ClosingPostsFromTheTurnoversAsTheyStand)
{
    StoreComputedParams();
    const auto dialog = OpenClosing();
    // New turnovers in period 8, posted after the parameters were stored.
    AddTurnover("3811", 254, 8);
    AddTurnover("9112", 200, 8);
    AddTurnover("4672", 54, 8);
    dialog->CloseClicked();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{170});
    for (const QStringList &account : Accounts()) {
        SCOPED_TRACE(account.join('/').toStdString());
        // Every account's balance comes out zero within 1e-9.
        EXPECT_NEAR(YearBalance(account[0], account[1]), 0, 1e-9);
    }
    // The result rises from the 570 shown before the new entries.
    EXPECT_EQ(dialog->Shown("pnlEredmenyPoz"), "770,00");

    const QStringList rows = ZasRows();
    const TZarAdat stored = StoredParams();
    // A second closing after a period 9 entry rewrites neither the rows nor Z05.
    AddTurnover("3811", 1, 9);
    dialog->CloseClicked();
    EXPECT_EQ(ZasRows(), rows);
    EXPECT_EQ(StoredParams().Z05, stored.Z05);
    // The first undo removes the closing's postings, leaving the 4192 turnover of period 13 at 0.
    dialog->UndoCloseClicked();
    dialog->UndoCloseClicked();
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{170, 168, 171, 169}));
    EXPECT_EQ(Turnover("4192", 13), 0);
}

class OpeningWindowTest : public YearEndWindowTest
{
protected:
    void CloseYear()
    {
        StoreComputedParams();
        const auto dialog = OpenClosing();
        // Each opening test needs the closing to succeed with message 170.
        dialog->CloseClicked();
        ASSERT_EQ(messages.Numbers(), QList<quint16>{170});
        messages.Clear();
    }

    std::unique_ptr<TfrmNyit> OpenOpening()
    {
        auto dialog = std::make_unique<TfrmNyit>(*db, NextYear);
        EXPECT_TRUE(dialog->OpenTables());
        return dialog;
    }

    // CreateYear returns a negative value on failure.
    void CreateNextYear() { ASSERT_GE(db->CreateYear(NextYear, true), 0); }
};

TEST_F(OpeningWindowTest, BalancesOfThePreviousYearAreOpened)
{
    CloseYear();
    CreateNextYear();
    AddTurnover("3811", 99, 14);  // the closing's second period stays out of the balances
    const auto dialog = OpenOpening();
    EXPECT_TRUE(dialog->IsPreviousYearClosed());
    dialog->RecomputeBalances();
    EXPECT_EQ(GridRows(*dialog->BalanceGrid()),
              (QStringList{"Oszlop 3811|3811|3812|712,00", "Oszlop 4191|4191|4192|-570,00",
                           "Oszlop 4621|4621|4622|-30,00", "Oszlop 4681|4681|4682|-112,00",
                           "Oszlop 8911|8911|8912|30,00"}));
    dialog->OpenClicked();
    // The closing balances become period 0 turnovers of the new year; the -570 row posts 570 on
    // its credit column 4192.
    EXPECT_EQ(Turnover("3811", 0, NextYear), 712);
    EXPECT_EQ(Turnover("4192", 0, NextYear), 570);
    // A second opening, then two undos; after them the period 0 turnover of 3811 is back to 0.
    dialog->OpenClicked();
    dialog->UndoOpenClicked();
    dialog->UndoOpenClicked();
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{176, 174, 177, 178}));
    EXPECT_EQ(Turnover("3811", 0, NextYear), 0);
}

TEST_F(OpeningWindowTest, AColumnMissingFromTheNewChartIsNamed)
{
    CloseYear();
    CreateNextYear();
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, NextYear));
    // With 4682 gone from the next year's chart, the opening is refused with message 175 naming
    // it.
    ASSERT_TRUE(db->DeleteNapRow(nap, "4682"));
    db->CloseNapTable(nap);
    const auto dialog = OpenOpening();
    dialog->RecomputeBalances();
    dialog->OpenClicked();
    ASSERT_EQ(messages.Numbers(), QList<quint16>{175});
    EXPECT_TRUE(messages.Entries().at(0).text.contains("4682"));
    EXPECT_EQ(Turnover("3811", 0, NextYear), 0) << "nothing posted";
}

// The menu of a company whose year is open.
class YearEndMenuTest : public OpeningWindowTest
{
protected:
    void SetUp() override
    {
        OpeningWindowTest::SetUp();
        window = new TfrmMain;
        window->OnFirstActivation = nullptr;
        window->ZKDB = std::make_unique<TZKDB>(dir);
        // The company is open, every right is granted and a previous year exists, so the menu
        // items can be enabled.
        CegNyitva = true;
        Param->Rights.Fill(true);
        Param->PrevYearExists = true;
    }

    void TearDown() override
    {
        delete window;
        OpeningWindowTest::TearDown();
    }

    void Choose(const char *item, int year)
    {
        // Sets the year first, then refreshes the menus, so the item's enabled state follows that
        // year.
        Param->Ev = year;
        KozosWinTools->EnableMenus(true);
        ASSERT_TRUE(window->MenuItem(item)->isEnabled()) << item;
        window->MenuItem(item)->trigger();
    }

    TfrmMain *window = nullptr;
};

TEST_F(YearEndMenuTest, UnclosedPreviousYearRefusesTheOpeningBeforeWritingAnything)
{
    CreateNextYear();
    const QStringList rows = ZasRows();
    {
        // No dialog is expected: the refusal comes before any window opens.
        TModalScript noWindow;
        Choose("Szmvitelizrs1", NextYear);
    }
    EXPECT_EQ(messages.Numbers(), QList<quint16>{173});
    // The refused opening leaves the previous year's rows as they were.
    EXPECT_EQ(ZasRows(), rows) << "the previous year's balances are not rewritten";
}

TEST_F(YearEndMenuTest, BothWindowsOpenFromTheMenu)
{
    {
        TModalScript script;
        script.Expect("frmZaras", [](QWidget &shown) {
            auto &dialog = static_cast<TfrmZaras &>(shown);
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            QWidget *tax = dialog.Field(6);
            tax->setFocus();
            // Inside the closing dialog: Enter on the tax field moves to field 7, Enter on field
            // 20 reaches btnBovit and hides the list, F1 opens the help window on the expected
            // page, and Escape closes.
            QTest::keyClick(tax, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), dialog.Field(7)) << "Enter goes on to the VAT lists";
            EXPECT_TRUE(dialog.ColumnList()->isVisible());
            dialog.Field(20)->setFocus();
            QTest::keyClick(dialog.Field(20), Qt::Key_Enter);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnBovit");
            EXPECT_FALSE(dialog.ColumnList()->isVisible()) << "a button hides the column list";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            EXPECT_TRUE(HelpWindow && HelpWindow->CurrentPage() == HelpContextUrl(344));
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
        Choose("Szmvitelinyitszrs1", Year);
    }
    CloseYear();
    CreateNextYear();
    {
        TModalScript script;
        script.Expect("frmNyit", [this](QWidget &shown) {
            // The opening dialog shows five rows, and the rows are already written when it
            // appears.
            EXPECT_EQ(static_cast<TfrmNyit &>(shown).BalanceGrid()->rowCount(), 5);
            EXPECT_EQ(ZasRows().first(), "3811/3812 Oszlop 3811 712") << "written once shown";
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            static_cast<TfrmNyit &>(shown).AddClicked();
            // Typing "46" in a new row's debit field moves the list to 4621; it shows ten debit
            // codes and no credit code such as 4622.
            QTest::keyClicks(QApplication::focusWidget(), "46");
            TColumnList &list = *static_cast<TfrmNyit &>(shown).ColumnList();
            EXPECT_EQ(list.CurrentCode(), "4621") << "typing moves to the nearest debit column";
            EXPECT_EQ(list.ShownCodes().size(), 10);
            EXPECT_FALSE(list.ShownCodes().contains("4622"));
            // Escape leaves the edit panel first; Reject then closes the dialog.
            QTest::keyClick(&shown, Qt::Key_Escape);
            EXPECT_FALSE(static_cast<TfrmNyit &>(shown).IsEditing());
            Reject(shown);
        });
        Choose("Szmvitelizrs1", NextYear);
    }
    // Both windows ran without any message.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace
