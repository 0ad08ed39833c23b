#pragma once

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>
#include <QWidget>

// The ways a user makes an MDI child the active window again without touching its fields.
namespace MdiWays {

// The middle of the child's title bar, in its frame.
inline QPoint TitleBarSpot(QWidget *frame)
{
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    return {frame->width() / 2, height / 2};
}

// A click in the middle of the child's title bar.
inline void ClickTitleBar(QWidget *frame)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, TitleBarSpot(frame));
}

// Ctrl+Tab where the focus is: the MDI area passes to the next child.
inline void CtrlTab()
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyPress(focus, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
}

struct TWayBack
{
    const char *Name;
    void (*Back)(QMdiSubWindow *frame);
};

// Every way back to the child from another one: its menu item (the window menu activates it),
// its title bar, Ctrl+Tab.
inline const TWayBack WaysBack[] = {
    {"its menu item", [](QMdiSubWindow *frame) { frame->mdiArea()->setActiveSubWindow(frame); }},
    {"its title bar", [](QMdiSubWindow *frame) { ClickTitleBar(frame); }},
    {"Ctrl+Tab", [](QMdiSubWindow *) { CtrlTab(); }},
};

} // namespace MdiWays
