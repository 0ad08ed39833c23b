/*
 * Creates the named inputs the master-data dialogs use and sizes them from the widget's font.
 */
#include "masterdata/family/editfields.h"

#include "controls/tnumedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int NoteLines = 4;
constexpr int NoteFrame = 12;

} // namespace

TNumEdit *NewNumberEdit(QWidget *parent, const QString &name, const QString &mask)
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(name);
    edit->SetMask(mask);
    return edit;
}

QLineEdit *NewTextEdit(QWidget *parent, const QString &name, int maxLength, int widthLetters)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // The width is the advance of 'W' times widthLetters, so the default of 22 leaves room for 22
    // 'W's in that font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * widthLetters);
    return edit;
}

QPlainTextEdit *NewNoteEdit(QWidget *parent, const QString &name)
{
    auto *note = new QPlainTextEdit(parent);
    note->setObjectName(name);
    note->setTabChangesFocus(true);
    // The height is four line spacings plus NoteFrame pixels.
    note->setFixedHeight(note->fontMetrics().lineSpacing() * NoteLines + NoteFrame);
    return note;
}
