#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

// The windows' plain and masked edits select their whole text when the program or the
// keyboard (Tab, Shift+Tab, a shortcut, Enter walking the fields) brings the focus to them, so
// that what is typed replaces the value shown; a full mask would take nothing otherwise. A
// mouse click places the caret as usual, and the focus coming back with its window or MDI
// child (TFormFocus) keeps the text, selection and caret as they were. The program's own edits
// decide for themselves (the date field keeps its caret), and read-only edits are left alone.
// Installed once on the application.
class TEditAutoSelect : public QObject
{
    Q_OBJECT

public:
    explicit TEditAutoSelect(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusChanged(QWidget *old, QWidget *now);

    // The edit that has just been entered and should select its text once it is the focus.
    QPointer<QLineEdit> m_entered;
};
