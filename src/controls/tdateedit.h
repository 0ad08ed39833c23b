#pragma once

#include "tfocusedit.h"

#include "platform/tableengine/datetime.h"

class Tdeform;

// A date field: "yyyy.mm.dd" typed into a mask, digits only, with a calendar pop-up (double
// click, F4 or Space). It cannot be left holding an invalid date: the focus stays in the
// field, without a message, unless its window checks the date itself when the field is left.
// Left blank it holds day 0. F2 brings back the date it had when it was last left.
class TDateEdit : public TFocusEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget *parent = nullptr);

    TDateTime Date() const { return m_date; }
    // Keeps the whole day only; day 0 and below show a blank field.
    void SetDate(TDateTime date);
    QColor TitleBackColor() const { return m_titleBackColor; }
    // Taken by the pop-up when it opens next.
    void SetTitleBackColor(const QColor &color) { m_titleBackColor = color; }
    QColor MonthBackColor() const { return m_monthBackColor; }
    void SetMonthBackColor(const QColor &color) { m_monthBackColor = color; }
    void ShowPopup();
    // The window checks the typed text when the field is left and answers a text that is no
    // date itself: the field is left with it, and Date() keeps the last date taken.
    void SetCheckedByWindow(bool checked) { m_checkedByWindow = checked; }

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(int key) override;
    bool KeyAllowed(QChar key) const override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool TypedDate(TDateTime &date) const;

    TDateTime m_date = 0;
    TDateTime m_lastGood = 0;
    QColor m_titleBackColor;
    QColor m_monthBackColor;
    Tdeform *m_popup = nullptr;
    bool m_checkedByWindow = false;
};
