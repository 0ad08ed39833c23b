#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A named button that Enter does not press when it has the focus; the dialog's default
// button stays the one Enter presses.
QPushButton *CreateButton(QWidget *parent, const QString &name, const QString &caption);

// The dialog's button row: the buttons side by side at the right, in the order given.
QHBoxLayout *CreateButtonRow(std::initializer_list<QPushButton *> buttons);
