#pragma once

#include "tfocusedit.h"

// True when the key may be typed into a field restricted to charSet: a character of the set
// (every character when the set is empty) or Ctrl+C, Backspace, Enter, Ctrl+V, Ctrl+X.
bool IsCharSetKey(QChar key, const QString &charSet);

// An edit that takes only the characters of its CharSet ("0123456789" for codes,
// "0123456789," for column lists). A text holding other characters (pasted in) is emptied
// when the field is left; F2 brings back the text the field had when it was last left.
class TChEdit : public TFocusEdit
{
    Q_OBJECT

public:
    explicit TChEdit(QWidget *parent = nullptr);

    QString CharSet() const { return m_charSet; }
    void SetCharSet(const QString &charSet) { m_charSet = charSet; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(int key) override;
    bool KeyAllowed(QChar key) const override;

private:
    bool FitsCharSet(const QString &text) const;

    QString m_charSet;
    bool m_autoSelect = true;
    QString m_lastGood;
};
