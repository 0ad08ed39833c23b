/*
 * Checks that ColorFromTColor turns a 32-bit colour into a QColor. Plain values keep red in the
 * low byte. The values listed with the high bit set are expected to equal the application palette
 * roles beside them.
 */
#include "controls/tcolor.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(TColor, PlainAndSystemColours)
{
    const QPalette palette = QGuiApplication::palette();
    struct Case { quint32 color; QColor expected; };
    // Worked example: 0x00DDD2CB reads as red CB=203, green D2=210 and blue DD=221.
    const Case cases[] = {
        {0x00FFFF00u, QColor(0, 255, 255)},  // aqua, the owner's focus colour
        {0x00000000u, QColor(0, 0, 0)},
        {0x000000FFu, QColor(255, 0, 0)},
        {0x00DDD2CBu, QColor(203, 210, 221)},
        {0x80000005u, palette.color(QPalette::Active, QPalette::Base)},
        {0x80000008u, palette.color(QPalette::Active, QPalette::Text)},
        {0x80000011u, palette.color(QPalette::Disabled, QPalette::Text)},
        {0x80000002u, palette.color(QPalette::Active, QPalette::Highlight)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ColorFromTColor(int(c.color)), c.expected);
    }
}

} // namespace
