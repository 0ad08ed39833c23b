/*
 * The shared base of the program's line edits. Each key goes first to the form's OnKeyDown and
 * then to the subclass's KeyDown. KeyChar then turns it into a character, which OnKeyPress and
 * KeyAllowed vet before QLineEdit gets it. Focus events pass through TFormFocus, so DoEnter and
 * DoExit fire only when the focus moves within the form; subclasses switch between focus and
 * normal colours there.
 */
#include "tfocusedit.h"

#include "formfocus.h"
#include "keyboard.h"

#include <QFocusEvent>
#include <QKeyEvent>

// Until SetFocusColor is called, the focused field differs from a normal one only by its black
// text.
TFocusEdit::TFocusEdit(QWidget *parent)
    : QLineEdit(parent),
      m_focusColor(palette().color(QPalette::Active, QPalette::Base)),
      m_focusFontColor(Qt::black),
      m_normalColor(palette().color(QPalette::Active, QPalette::Base)),
      m_normalFontColor(palette().color(QPalette::Active, QPalette::Text))
{
    TFormFocus::Install();
}

void TFocusEdit::SetFocusColor(const QColor &color)
{
    m_focusColor = color;
}

void TFocusEdit::SetFocusFontColor(const QColor &color)
{
    m_focusFontColor = color;
}

void TFocusEdit::SetNormalColors(const QColor &color, const QColor &fontColor)
{
    m_normalColor = color;
    m_normalFontColor = fontColor;
}

void TFocusEdit::ApplyFocusColors()
{
    SetColors(m_focusColor, m_focusFontColor);
}

void TFocusEdit::ApplyNormalColors()
{
    SetColors(m_normalColor, m_normalFontColor);
}

// Only the groups of an enabled field: a disabled one keeps the desktop's grey.
void TFocusEdit::SetColors(const QColor &color, const QColor &fontColor)
{
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, color);
        p.setColor(group, QPalette::Text, fontColor);
    }
    setPalette(p);
}

void TFocusEdit::TakeAsTyped()
{
    // Emitting textEdited by hand makes a value set by code look typed, since setText alone emits
    // only textChanged.
    emit textEdited(text());
}

void TFocusEdit::KeyDown(int)
{
}

bool TFocusEdit::KeyAllowed(QChar) const
{
    return true;
}

void TFocusEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(key, event->modifiers());
    // OnKeyDown swallowed the key: accepting it stops it from reaching the parent as well.
    if (key == 0) {
        event->accept();
        return;
    }
    // A field the user cannot edit has no value of his to bring back.
    if (key == Qt::Key_F2 && isReadOnly()) {
        event->accept();
        return;
    }
    // KeyDown sees every surviving key, including ones that go on to type a character.
    KeyDown(key);
    const QChar typed = KeyChar(*event);
    // Keys that type nothing, such as the arrows and Delete, get QLineEdit's own handling.
    if (typed.isNull())
        QLineEdit::keyPressEvent(event);
    else
        KeyPress(event, typed);
}

void TFocusEdit::KeyPress(QKeyEvent *event, QChar typed)
{
    QChar character = typed;
    if (OnKeyPress)
        OnKeyPress(character);
    if (character.isNull()) {
        event->accept();
        return;
    }
    if (!KeyAllowed(character)) {
        // A dropped Enter or Escape still reaches the window (default and cancel buttons).
        event->setAccepted(character.isPrint());
        return;
    }
    // An unchanged character goes to QLineEdit as the original event, so Ctrl+C, Ctrl+V and
    // Backspace keep working.
    if (character == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A replacement that is a control code inserts nothing, and the key is still accepted.
    if (character.isPrint())
        insert(QString(character));
    event->accept();
}

void TFocusEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (TFormFocus::IsEntry(*event))
        DoEnter();
}

void TFocusEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (TFormFocus::IsLeave(*event))
        DoExit();
}
