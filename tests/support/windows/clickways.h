#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// The ways a user's click reaches a control while a field of its window has the focus: the
// roads on which the field's check must come before the click acts.
namespace ClickWays {

// A quick click: its press and its release delivered together, no event between them.
inline void Together(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// A hand's click: the press, the events that come meanwhile, the release.
inline void ByHand(QWidget *control)
{
    QTest::mousePress(control, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseRelease(control, Qt::LeftButton);
}

// Another window had the focus; the control's window is activated again (its title bar, the
// task bar), then the control is clicked.
inline void AfterAnotherWindow(QWidget *control, QWidget *otherWindow)
{
    QApplication::setActiveWindow(otherWindow);
    QApplication::setActiveWindow(control->window());
    Together(control);
}

struct TWay
{
    const char *Name;
    void (*Click)(QWidget *control, QWidget *otherWindow);
};

inline const TWay All[] = {
    {"press and release together", [](QWidget *control, QWidget *) { Together(control); }},
    {"a hand's click", [](QWidget *control, QWidget *) { ByHand(control); }},
    {"after another window", AfterAnotherWindow},
};

} // namespace ClickWays

// Clicks as the window system sends them: to the control's top-level window at the control's
// spot, so that QApplication picks the receiver and gives the focus itself, and a modal box
// blocks what comes while it is up (the release of the press that opened it).
namespace WindowClicks {

inline QPoint Spot(QWidget *control, QPoint at)
{
    return control->mapTo(control->window(), at.isNull() ? control->rect().center() : at);
}

inline void Press(QWidget *control, QPoint at = {})
{
    QTest::mousePress(control->window()->windowHandle(), Qt::LeftButton, {}, Spot(control, at));
}

inline void Release(QWidget *control, QPoint at = {})
{
    QTest::mouseRelease(control->window()->windowHandle(), Qt::LeftButton, {}, Spot(control, at));
}

inline void Click(QWidget *control, QPoint at = {})
{
    Press(control, at);
    QApplication::processEvents();
    Release(control, at);
    QApplication::processEvents();
}

// Two clicks within the double-click time: the window system makes the second press a double
// click, which Qt hands the widget instead of a press.
inline void DoubleClick(QWidget *control, QPoint at = {})
{
    Click(control, at);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    Click(control, at);
}

} // namespace WindowClicks
