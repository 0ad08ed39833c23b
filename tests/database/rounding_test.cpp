/*
 * Checks RoundHalfAway and RoundByMode against case tables.
 */
#include "database/text/rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(Rounding, RoundHalfAwayTakesHalvesAwayFromZero)
{
    struct Case { double x; double expected; };
    // Halves go away from zero on both sides. 1e15 + 0.5 is still exact in double precision, so it
    // rounds to 1e15 + 1.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.5, 1},
        {-0.5, -1},
        {2.4999, 2},
        {-2.4999, -2},
        {0.4, 0},
        {-0.4, 0},
        {0, 0},
        {1e15 + 0.5, 1e15 + 1},
        // The half is added in double precision: the sum rounds up to 1 before the cut.
        {0.49999999999999994, 1},
        {-0.49999999999999994, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfAway(c.x), c.expected);
    }
}

TEST(Rounding, RoundByModeRoundsAtTheModesUnit)
{
    struct Case { qint16 mode; double x; double expected; };
    // Modes 0 to 5 round to 0.01, 0.1, 1, 10, 100 and 1000, so mode 4 takes 149.99 to 100 and 150
    // to 200. Modes 6, 7 and -1 return the value unchanged.
    const Case cases[] = {
        {0, 0.125, 0.13},
        {0, -0.125, -0.13},
        {0, 12.344, 12.34},
        // 1.005 * 100 is 100.49999999999999 in double precision.
        {0, 1.005, 1.0},
        {1, 0.25, 0.3},
        {1, -0.25, -0.3},
        {2, 2.5, 3},
        {2, -2.5, -3},
        {3, 25, 30},
        {3, -25, -30},
        {3, 24.9, 20},
        {4, 150, 200},
        {4, 149.99, 100},
        {5, 1500, 2000},
        {5, -1500, -2000},
        {5, 499.9, 0},
        {6, 3.14159, 3.14159},
        {7, 3.14159, 3.14159},
        {-1, 3.14159, 3.14159},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " x " << c.x);
        EXPECT_EQ(RoundByMode(c.mode, c.x), c.expected);
    }
}

} // namespace
