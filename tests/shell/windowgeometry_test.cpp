#include "shell/frame/windowgeometry.h"

#include <gtest/gtest.h>

namespace {

const QRect Primary(0, 0, 1920, 1050);
const QRect Right(1920, 0, 1280, 1024);

TEST(WindowGeometryTest, WindowThatCanBeGrabbedStaysWhereItWas)
{
    const QRect cases[] = {
        {1, 1, 789, 570},
        {2500, 300, 789, 570},       // on the second screen
        {1870, 1000, 789, 570},      // 50 × 50 pixels showing
        {-700, 500, 789, 570},       // partly off to the left
        {1900, 500, 20, 20},         // small, but all of it showing
        {1000, 900, 789, 570},       // its lower part below the screen
    };
    for (const QRect &stored : cases)
        EXPECT_EQ(OnScreenGeometry(stored, {Primary, Right}), stored);
}

TEST(WindowGeometryTest, WindowOffEveryScreenComesBackToThePrimaryOne)
{
    const QRect cases[] = {
        {5000, 5000, 789, 570},
        {-2000, 100, 789, 570},
        {3250, 100, 789, 570},       // right of the second screen
        {1000, 1001, 789, 570},      // 49 pixels showing
        {1000, 300, 0, 0},
        {-700, -500, 789, 570},      // the title bar above the screen's top
        {100, 10, 789, 570},         // the title bar under the panel at the top
        {2000, -1, 789, 570},        // one pixel of the title bar above the second screen
    };
    for (const QRect &stored : cases)
        EXPECT_EQ(OnScreenGeometry(stored, {QRect(0, 30, 1920, 1020), Right}),
                  QRect(QPoint(0, 30), stored.size()));
}

TEST(WindowGeometryTest, WithoutScreensNothingChanges)
{
    const QRect stored(5000, 5000, 789, 570);
    EXPECT_EQ(OnScreenGeometry(stored, {}), stored);
}

} // namespace
