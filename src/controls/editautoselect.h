#pragma once

#include <QObject>

class QWidget;

// The windows' plain and masked edits select their whole text when the program or the
// keyboard (Tab, Shift+Tab, a shortcut, Enter walking the fields) enters them, so that what is
// typed replaces the value shown; a full mask would take nothing otherwise. A mouse click
// places the caret as usual, and the focus coming back with its window or MDI child keeps the
// text, selection and caret as they were (TFormFocus enters nothing then). The program's own
// edits decide for themselves (the date field keeps its caret), and read-only edits are left
// alone. One for the application.
class TEditAutoSelect : public QObject
{
    Q_OBJECT

public:
    explicit TEditAutoSelect(QObject *parent = nullptr);

private:
    static void Entered(QWidget *control, bool selects);
};
