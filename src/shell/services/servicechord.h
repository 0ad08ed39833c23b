#pragma once

#include <QPoint>
#include <Qt>

// The hidden chord of the service command: the pointer last moved over the status bar within
// its top-left 25 × 25 pixels, then Ctrl+Shift+Alt+K followed by Ctrl+Shift+Alt+V. Keys
// between the two that do not belong to the chord leave it where it was.
class TServiceChord
{
public:
    static constexpr int FirstKey = Qt::Key_K;
    static constexpr int SecondKey = Qt::Key_V;

    // A pointer move over the status bar, in its coordinates.
    void PointerMoved(const QPoint &position);
    // A key pressed in the main window; `allowed`: the user may run the service command.
    // True when the key completes the chord.
    bool KeyPressed(int key, Qt::KeyboardModifiers modifiers, bool allowed);

    bool PointerInCorner() const { return m_pointerInCorner; }
    bool FirstKeyAccepted() const { return m_firstKeyAccepted; }

private:
    bool m_pointerInCorner = false;
    bool m_firstKeyAccepted = false;
};
