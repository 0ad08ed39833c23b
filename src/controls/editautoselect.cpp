#include "editautoselect.h"

#include "formfocus.h"
#include "tfocusedit.h"

#include <QLineEdit>

TEditAutoSelect::TEditAutoSelect(QObject *parent)
    : QObject(parent)
{
    TFormFocus::Install();
    connect(TFormFocus::Instance(), &TFormFocus::Entered, this, &TEditAutoSelect::Entered);
}

// Told once the edit has handled its entry, which moves the caret of a masked edit: selecting
// any earlier would be undone.
void TEditAutoSelect::Entered(QWidget *control, bool selects)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (selects && edit && !qobject_cast<TFocusEdit *>(edit) && !edit->isReadOnly())
        edit->selectAll();
}
