/*
 * Drives a TDateEdit in the shared EditTest fixture with real key and mouse events. It checks that
 * the field holds whole days, blanks day zero, filters typing and refuses to let focus go on an
 * invalid date. F4 or Space opens the popup, a Tdeform child found with findChild, and keys reach
 * it through its calendar named "mc". Only a confirmed pick writes the field. FocusCounter bounds
 * how often focus bounces between two invalid fields.
 */
#include "controlform.h"

#include "controls/calendarpopup.h"
#include "controls/tdateedit.h"
#include "controls/tmybevel.h"

#include <QCalendarWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the field displays for day zero: every digit place of year, month and day is shown as an
// underscore.
constexpr char Blank[] = "____.__.__";

// Counts the focus events of a control.
class FocusCounter : public QObject
{
public:
    explicit FocusCounter(QWidget *control) { control->installEventFilter(this); }
    int ins = 0;
    int outs = 0;

protected:
    // Returning false lets every event go on to the field, so counting never changes how the field
    // behaves.
    bool eventFilter(QObject *, QEvent *event) override
    {
        ins += event->type() == QEvent::FocusIn;
        outs += event->type() == QEvent::FocusOut;
        return false;
    }
};

class TDateEditTest : public EditTest<TDateEdit>
{
protected:
    // Clears the field and puts the cursor at the start before typing, so earlier text or an
    // earlier cursor position cannot shift where the digits land.
    static void Type(TDateEdit *field, const char *digits)
    {
        field->clear();
        field->home(false);
        QTest::keyClicks(field, digits);
    }

    // Returns null rather than a hidden popup, so a test can ASSERT that F4 really showed it.
    Tdeform *OpenPopup()
    {
        QTest::keyClick(edit, Qt::Key_F4);
        Tdeform *popup = edit->findChild<Tdeform *>();
        return popup && popup->isVisible() ? popup : nullptr;
    }

    static void PopupKey(Tdeform *popup, Qt::Key key)
    {
        QTest::keyClick(popup->findChild<QCalendarWidget *>(QStringLiteral("mc")), key);
    }
};

TEST_F(TDateEditTest, HoldsWholeDaysAndShowsBlankForDayZero)
{
    EXPECT_EQ(edit->Date(), DateTimeUtil::Today());
    EXPECT_EQ(edit->text(), DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    // The fraction is dropped: 45351.75 becomes day 45351, which the field shows as 2024.02.29.
    edit->SetDate(45351.75);
    EXPECT_EQ(edit->Date(), 45351);
    EXPECT_EQ(edit->text(), "2024.02.29");
    edit->SetDate(0);
    EXPECT_EQ(edit->Date(), 0);
    EXPECT_EQ(edit->displayText(), Blank);
}

TEST_F(TDateEditTest, LeftBlankHoldsDayZero)
{
    Enter();
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->Date(), 0);
    EXPECT_EQ(edit->displayText(), Blank);
}

TEST_F(TDateEditTest, TakesDigitsOnlyAndF2BringsBackTheLastDate)
{
    Enter();
    // Characters that are not digits are thrown away, so the digits 20240315 fill the field as
    // 2024.03.15.
    Type(edit, "2024a-0/315");
    EXPECT_EQ(edit->text(), "2024.03.15");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 3, 15));

    Enter();
    Type(edit, "20250101");
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    // F2 replaces the typed 2025.01.01 with the date last left, and raises textEdited as if the
    // user had typed it.
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 3, 15));
    EXPECT_EQ(edit->text(), "2024.03.15");
    ASSERT_EQ(edited.size(), 1) << "the date brought back counts as typed";
    EXPECT_EQ(edited.first().first().toString(), "2024.03.15");
}

TEST_F(TDateEditTest, AnInvalidDateKeepsTheFocus)
{
    int exits = 0;
    edit->OnExit = [&] { ++exits; };
    edit->SetDate(DateTimeUtil::EncodeDate(2024, 1, 10));
    Enter();
    // 30 February is not a date, so Tab leaves focus in the field. The stored date stays at 10
    // January and OnExit is not run.
    Type(edit, "20240230");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 1, 10));
    EXPECT_EQ(exits, 0);

    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    // A half-typed date is refused in the same way.
    Type(edit, "202402");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());

    // 2024 is a leap year, so 29 February is accepted, the field lets focus go and OnExit runs
    // once.
    Type(edit, "20240229");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 2, 29));
    EXPECT_EQ(exits, 1);
}

TEST_F(TDateEditTest, TwoInvalidDateFieldsNeverPassTheFocusToAndFro)
{
    auto *second = form.Add<TDateEdit>();
    const FocusCounter first(edit);
    const FocusCounter next(second);
    // The second field holds an impossible month, so both fields reject their text.
    second->setText(QStringLiteral("2024.13.01"));
    Enter();
    Type(edit, "20240230");

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    second->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    // Waiting lets any posted focus changes run. The upper bounds on the counters show that focus
    // did not bounce back and forth.
    QTest::qWait(20);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_LE(first.ins, 4);
    EXPECT_LE(next.outs, 2);

    // Once in the second field, its own invalid date keeps the focus there.
    Type(edit, "20240229");
    // The first field is valid now, so it lets focus go. The second field's month 13 then keeps
    // the focus there.
    second->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(second->hasFocus());
    edit->setFocus(Qt::MouseFocusReason);
    QTest::qWait(20);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 2, 29));
}

TEST_F(TDateEditTest, PopupMovesByDaysAndWeeksNeverBelowDayZero)
{
    edit->SetDate(3);
    Enter();
    Tdeform *popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), "deform");
    EXPECT_EQ(popup->size(), QSize(179, 144));
    EXPECT_EQ(popup->pos(), edit->mapToGlobal(QPoint(0, edit->height())) + QPoint(-2, -1));
    EXPECT_EQ(popup->ShownDate(), 3);
    struct Step { Qt::Key key; TDateTime date; };
    // From day 3, Up would go a week back to -4 and is held at day 0, and Left at day 0 stays
    // there. Right then gives 1, Down adds seven to reach 8, and Left gives 7.
    const Step steps[] = {
        {Qt::Key_Up, 0}, {Qt::Key_Left, 0}, {Qt::Key_Right, 1}, {Qt::Key_Down, 8}, {Qt::Key_Left, 7},
    };
    for (const Step &step : steps) {
        PopupKey(popup, step.key);
        EXPECT_EQ(popup->ShownDate(), step.date) << step.key;
    }
    // Return confirms the pick: the popup hides, focus returns to the field, and the field takes
    // day 7 with the cursor at its start.
    PopupKey(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Date(), 7);
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(TDateEditTest, PopupClosedWithoutConfirmingLeavesTheDate)
{
    const TDateTime date = DateTimeUtil::EncodeDate(2024, 5, 20);
    edit->SetDate(date);
    Enter();
    // Each of these keys closes the popup after it has moved a day, without writing the moved day
    // back.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_F4, Qt::Key_K}) {
        Tdeform *popup = OpenPopup();
        ASSERT_TRUE(popup) << key;
        PopupKey(popup, Qt::Key_Right);
        PopupKey(popup, key);
        EXPECT_FALSE(popup->isVisible()) << key;
        EXPECT_EQ(edit->Date(), date) << key;
    }

    QTest::keyClick(edit, Qt::Key_Space);
    Tdeform *popup = edit->findChild<Tdeform *>();
    ASSERT_TRUE(popup->isVisible());
    auto *calendar = popup->findChild<QCalendarWidget *>();
    // Emitting activated directly confirms that date, just as Return does.
    emit calendar->activated(QDate(2024, 6, 1));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->Date(), DateTimeUtil::EncodeDate(2024, 6, 1));
}

TEST_F(TDateEditTest, PopupShowsTodayForABlankFieldAndTakesTheColours)
{
    edit->SetDate(0);
    edit->SetTitleBackColor(QColor(Qt::darkGreen));
    edit->SetMonthBackColor(QColor(Qt::yellow));
    Enter();
    Tdeform *popup = OpenPopup();
    ASSERT_TRUE(popup);
    // A blank field opens the calendar on today. The title colour reaches both bevel colours, and
    // the month colour becomes the calendar's base.
    EXPECT_EQ(popup->ShownDate(), DateTimeUtil::Today());
    const auto *bevel = popup->findChild<TMyBevel *>(QStringLiteral("mb"));
    EXPECT_EQ(bevel->LoveredColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(bevel->HighLineColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(popup->findChild<QCalendarWidget *>()->palette().color(QPalette::Base), QColor(Qt::yellow));
    PopupKey(popup, Qt::Key_Escape);
}

// The calendar speaks Hungarian on any machine: its month and its first column, Monday.
TEST_F(TDateEditTest, PopupNamesTheMonthInHungarian)
{
    edit->SetDate(DateTimeUtil::EncodeDate(2026, 12, 31));
    Enter();
    Tdeform *popup = OpenPopup();
    ASSERT_TRUE(popup);
    const auto *month = popup->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("december"));
    EXPECT_EQ(popup->findChild<QCalendarWidget *>()->firstDayOfWeek(), Qt::Monday);
    PopupKey(popup, Qt::Key_Escape);
}

TEST_F(TDateEditTest, PopupStaysOnTheScreen)
{
    const QRect screen = edit->screen()->geometry();
    // The window is put near the bottom right corner, where a popup placed below the field would
    // overhang the screen.
    form.Window().move(screen.right() - 60, screen.bottom() - 40);
    ASSERT_TRUE(form.Show());
    Enter();
    Tdeform *popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(screen.contains(popup->frameGeometry()));
    PopupKey(popup, Qt::Key_Escape);
}

} // namespace
