#pragma once

#include "platform/tableengine/datetime.h"

#include <QWidget>

class QCalendarWidget;
class TMyBevel;

// The calendar a date field drops down. Enter or a double click confirms the chosen date and
// closes it; Escape, Space, F4 and the letters close it without a date; the arrow keys move
// the date by a day (left, right) or a week (up, down), never below day 0. It closes when
// it loses the activation, too.
class Tdeform : public QWidget
{
    Q_OBJECT

public:
    // owner: the date field, which frees the pop-up with itself.
    explicit Tdeform(QWidget *owner);

    // The field's date; the calendar shows it, or today when it is 0.
    void SetDate(TDateTime date);
    // The date the calendar shows.
    TDateTime ShownDate() const;
    // The title's and the frame's colour, and the month's background.
    void SetColors(const QColor &titleBackColor, const QColor &monthBackColor);
    // Shows the pop-up under field, moved back onto the screen where it would leave it.
    void ShowUnder(const QWidget *field);
    // The date that Enter or a double click confirmed since the pop-up was last shown; false
    // when there is none. A confirmed date is given once.
    bool TakeConfirmedDate(TDateTime &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool HandleKey(int key);
    void Confirm();
    void MoveDays(int days);

    TMyBevel *mb;
    QCalendarWidget *mc;
    TDateTime m_confirmedDate = 0;
    bool m_confirmed = false;
};
