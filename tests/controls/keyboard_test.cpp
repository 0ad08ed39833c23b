/*
 * Checks the free keyboard helpers: validation of typed text by kind letter, the characters
 * KeyChar takes from key events, building and pruning the tab-order list, moving focus with
 * FocusNextControl, and moving a table's row with NavigateTableByKey. The tab-order tests share a
 * fixture that shows the form before the list is taken, then prunes it, so every test starts from
 * the same list of five top-level controls.
 */
#include "controlform.h"
#include "support/fixtures/tablefixture.h"

#include "controls/keyboard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(Keyboard, IsValidTypedTextChecksMonthsAndDates)
{
    // For 'H' the cases accept 0 to 12, also with spaces around, and reject 13, negatives, letters
    // and empty text. For 'D' 29 February passes only in a leap year, with an optional time with
    // or without seconds, and an hour of 25 fails. The kind 'X' accepts any text.
    struct Case { const char *text; char kind; bool valid; };
    const Case cases[] = {
        {"13", 'H', false},
        {" 7 ", 'H', true},
        {"a", 'H', false},
        {"0", 'H', true},
        {"12", 'H', true},
        {"-1", 'H', false},
        {"", 'H', false},
        {"2024.02.29", 'D', true},
        {"2023.02.29", 'D', false},
        {"2024.02.30", 'D', false},
        {"2024.02.29 12:30", 'D', true},
        {"2024.02.29 12:30:15", 'D', true},
        {"2024.02.29 25:00", 'D', false},
        {"", 'D', false},
        {"anything", 'X', true},
    };
    for (const Case &c : cases) {
        // Text and kind together tell a failing case apart, as the empty texts differ only by
        // kind.
        SCOPED_TRACE(std::string(c.text) + " " + c.kind);
        EXPECT_EQ(IsValidTypedText(QString::fromUtf8(c.text), QChar(c.kind)), c.valid);
    }
}

TEST(Keyboard, KeyCharGivesTheCharactersTheFiltersSee)
{
    // Ctrl with a letter gives its control code (C is 3, V is 22, X is 24) even when the event
    // text is empty. Arrows and function keys give 0, and so does Delete although its event text
    // is "\x7f".
    struct Case { int key; Qt::KeyboardModifiers modifiers; const char *text; int expected; };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_C, Qt::ControlModifier, "", 3},
        {Qt::Key_V, Qt::ControlModifier, "", 22},
        {Qt::Key_X, Qt::ControlModifier, "", 24},
        {Qt::Key_7, Qt::NoModifier, "7", '7'},
        {Qt::Key_Comma, Qt::NoModifier, ",", ','},
        {Qt::Key_Left, Qt::NoModifier, "", 0},
        {Qt::Key_F2, Qt::NoModifier, "", 0},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(KeyChar(event).unicode(), c.expected);
    }
}

// a, a panel taking tab stops with two edits inside, a disabled edit, a hidden edit, d.
class TabOrderTest : public ::testing::Test
{
protected:
    // The form is shown before GetTabOrderList is called, and a fatal failure here stops the test
    // body from running.
    void SetUp() override
    {
        a = form.Add<QLineEdit>();
        panel = form.Add<QFrame>();
        // Tab focus makes the panel a tab stop of its own, so its two edits become the nested
        // stops that RemoveNestedTabStops drops.
        panel->setFocusPolicy(Qt::TabFocus);
        auto *layout = new QHBoxLayout(panel);
        layout->addWidget(new QLineEdit(panel));
        layout->addWidget(new QLineEdit(panel));
        disabled = form.Add<QLineEdit>();
        disabled->setEnabled(false);
        hidden = form.Add<QLineEdit>();
        hidden->hide();
        d = form.Add<QLineEdit>();
        ASSERT_TRUE(form.Show());
        tabList = GetTabOrderList(&form.Window());
        RemoveNestedTabStops(tabList);
    }

    ControlForm form;
    QLineEdit *a = nullptr;
    QFrame *panel = nullptr;
    QLineEdit *disabled = nullptr;
    QLineEdit *hidden = nullptr;
    QLineEdit *d = nullptr;
    QList<QWidget *> tabList;
};

TEST_F(TabOrderTest, NestedTabStopsAreRemoved)
{
    // The unpruned list has seven entries, the panel's two edits included, while the pruned list
    // still holds the disabled and hidden edits.
    EXPECT_EQ(GetTabOrderList(&form.Window()).size(), 7);
    EXPECT_EQ(tabList, QList<QWidget *>({a, panel, disabled, hidden, d}));
}

TEST_F(TabOrderTest, FocusNextControlSkipsDisabledAndHiddenControls)
{
    // Going on from the panel passes over the disabled and the hidden edit and lands on d.
    ASSERT_TRUE(ControlForm::Focus(panel));
    EXPECT_TRUE(FocusNextControl(panel, tabList));
    EXPECT_TRUE(d->hasFocus());

    // Inside the panel the panel's place counts.
    ASSERT_TRUE(ControlForm::Focus(a));
    // The search starts from the panel's place in the list, not from a, which holds the focus.
    EXPECT_TRUE(FocusNextControl(panel->findChild<QLineEdit *>(), tabList));
    EXPECT_TRUE(d->hasFocus());
}

TEST_F(TabOrderTest, FocusNextControlOnTheLastControlLeavesTheFocus)
{
    ASSERT_TRUE(ControlForm::Focus(d));
    EXPECT_FALSE(FocusNextControl(d, tabList));
    EXPECT_TRUE(d->hasFocus());

    // With d disabled nothing after the panel can take focus, so the call returns false and the
    // focus stays put.
    d->setEnabled(false);
    ASSERT_TRUE(ControlForm::Focus(panel));
    EXPECT_FALSE(FocusNextControl(panel, tabList));
    EXPECT_TRUE(panel->hasFocus());

    // A widget missing from the list gives false.
    QLineEdit stranger;
    EXPECT_FALSE(FocusNextControl(&stranger, tabList));
}

TEST(Keyboard, NavigateTableByKeyMovesTheTable)
{
    // Three rows, with the cursor on the first code, "0001".
    CodeTable codes;
    codes.Fill(3);
    TTable table;
    codes.Open(table);
    struct Step { int key; const char *code; };
    // PageUp and PageDown jump to the first and the last row, and Left and Return leave the row
    // where it is.
    const Step steps[] = {
        {Qt::Key_Down, "0002"},
        {Qt::Key_Down, "0003"},
        {Qt::Key_Up, "0002"},
        {Qt::Key_PageUp, "0001"},
        {Qt::Key_PageDown, "0003"},
        {Qt::Key_Left, "0003"},
        {Qt::Key_Return, "0003"},
    };
    for (const Step &step : steps) {
        NavigateTableByKey(table, step.key);
        // Streaming the key names the step that failed.
        EXPECT_EQ(table.FieldByName("KOD")->AsString(), step.code) << step.key;
    }
}

} // namespace
