/*
 * Checks the static helpers of TParam and the state a fresh TParam holds: matching a column code
 * against a comma-separated list, replacing the first occurrence of a token, counting the days of
 * a month, and telling cash and bank columns apart by the general parameters. It also checks the
 * numbering of the Rights and TableNames arrays. Each helper test runs a case table, and
 * SCOPED_TRACE names the inputs of a failing case.
 */
#include "database/context/param.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ParamTest, IsInColumnListMatchesItemsAsPrefixes)
{
    struct Case { const char *list; const char *column; bool expected; };
    // Each comma-separated item matches a column that starts with it. An empty item, as in ",38"
    // or "38,,46", matches every column, even an empty one, while an empty list matches none.
    // Items are neither trimmed nor case-folded, and an item longer than the column, "381" against
    // "38", fails.
    const Case cases[] = {
        {"", "381", false},
        {"", "", false},
        {",38", "999", true},
        {",", "", true},
        {"38,46", "381", true},
        {"38,46", "4600", true},
        {"38,46", "3", false},
        {"38,46", "", false},
        {"38,46", "47", false},
        {"38,", "381", true},
        {"38,", "999", false},
        {"38,,46", "999", true},
        {"381", "38", false},
        {"38", "38", true},
        {" 38", "381", false},
        {"38 ", "381", false},
        {"ab", "AB1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.column);
        EXPECT_EQ(TParam::IsInColumnList(QString::fromUtf8(c.list), QString::fromUtf8(c.column)),
                  c.expected);
    }
}

TEST(ParamTest, ReplaceFirstReplacesOnlyTheFirstOccurrence)
{
    struct Case { const char *text; const char *token; const char *value; const char *expected; };
    // An empty token leaves the text as it is; an empty value deletes the token.
    const Case cases[] = {
        {"{ev} és {ev}", "{ev}", "2006", "2006 és {ev}"},
        {"Év: {ev}", "{ev}", "2006", "Év: 2006"},
        {"nincs benne", "{ev}", "2006", "nincs benne"},
        {"a{ev}b", "{ev}", "", "ab"},
        {"a{ev}b", "", "x", "a{ev}b"},
        {"", "{ev}", "x", ""},
        // The value goes in first, so a token inside it is the one removed.
        {"a {ev} b", "{ev}", "X{ev}Y", "a XY{ev} b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TParam::ReplaceFirst(QString::fromUtf8(c.text), QString::fromUtf8(c.token),
                                       QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ParamTest, DaysInMonthCountsEveryMonthValue)
{
    struct Case { int year; int month; int expected; };
    // Leap years follow the Gregorian rule: 1900 and 2100 give 28, while 2000 and 2004 give 29. A
    // month outside 1 to 12 gives 30.
    const Case cases[] = {
        {1900, 2, 28},
        {2000, 2, 29},
        {2004, 2, 29},
        {2005, 2, 28},
        {2100, 2, 28},
        {2005, 1, 31},
        {2005, 4, 30},
        {2005, 7, 31},
        {2005, 8, 31},
        {2005, 9, 30},
        {2005, 11, 30},
        {2005, 12, 31},
        {2005, 0, 30},
        {2005, 13, 30},
        {2005, -1, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "." << c.month);
        EXPECT_EQ(TParam::DaysInMonth(c.year, c.month), c.expected);
    }
}



TEST(ParamTest, CashAndBankColumnsFollowTheGeneralParameters)
{
    TParam param;
    param.AltPar.AP08 = "381";
    param.AltPar.AP10 = "382";
    param.AltPar.AP12 = "384";
    param.AltPar.AP14 = "385,386";

    // Kind "P" accepts the columns of AP08 and AP10, and kind "B" those of AP12 and AP14. AP14 is
    // itself a list, so 386 matches its second item. The kind is compared exactly, so "p", "b" or
    // an empty kind gives false.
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
    // Rights is numbered 301 to 400 and TableNames 1 to 19; an index outside these throws
    // std::out_of_range.
    EXPECT_THROW(param.Rights[300], std::out_of_range);
    EXPECT_THROW(param.Rights[401], std::out_of_range);
    EXPECT_THROW(param.TableNames[0], std::out_of_range);
    EXPECT_THROW(param.TableNames[20], std::out_of_range);
}

} // namespace
