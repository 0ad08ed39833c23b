#include "tdateedit.h"

#include "calendarpopup.h"
#include "tchedit.h"
#include "tcolor.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int DefaultWidth = 72;
constexpr int clActiveCaption = int(0x80000002u);
// Optional digits ('0' in Qt's masks) with the separators kept and '_' for the blanks.
constexpr char DateMask[] = "0000.00.00;_";
constexpr char Digits[] = "0123456789";

} // namespace

TDateEdit::TDateEdit(QWidget *parent)
    : TFocusEdit(parent),
      m_titleBackColor(ColorFromTColor(clActiveCaption)),
      m_monthBackColor(Qt::white)
{
    SetNormalColors(QApplication::palette().color(QPalette::Active, QPalette::Base),
                    palette().color(QPalette::Active, QPalette::Text));
    setInputMask(QLatin1String(DateMask));
    resize(DefaultWidth, sizeHint().height());
    SetDate(DateTimeUtil::Now());
}

void TDateEdit::SetDate(TDateTime date)
{
    m_date = std::trunc(date);
    if (m_date > 0)
        setText(DateTimeUtil::DateToStr(m_date));
    else
        clear();
    if (m_popup)
        m_popup->SetDate(m_date);
}

void TDateEdit::ShowPopup()
{
    if (!m_popup)
        m_popup = new Tdeform(this);
    m_popup->SetColors(m_titleBackColor, m_monthBackColor);
    TDateTime date = 0;
    m_popup->SetDate(TypedDate(date) ? date : 0);
    m_popup->ShowUnder(this);
}

void TDateEdit::DoEnter()
{
    ApplyFocusColors();
    if (OnEnter)
        OnEnter();
}

// An invalid date keeps the focus here, and the field stays its form's current control (its
// colours too). The control the focus was going to has not been entered yet, so it does not
// try to take the focus back: two invalid fields never pass the focus to and fro.
void TDateEdit::DoExit()
{
    TDateTime date = 0;
    const bool valid = TypedDate(date);
    if (!valid && !m_checkedByWindow) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    ApplyNormalColors();
    if (valid) {
        SetDate(date);
        m_lastGood = m_date;
    }
    if (OnExit)
        OnExit();
}

void TDateEdit::KeyDown(int key)
{
    if (key == Qt::Key_F2) {
        SetDate(m_lastGood);
        TakeAsTyped();
    } else if (key == Qt::Key_F4 || key == Qt::Key_Space)
        ShowPopup();
}

bool TDateEdit::KeyAllowed(QChar key) const
{
    return IsCharSetKey(key, QLatin1String(Digits));
}

// Coming back from the pop-up: a date confirmed there goes into the field.
void TDateEdit::focusInEvent(QFocusEvent *event)
{
    TFocusEdit::focusInEvent(event);
    TDateTime confirmed = 0;
    if (m_popup && m_popup->TakeConfirmedDate(confirmed) && confirmed > 1) {
        SetDate(confirmed);
        setCursorPosition(0);
    }
}

void TDateEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    ShowPopup();
}

// A field with no digit typed is blank: day 0.
bool TDateEdit::TypedDate(TDateTime &date) const
{
    const QString typed = text();
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
        date = 0;
        return true;
    }
    return DateTimeUtil::TryStrToDate(typed, date);
}
