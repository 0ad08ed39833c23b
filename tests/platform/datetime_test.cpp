/*
 * Tests DateTimeUtil, whose TDateTime is a double: the whole part counts days from 1899-12-30 and
 * the fraction is the time of day. The tests cover conversions to and from QDate and QDateTime,
 * the "yyyy.MM.dd" texts, "M/d/yyyy" SQL literals, and parsers for both forms. Non-finite or
 * out-of-range numbers give invalid dates and empty texts. EncodeDate throws EDatabaseError with a
 * Hungarian message for impossible dates.
 */
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/dberror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DateTimeUtil;

TEST(DateTimeTest, DayNumbersCountFromTheLastDaysOf1899)
{
    struct Case
    {
        QDate date;
        int day;
    };
    // Day 0 is 1899-12-30, so 1900-01-01 is day 2 and earlier dates are negative. The range runs
    // from year 1 (-693593) to 9999 (2958465). FromDate, ToDate and EncodeDate must agree on every
    // case.
    const Case cases[] = {
        {QDate(1899, 12, 30), 0},      {QDate(1899, 12, 31), 1},      {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1},     {QDate(1800, 1, 1), -36522},   {QDate(2000, 1, 1), 36526},
        {QDate(2024, 2, 29), 45351},   {QDate(1, 1, 1), -693593},     {QDate(9999, 12, 31), 2958465},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FromDate(c.date), c.day) << c.day;
        EXPECT_EQ(ToDate(c.day), c.date) << c.day;
        EXPECT_EQ(EncodeDate(c.date.year(), c.date.month(), c.date.day()), c.day);
    }
}

TEST(DateTimeTest, TheFractionIsTheTimeCountedForwardFromMidnight)
{
    struct Case
    {
        TDateTime value;
        QDateTime stamp;
    };
    // The day is the value truncated toward zero, and the time counts forward from midnight by the
    // size of the fraction. So -1.25 is day -1 (1899-12-29) at 06:00, not floor -2 at 18:00.
    const Case cases[] = {
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-2.5, QDateTime(QDate(1899, 12, 28), QTime(12, 0))},
        {0.5, QDateTime(QDate(1899, 12, 30), QTime(12, 0))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToDateTime(c.value), c.stamp) << c.value;
        EXPECT_DOUBLE_EQ(FromDateTime(c.stamp), c.value);
        // ToDate drops the time part in both directions of sign.
        EXPECT_EQ(ToDate(c.value), c.stamp.date()) << c.value;
    }
}

TEST(DateTimeTest, TimesRoundToTheMillisecond)
{
    // The value falls 1e-10 day (about 8.64 µs) short of midnight. Rounding to the millisecond
    // carries it into the next day, and both texts follow the rounded stamp.
    const TDateTime almostMidnight = 2 + 0.9999999999;
    EXPECT_EQ(ToDateTime(almostMidnight), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    EXPECT_EQ(DateTimeToStr(almostMidnight), QStringLiteral("1900.01.02 00:00:00"));
    EXPECT_EQ(DateToStr(almostMidnight), QStringLiteral("1900.01.02"));
    // A time with 999 ms must survive the trip through the double exactly.
    const TDateTime stamp = FromDateTime(QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 999)));
    EXPECT_EQ(ToDateTime(stamp).time(), QTime(2, 30, 15, 999));
}

TEST(DateTimeTest, Texts)
{
    EXPECT_EQ(DateToStr(45351), QStringLiteral("2024.02.29"));
    EXPECT_EQ(DateToStr(2.75), QStringLiteral("1900.01.01"));
    EXPECT_EQ(DateToStr(-1.25), QStringLiteral("1899.12.29"));
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(DateToStr(EncodeDate(5, 1, 2)), QStringLiteral("0005.01.02"));
    EXPECT_EQ(DateTimeToStr(2.75), QStringLiteral("1900.01.01 18:00:00"));
    EXPECT_EQ(DateTimeToStr(-1.25), QStringLiteral("1899.12.29 06:00:00"));
    // Seconds are cut, not rounded.
    EXPECT_EQ(DateTimeToStr(45351 + 3661.9 / 86400), QStringLiteral("2024.02.29 01:01:01"));
}

TEST(DateTimeTest, NoNumberGivesNoDate)
{
    // 1e300 is finite but far beyond day 2958465, so it is handled like NaN and infinity.
    for (const TDateTime value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_FALSE(ToDate(value).isValid());
        EXPECT_FALSE(ToDateTime(value).isValid());
        EXPECT_TRUE(DateToStr(value).isEmpty());
        EXPECT_TRUE(DateTimeToStr(value).isEmpty());
        EXPECT_TRUE(SqlDateLiteral(value).isEmpty());
    }
    // An invalid QDate maps to day 0, the epoch itself.
    EXPECT_EQ(FromDate(QDate()), 0);
}

TEST(DateTimeTest, EncodeDateRefusesImpossibleDates)
{
    struct Case
    {
        int year, month, day;
        const char *message;
    };
    // The message echoes the input with a two-digit month and day and an at least four-digit year,
    // so 10000 shows all five digits. Years 0 and 10000 fall outside the accepted 1–9999.
    const Case cases[] = {
        {2023, 2, 29, "Érvénytelen dátum: 2023.02.29"},
        {2024, 13, 1, "Érvénytelen dátum: 2024.13.01"},
        {2024, 4, 31, "Érvénytelen dátum: 2024.04.31"},
        {2024, 1, 0, "Érvénytelen dátum: 2024.01.00"},
        {0, 1, 1, "Érvénytelen dátum: 0000.01.01"},
        {10000, 1, 1, "Érvénytelen dátum: 10000.01.01"},
    };
    for (const Case &c : cases) {
        try {
            EncodeDate(c.year, c.month, c.day);
            // Reached only when EncodeDate returns instead of throwing.
            ADD_FAILURE() << c.message;
        } catch (const EDatabaseError &error) {
            // The message is compared as UTF-8 because it contains accented letters.
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(DateTimeTest, ReadsDates)
{
    struct Case
    {
        const char *text;
        QDate date;  // invalid: refused
    };
    // Accepted: a four-digit year, '.', '-' or '/' used the same way throughout, one- or two-digit
    // month and day, one trailing dot only with '.', and outer spaces. Refused: two-digit years,
    // three-digit parts, signs, inner spaces, mixed separators, a second trailing dot, the
    // M/d/yyyy form and empty text.
    const Case cases[] = {
        {"2024.02.29", QDate(2024, 2, 29)},
        {"2024.02.29.", QDate(2024, 2, 29)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2024/2/29", QDate(2024, 2, 29)},
        {"2024.3.5", QDate(2024, 3, 5)},
        {" 2024.03.05 ", QDate(2024, 3, 5)},
        {"1899.12.30", QDate(1899, 12, 30)},
        {"2023.02.29", QDate()},
        {"2024.13.01", QDate()},
        {"2024.00.10", QDate()},
        {"0000.01.01", QDate()},
        {"24.02.29", QDate()},
        {"2024.02", QDate()},
        {"2024.02.29.1", QDate()},
        {"2024.02.29..", QDate()},
        {"2024-02-29.", QDate()},
        {"2024.02-29", QDate()},
        {"2024.002.09", QDate()},
        {"+024.02.09", QDate()},
        {"2024. 2. 9", QDate()},
        {"3/5/2008", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases) {
        // A sentinel start value; the value is checked only when the text was read.
        TDateTime value = -7;
        const bool read = TryStrToDate(QString::fromUtf8(c.text), value);
        EXPECT_EQ(read, c.date.isValid()) << c.text;
        if (read) {
            EXPECT_EQ(ToDate(value), c.date) << c.text;
        }
    }
}

TEST(DateTimeTest, ReadsSqlDates)
{
    struct Case
    {
        const char *text;
        QDate date;  // invalid: refused
    };
    // SQL dates accept only M/d/yyyy with '/' and a four-digit year. The month comes first, so
    // 13/1/2024 fails, and year-first or dotted forms are refused.
    const Case cases[] = {
        {"3/5/2008", QDate(2008, 3, 5)},
        {"03/05/2008", QDate(2008, 3, 5)},
        {"12/31/1999", QDate(1999, 12, 31)},
        {"2/29/2024", QDate(2024, 2, 29)},
        {"13/1/2024", QDate()},
        {"2/30/2024", QDate()},
        {"3/5/08", QDate()},
        {"3-5-2008", QDate()},
        {"2008.03.05", QDate()},
        {"2008/3/5", QDate()},
        {"3/5/2008/1", QDate()},
    };
    for (const Case &c : cases) {
        TDateTime value = -7;
        const bool read = TryParseSqlDate(QString::fromUtf8(c.text), value);
        EXPECT_EQ(read, c.date.isValid()) << c.text;
        if (read) {
            EXPECT_EQ(ToDate(value), c.date) << c.text;
        }
    }
}

TEST(DateTimeTest, SqlLiteralsReadBack)
{
    // The literal drops leading zeros and any time part; the 0.75 day is ignored.
    EXPECT_EQ(SqlDateLiteral(EncodeDate(2008, 3, 5)), QStringLiteral("3/5/2008"));
    EXPECT_EQ(SqlDateLiteral(EncodeDate(2024, 12, 31) + 0.75), QStringLiteral("12/31/2024"));
    // Year 5, a day before the epoch and a leap day must each survive a literal followed by a
    // parse.
    for (const TDateTime day : {EncodeDate(5, 1, 2), EncodeDate(1899, 12, 29), EncodeDate(2024, 2, 29)}) {
        TDateTime value = 0;
        ASSERT_TRUE(TryParseSqlDate(SqlDateLiteral(day), value)) << SqlDateLiteral(day).toStdString();
        EXPECT_EQ(value, day);
    }
}

TEST(DateTimeTest, NowIsWithinToday)
{
    // Today is sampled on both sides of Now, so a midnight crossing between the calls still
    // passes: Now must lie from the first day's start to before the end of the second.
    const TDateTime before = Today();
    const TDateTime now = Now();
    const TDateTime after = Today();
    EXPECT_EQ(before, std::floor(before));
    EXPECT_GE(now, before);
    EXPECT_LT(now, after + 1);
}
