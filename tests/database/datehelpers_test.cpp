/*
 * Checks DaysInMonth on the Gregorian leap rule, where 1900 and 2100 are not leap years but 2000
 * is, on each month's length, and on months outside 1..12, which give 30.
 */
#include "database/datehelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(DateHelpers, DaysInMonth)
{
    struct Case { int year; int month; int expected; };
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
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.expected);
    }
}

} // namespace
