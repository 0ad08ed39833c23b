#include "controlform.h"

#include "controls/tnumedit.h"

#include <gtest/gtest.h>

namespace {

using TNumEditTest = EditTest<TNumEdit>;

TEST_F(TNumEditTest, StartsAtZeroWithTheDefaultMask)
{
    EXPECT_EQ(edit->Mask(), ",#0.0");
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->MaskedText(), "0,0");
    edit->SetMask(QString());
    EXPECT_EQ(edit->Mask(), "#");
}

TEST_F(TNumEditTest, TypingKeepsSignsDigitsAndOneDecimalComma)
{
    struct Case { const char *mask; const char *typed; const char *text; double value; };
    const Case cases[] = {
        {",#0.00", "12,345", "12,345", 12.345},
        {",#0.00", "a1b2 x", "12", 12},
        {",#0.00", "1,2,3", "1,23", 1.23},
        {",#0.00", "-", "-", 0},
        {",#0.00", "+7", "+7", 7},
        {",#0.00", "-0,5", "-0,5", -0.5},
        {",#0.00", "1-2", "1-2", 0},
        {",#0.00", "1.5", "15", 15},
        {",#0", "12,5", "125", 125},
        {"#0", "3\r", "3", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        edit->SetMask(QString::fromUtf8(c.mask));
        Enter();
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->Value(), c.value);
        Leave();
    }
}

TEST_F(TNumEditTest, PastedTextIsFilteredToANumber)
{
    int changes = 0;
    edit->OnChange = [&] { ++changes; };
    edit->setText(QStringLiteral("1 234,5 Ft,6"));
    EXPECT_EQ(edit->text(), "1234,56");
    EXPECT_EQ(edit->Value(), 1234.56);
    EXPECT_EQ(changes, 1);
}

TEST_F(TNumEditTest, LeavingRoundsToTheMaskAndF2BringsItBack)
{
    edit->SetMask(QStringLiteral(",#0.00"));
    int exits = 0;
    edit->OnExit = [&] { ++exits; };
    Enter();
    QTest::keyClicks(edit, "12,345");
    Leave();
    EXPECT_EQ(edit->Value(), 12.35);
    EXPECT_EQ(edit->text(), "12,35");
    EXPECT_EQ(exits, 1);

    Enter();
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->Value(), 7);
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->Value(), 12.35);
    EXPECT_EQ(edit->text(), "12,35");
}

TEST_F(TNumEditTest, ShowsTheMaskedValueWhenNotFocused)
{
    struct Case { const char *mask; double value; const char *shown; };
    const Case cases[] = {
        {",#0.00", 12.345, "12,35"},
        {",#0.00", 1.115, "1,12"},
        {",#0.00", 1234567.891, "1 234 567,89"},
        {",#0", -1234.5, "-1 235"},
        {"#0", 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        edit->SetMask(QString::fromUtf8(c.mask));
        edit->SetValue(c.value);
        EXPECT_EQ(edit->Value(), c.value);
        EXPECT_EQ(edit->MaskedText(), QString::fromUtf8(c.shown));
    }
    EXPECT_FALSE(edit->grab().isNull());
    Enter();
    EXPECT_FALSE(edit->grab().isNull());
}

// The amount fields of the cash/bank page: 100 pixels wide, 94 of them room for the figure.
// A figure too wide for them is drawn whole in a smaller font, sign and all.
TEST_F(TNumEditTest, AFigureTooWideForTheFieldIsDrawnWholeInASmallerFont)
{
    constexpr int Room = 94;
    edit->SetMask(QStringLiteral(",#0.00"));
    edit->setFixedWidth(100);
    struct Case { double value; const char *shown; bool smaller; };
    const Case cases[] = {
        {-123456789, "-123 456 789,00", true},
        {123456789, "123 456 789,00", true},
        {-9999999999, "-9 999 999 999,00", true},
        {7874015747, "7 874 015 747,00", true},
        {-12345.6, "-12 345,60", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        edit->SetValue(c.value);
        ASSERT_EQ(edit->MaskedText(), QString::fromUtf8(c.shown));
        const QFont font = edit->MaskedTextFont();
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(edit->MaskedText()), Room);
        EXPECT_EQ(font.pointSizeF() < edit->font().pointSizeF(), c.smaller);
        if (c.smaller) {
            QFont larger = font;
            larger.setPointSizeF(font.pointSizeF() + 0.5);
            EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(edit->MaskedText()), Room) << "no smaller than needed";
        }
    }
}

TEST_F(TNumEditTest, LimitsApplyOnlyWithAMax)
{
    edit->SetMin(100);
    edit->SetValue(5);
    EXPECT_EQ(edit->Value(), 5);
    edit->SetValue(-5000);
    EXPECT_EQ(edit->Value(), -5000);

    // A month field.
    edit->SetMask(QStringLiteral(",#0"));
    edit->SetMin(0);
    edit->SetMax(12);
    edit->SetValue(50);
    EXPECT_EQ(edit->Value(), 12);
    EXPECT_EQ(edit->text(), "12");
    edit->SetValue(-3);
    EXPECT_EQ(edit->Value(), 0);
    Enter();
    QTest::keyClicks(edit, "13");
    EXPECT_EQ(edit->Value(), 13);
    Leave();
    EXPECT_EQ(edit->Value(), 12);
    edit->SetMin(20);
    EXPECT_EQ(edit->Value(), 20);
}

TEST_F(TNumEditTest, DecimalCommaNeedsAPointInTheMask)
{
    edit->SetMask(QStringLiteral("#0"));
    Enter();
    QTest::keyClicks(edit, "2,5");
    EXPECT_EQ(edit->text(), "25");
    edit->SetMask(QStringLiteral("#0.0"));
    edit->clear();
    QTest::keyClicks(edit, "2,5");
    EXPECT_EQ(edit->text(), "2,5");
}

} // namespace
