#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TNumEdit;

// The inputs the master-data dialogs are built of, each named for the tests and the help.

// The width most text inputs get, in wide letters.
inline constexpr int TextInputWidth = 22;

// A number input showing its value with the amount mask.
TNumEdit *NewNumberEdit(QWidget *parent, const QString &name, const QString &mask);
// A text input of at most maxLength characters, wide enough for widthLetters wide letters.
QLineEdit *NewTextEdit(QWidget *parent, const QString &name, int maxLength, int widthLetters = TextInputWidth);
// A note of four lines; Tab leaves it rather than being typed into it.
QPlainTextEdit *NewNoteEdit(QWidget *parent, const QString &name);
