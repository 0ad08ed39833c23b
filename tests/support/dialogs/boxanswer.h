#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// The ways a user answers a modal message box, each sent through the box's window as the
// window system sends it: Enter, Escape, Space on the focused button, a click on the default
// button.
enum class TBoxAnswer { Enter, Escape, Space, Click };

inline const TBoxAnswer AllBoxAnswers[] = {TBoxAnswer::Enter, TBoxAnswer::Escape, TBoxAnswer::Space, TBoxAnswer::Click};

inline const char *NameOf(TBoxAnswer answer)
{
    switch (answer) {
    case TBoxAnswer::Enter: return "Enter";
    case TBoxAnswer::Escape: return "Escape";
    case TBoxAnswer::Space: return "Space";
    case TBoxAnswer::Click: return "a click";
    }
    return "";
}

// The box is answered once it is the active window, as a user answers the box in front: on a
// window system the activation, and with it the focused button Space presses, comes a moment
// later. (QWindow counts a box active while its parent is, so that wait would not do.)
inline void AnswerBox(QMessageBox &box, TBoxAnswer answer)
{
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isActiveWindow() && box.focusWidget(); }));
    QWindow *window = box.windowHandle();
    switch (answer) {
    case TBoxAnswer::Enter: QTest::keyClick(window, Qt::Key_Return); break;
    case TBoxAnswer::Escape: QTest::keyClick(window, Qt::Key_Escape); break;
    case TBoxAnswer::Space: QTest::keyClick(window, Qt::Key_Space); break;
    case TBoxAnswer::Click: {
        QAbstractButton *button = box.defaultButton();
        if (!button)
            button = box.buttons().value(0);
        QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(&box, button->rect().center()));
        break;
    }
    }
    // A box the answer left open would hold the test for ever.
    if (box.isVisible()) {
        ADD_FAILURE() << "the message box stayed open after " << NameOf(answer);
        box.done(QMessageBox::Ok);
    }
}
