#pragma once

#include <QObject>

// The underlined letters of the child windows of a main window. To Qt an MDI child is no window
// of its own: each letter of its controls is a shortcut of the whole main window, as the main
// menu's letters are, so a letter both have goes to one or the other, and a control's letter
// counts only while the focus is inside its child. Here Alt and a letter (no Ctrl, no Shift)
// act on the enabled, visible control of the active child that has the letter, before the
// main menu, wherever in the main window the focus is (also on the menu bar after a menu was
// closed). Where two controls of the child share a letter, the first in the child's tab order
// takes it, every time. A press by letter is a press: the focus moves to the control through
// the focus model first, as with a click, and the control acts only when it then holds the
// focus and no box came up on the way. A button is clicked; a group box gives the focus to its
// checked choice, a label to its field. A letter no control of the active child has goes to the
// main menu; the dialogs keep Qt's own letters. One for the application, set by the main window.
class TFormLetters : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
