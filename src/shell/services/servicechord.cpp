/*
 * Tracks the two steps of the hidden service chord: where the pointer last moved and whether the
 * first key was accepted.
 */
#include "servicechord.h"

namespace {

constexpr int CornerSize = 25;
constexpr Qt::KeyboardModifiers ChordModifiers = Qt::ControlModifier | Qt::ShiftModifier
                                                 | Qt::AltModifier;

bool ChordModifiersHeld(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & ChordModifiers) == ChordModifiers;
}

} // namespace

void TServiceChord::PointerMoved(const QPoint &position)
{
    // The bounds are exclusive at 0 and inclusive at 25. So (25, 1) is in the corner, while (0,
    // 10) and (26, 5) are not. Each move outside the corner clears the flag.
    m_pointerInCorner = position.x() > 0 && position.x() <= CornerSize
                        && position.y() > 0 && position.y() <= CornerSize;
}

bool TServiceChord::KeyPressed(int key, Qt::KeyboardModifiers modifiers, bool allowed)
{
    if (!m_pointerInCorner || !ChordModifiersHeld(modifiers))
        return false;
    // When the user may not run the command, the first key is ignored. Keys that are neither K nor
    // V fall through without touching either flag.
    if (key == FirstKey && allowed) {
        m_firstKeyAccepted = true;
        return false;
    }
    if (key == SecondKey && m_firstKeyAccepted) {
        // Both flags are cleared on success, so the pointer has to move into the corner again
        // before the next chord can work.
        m_pointerInCorner = false;
        m_firstKeyAccepted = false;
        return true;
    }
    return false;
}
