/*
 * Checks that TWaitCursor works as a scope guard for the application's override cursor: nested
 * guards keep the wait cursor until the outermost one ends, and an exception that leaves the scope
 * still removes the override.
 */
#include "output/windows/waitcursor.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns Qt::BitmapCursor when no override is set, a shape that TWaitCursor does not produce in
// these tests.
Qt::CursorShape CurrentOverride()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

TEST(WaitCursor, NestedGuardsKeepTheHourglassUntilTheOutermostEnds)
{
    // The test needs a clean start, with no override left by earlier code.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        TWaitCursor outer;
        EXPECT_EQ(CurrentOverride(), Qt::WaitCursor);
        {
            TWaitCursor inner;
            EXPECT_EQ(CurrentOverride(), Qt::WaitCursor);
        }
        EXPECT_EQ(CurrentOverride(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, AnExceptionRestoresTheCursor)
{
    try {
        TWaitCursor busy;
        // Unwinding runs the guard's destructor, which must undo the override.
        throw std::runtime_error("failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
