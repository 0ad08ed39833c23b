#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Keys as the window system sends them: to the top-level window of a widget, where the shortcut
// map and the focus widget's shortcut override hear them before QApplication hands the key to
// the focus widget (or to an open menu).
namespace WindowKeys {

inline void Click(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

// A letter pressed with Alt alone.
inline void Alt(QWidget *widget, Qt::Key letter)
{
    Click(widget, letter, Qt::AltModifier);
}

} // namespace WindowKeys
