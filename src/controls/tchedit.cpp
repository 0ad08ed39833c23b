/*
 * Filters TChEdit to its character set. IsCharSetKey vets each typed key through TFocusEdit's
 * KeyAllowed hook. FitsCharSet checks the whole text again on leaving to catch pasted text, and
 * the text kept then is what F2 brings back.
 */
#include "tchedit.h"

namespace {

// Ctrl+C, Backspace, Enter, Ctrl+V and Ctrl+X pass every character set.
constexpr char16_t EditingKeys[] = {3, 8, 13, 22, 24};

} // namespace

bool IsCharSetKey(QChar key, const QString &charSet)
{
    if (charSet.isEmpty() || charSet.contains(key))
        return true;
    for (const char16_t editing : EditingKeys) {
        if (key == QChar(editing))
            return true;
    }
    return false;
}

TChEdit::TChEdit(QWidget *parent)
    : TFocusEdit(parent)
{
}

void TChEdit::DoEnter()
{
    ApplyFocusColors();
    if (m_autoSelect)
        selectAll();
    else
        deselect();
    if (OnEnter)
        OnEnter();
}

void TChEdit::DoExit()
{
    if (!FitsCharSet(text()))
        clear();
    // Taken after a bad text is cleared, so F2 then brings back an empty field.
    m_lastGood = text();
    ApplyNormalColors();
    if (OnExit)
        OnExit();
}

void TChEdit::KeyDown(int key)
{
    if (key == Qt::Key_F2) {
        setText(m_lastGood);
        TakeAsTyped();
    }
}

bool TChEdit::KeyAllowed(QChar key) const
{
    return IsCharSetKey(key, m_charSet);
}

bool TChEdit::FitsCharSet(const QString &text) const
{
    if (m_charSet.isEmpty())
        return true;
    for (const QChar c : text) {
        if (!m_charSet.contains(c))
            return false;
    }
    return true;
}
