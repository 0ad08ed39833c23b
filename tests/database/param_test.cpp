#include "database/param.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct ColumnListCase
{
    const char *list;
    const char *column;
    bool expected;
};

class ColumnListTest : public ::testing::TestWithParam<ColumnListCase> {};

TEST_P(ColumnListTest, IsAPrefixTest)
{
    const ColumnListCase &c = GetParam();
    EXPECT_EQ(TParam::IsInColumnList(c.list, c.column), c.expected) << c.list << " / " << c.column;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnListTest, ::testing::Values(
        ColumnListCase{"", "381", false},
        ColumnListCase{"", "", false},
        ColumnListCase{",38", "9999", true},
        ColumnListCase{"38,,46", "9", true},
        ColumnListCase{"38,46", "381", true},
        ColumnListCase{"38,46", "4600", true},
        ColumnListCase{"38,46", "3", false},
        ColumnListCase{"38,46", "47", false},
        ColumnListCase{"38,", "47", false},
        ColumnListCase{"38,", "38", true},
        ColumnListCase{"38", "38", true},
        ColumnListCase{"4", "46", true},
        ColumnListCase{"a1", "A1", false},
        ColumnListCase{"38, 46", "46", false}));

TEST(ParamTest, CashAndBankColumnsFollowTheGeneralParameters)
{
    TParam param;
    param.AltPar.AP08 = "381";
    param.AltPar.AP10 = "382";
    param.AltPar.AP12 = "384";
    param.AltPar.AP14 = "385,386";

    EXPECT_TRUE(param.IsCashBankColumn("381", "P"));
    EXPECT_TRUE(param.IsCashBankColumn("382", "P"));
    EXPECT_FALSE(param.IsCashBankColumn("384", "P"));
    EXPECT_TRUE(param.IsCashBankColumn("384", "B"));
    EXPECT_TRUE(param.IsCashBankColumn("386", "B"));
    EXPECT_FALSE(param.IsCashBankColumn("381", "B"));
    EXPECT_FALSE(param.IsCashBankColumn("381", "p"));
    EXPECT_FALSE(param.IsCashBankColumn("384", "b"));
    EXPECT_FALSE(param.IsCashBankColumn("381", ""));
}

TEST(ParamTest, ReplaceFirstFillsOnlyTheFirstPlaceholder)
{
    EXPECT_EQ(TParam::ReplaceFirst("Év: {ev}, újra {ev}", "{ev}", "2024"), "Év: 2024, újra {ev}");
    EXPECT_EQ(TParam::ReplaceFirst("{ev}", "{ev}", ""), "");
    EXPECT_EQ(TParam::ReplaceFirst("nincs benne", "{ev}", "2024"), "nincs benne");
    EXPECT_EQ(TParam::ReplaceFirst("szöveg", "", "x"), "szöveg");
}

TEST(ParamTest, ReplaceFirstRemovesTheFirstOccurrenceOfTheResult)
{
    // The inserted value, alone or with the text before it, holds the token first.
    EXPECT_EQ(TParam::ReplaceFirst("{ev}", "{ev}", "<{ev}>"), "<>{ev}");
    EXPECT_EQ(TParam::ReplaceFirst("aab", "ab", "bc"), "cab");
}

struct MonthCase
{
    int year;
    int month;
    int days;
};

class DaysInMonthTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(DaysInMonthTest, Counts)
{
    EXPECT_EQ(TParam::DaysInMonth(GetParam().year, GetParam().month), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(Cases, DaysInMonthTest, ::testing::Values(
        MonthCase{1900, 2, 28}, MonthCase{2000, 2, 29}, MonthCase{2004, 2, 29},
        MonthCase{2005, 2, 28}, MonthCase{2005, 13, 30}, MonthCase{2005, 0, 30},
        MonthCase{2005, -1, 30}, MonthCase{2005, 1, 31}, MonthCase{2005, 7, 31},
        MonthCase{2005, 8, 31}, MonthCase{2005, 12, 31}, MonthCase{2005, 4, 30},
        MonthCase{2005, 11, 30}));

TEST(ParamTest, StartsEmpty)
{
    const TParam param;
    EXPECT_EQ(param.UserNo, 0);
    EXPECT_EQ(param.Ev, 0);
    EXPECT_FALSE(param.Rights[301]);
    EXPECT_FALSE(param.Rights[400]);
    EXPECT_TRUE(param.TableNames[19].isEmpty());
    for (const qint16 flag : param.PeriodOpen)
        EXPECT_EQ(flag, 0);
}

TEST(ParamTest, RightsAndTableNamesKeepTheirNumbering)
{
    TParam param;
    param.Rights[324] = true;
    param.TableNames[1] = "Mérleg";
    EXPECT_TRUE(param.Rights[324]);
    EXPECT_FALSE(param.Rights[323]);
    EXPECT_EQ(param.TableNames[1], "Mérleg");
    EXPECT_THROW(param.Rights[300], std::out_of_range);
    EXPECT_THROW(param.Rights[401], std::out_of_range);
    EXPECT_THROW(param.TableNames[0], std::out_of_range);
    EXPECT_THROW(param.TableNames[20], std::out_of_range);
}

} // namespace
