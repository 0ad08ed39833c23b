/*
 * Exercises TServiceChord, which tracks the pointer position and key presses and reports from
 * KeyPressed the moment a hidden chord completes. The chord is FirstKey then SecondKey, both with
 * Ctrl, Shift and Alt held, the pointer in the top-left corner and the allowed flag true. A
 * completed chord clears its state, and other keys between the two leave it alone. Leaving the
 * corner blocks the second key until the pointer comes back.
 */
#include "shell/services/servicechord.h"

#include <gtest/gtest.h>

namespace {

constexpr Qt::KeyboardModifiers Chord = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
constexpr QPoint Corner(5, 5);

TEST(ServiceChordTest, CornerIsTheFirstTwentyFivePixelsOfBothAxes)
{
    // Both coordinates must lie from 1 to 25: 0, 26 and negative values are outside.
    const struct {
        QPoint position;
        bool inCorner;
    } cases[] = {
        {{1, 1}, true}, {{25, 25}, true}, {{0, 10}, false}, {{10, 0}, false},
        {{26, 10}, false}, {{10, 26}, false}, {{-3, 5}, false},
    };
    for (const auto &c : cases) {
        TServiceChord chord;
        chord.PointerMoved(c.position);
        EXPECT_EQ(chord.PointerInCorner(), c.inCorner) << c.position.x() << ',' << c.position.y();
    }
}

TEST(ServiceChordTest, BothKeysInTheCornerCompleteTheChordOnce)
{
    TServiceChord chord;
    chord.PointerMoved(Corner);
    EXPECT_FALSE(chord.KeyPressed(TServiceChord::FirstKey, Chord, true));
    EXPECT_TRUE(chord.FirstKeyAccepted());
    // An extra keypad modifier does not spoil the chord.
    EXPECT_TRUE(chord.KeyPressed(TServiceChord::SecondKey, Chord | Qt::KeypadModifier, true));
    // Completion clears both the corner and the first key, so repeating the second key returns
    // false.
    EXPECT_FALSE(chord.PointerInCorner());
    EXPECT_FALSE(chord.FirstKeyAccepted());
    EXPECT_FALSE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true));
}

TEST(ServiceChordTest, OtherKeysBetweenLeaveTheChordAsItWas)
{
    TServiceChord chord;
    chord.PointerMoved(Corner);
    chord.KeyPressed(TServiceChord::FirstKey, Chord, true);
    EXPECT_FALSE(chord.KeyPressed(Qt::Key_X, Chord, true));
    EXPECT_FALSE(chord.KeyPressed(TServiceChord::SecondKey, Qt::ControlModifier, true));
    EXPECT_TRUE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true));
}

TEST(ServiceChordTest, IncompleteChordsDoNothing)
{
    const struct {
        const char *what;
        QPoint pointer;
        Qt::KeyboardModifiers modifiers;
        bool allowed;
    } cases[] = {
        {"pointer elsewhere", {40, 5}, Chord, true},
        {"without Alt", Corner, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"without Shift", Corner, Qt::ControlModifier | Qt::AltModifier, true},
        {"without Ctrl", Corner, Qt::ShiftModifier | Qt::AltModifier, true},
        {"not allowed", Corner, Chord, false},
    };
    for (const auto &c : cases) {
        TServiceChord chord;
        chord.PointerMoved(c.pointer);
        // The first key is not taken, so a correct second key after it completes nothing.
        EXPECT_FALSE(chord.KeyPressed(TServiceChord::FirstKey, c.modifiers, c.allowed)) << c.what;
        EXPECT_FALSE(chord.FirstKeyAccepted()) << c.what;
        EXPECT_FALSE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true)) << c.what;
    }
}

TEST(ServiceChordTest, SecondKeyAloneOrAfterLeavingTheCornerDoesNothing)
{
    TServiceChord chord;
    chord.PointerMoved(Corner);
    EXPECT_FALSE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true));

    chord.KeyPressed(TServiceChord::FirstKey, Chord, true);
    // Moving out of the corner keeps the accepted first key; coming back is enough for the second.
    chord.PointerMoved({100, 5});
    EXPECT_FALSE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true));
    chord.PointerMoved(Corner);
    EXPECT_TRUE(chord.KeyPressed(TServiceChord::SecondKey, Chord, true));
}

} // namespace
