#pragma once

#include <QObject>

class QWidget;

// The help context of a window: the nearest one up from `form` through its parents, so a
// message box shows its dialog's page; 0 when none declares one. Windows declare theirs in the
// "helpContext" property; 0 there means no page of their own.
int HelpContextOf(const QWidget *form);
// The active form: the active modal dialog, else the active window, where a main window with
// child windows stands for its current child.
QWidget *ActiveForm();
// Opens the help page of the active form, the contents when it has none.
void ShowHelpOfActiveForm();

// F1 anywhere in the program, modal dialogs included, opens the help of the active form.
// Installed on the application; the main menu's own F1 item serves the main window.
class THelpKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
