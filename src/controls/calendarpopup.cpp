/*
 * A frameless pop-up calendar for choosing a date under an input field. ShowUnder places it on
 * screen, clears the confirmed flag, shows it and focuses the calendar. Return, Enter or
 * activating a day stores the shown date through Confirm and hides the pop-up, and the owner then
 * collects that date once with TakeConfirmedDate. An event filter on the calendar and its children
 * sends every key press through HandleKey first: arrows move by days or weeks, while Escape,
 * Space, F4 or a letter hide the pop-up without a date.
 */
#include "calendarpopup.h"

#include "tmybevel.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int FormWidth = 179;
constexpr int FormHeight = 144;
constexpr int CalendarFontSize = 7;
constexpr int DaysPerWeek = 7;

// Keeps a rectangle of the given size at `wanted`, or as near to it as the screen allows.
QPoint OnScreen(QPoint wanted, QSize size, const QRect &screen)
{
    // Clamps right and bottom first, then left and top, so on a screen smaller than the rectangle
    // the top-left corner wins; e.g. screen 0,0 1920x1080, size 179x144, wanted (1800,1000) gives
    // x=min(1800,1741)=1741 and y=min(1000,936)=936.
    int x = std::min(wanted.x(), screen.left() + screen.width() - size.width());
    int y = std::min(wanted.y(), screen.top() + screen.height() - size.height());
    return QPoint(std::max(x, screen.left()), std::max(y, screen.top()));
}

bool ClosesWithoutDate(int key)
{
    // Any letter key also dismisses the pop-up without confirming a date.
    return key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_F4
           || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace

Tdeform::Tdeform(QWidget *owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint),
      mb(new TMyBevel(this)),
      mc(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("deform"));
    mb->setObjectName(QStringLiteral("mb"));
    mc->setObjectName(QStringLiteral("mc"));
    setFixedSize(FormWidth, FormHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    mb->setGeometry(0, 0, FormWidth, FormHeight);
    // The calendar sits one pixel inside the bevel on every side, so the bevel's edge stays
    // visible as the frame.
    mc->setGeometry(1, 1, FormWidth - 2, FormHeight - 2);
    // Day 0 is the earliest date offered, the same lower bound MoveDays clamps to.
    mc->setMinimumDate(DateTimeUtil::ToDate(0));
    // Month and day names in Hungarian, weeks from Monday, whatever the machine's locale.
    mc->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    mc->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    mc->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    mc->setFont(QFont(QStringLiteral("Arial"), CalendarFontSize));
    mc->installEventFilter(this);
    // Only children that exist at this point get the filter; keys typed in the calendar's inner
    // view reach HandleKey through these.
    for (QWidget *child : mc->findChildren<QWidget *>())
        child->installEventFilter(this);
    // Activating a day confirms it directly, the same path as Return.
    connect(mc, &QCalendarWidget::activated, this, [this](QDate date) {
        mc->setSelectedDate(date);
        Confirm();
    });
}

void Tdeform::SetDate(TDateTime date)
{
    // A zero or negative date shows today instead.
    mc->setSelectedDate(date > 0 ? DateTimeUtil::ToDate(date) : QDate::currentDate());
}

TDateTime Tdeform::ShownDate() const
{
    return DateTimeUtil::FromDate(mc->selectedDate());
}

void Tdeform::SetColors(const QColor &titleBackColor, const QColor &monthBackColor)
{
    mb->SetLoveredColor(titleBackColor);
    mb->SetHighLineColor(titleBackColor);
    // The calendar paints its title bar in the highlight colour of the bar's own palette.
    if (auto *title = mc->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette p = title->palette();
        p.setColor(QPalette::Highlight, titleBackColor);
        title->setPalette(p);
    }
    QPalette month = mc->palette();
    month.setColor(QPalette::Base, monthBackColor);
    mc->setPalette(month);
}

void Tdeform::ShowUnder(const QWidget *field)
{
    const QPoint wanted = field->mapToGlobal(QPoint(0, field->height())) + QPoint(-2, -1);
    move(OnScreen(wanted, size(), field->screen()->geometry()));
    // Cleared on every showing, so a date confirmed earlier is not handed back after the pop-up is
    // dismissed.
    m_confirmed = false;
    show();
    mc->setFocus(Qt::PopupFocusReason);
}

bool Tdeform::TakeConfirmedDate(TDateTime &date)
{
    if (!m_confirmed)
        return false;
    // Taking the date clears the flag, so a second call returns false until the next Confirm.
    m_confirmed = false;
    date = m_confirmedDate;
    return true;
}

// The pop-up sees the keys before the calendar does.
bool Tdeform::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    return HandleKey(static_cast<QKeyEvent *>(event)->key());
}

bool Tdeform::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Confirm(); return true;
    case Qt::Key_Left: MoveDays(-1); return true;
    case Qt::Key_Right: MoveDays(1); return true;
    case Qt::Key_Up: MoveDays(-DaysPerWeek); return true;
    case Qt::Key_Down: MoveDays(DaysPerWeek); return true;
    default: break;
    }
    // Keys not handled here return false and go on to the calendar.
    if (!ClosesWithoutDate(key))
        return false;
    hide();
    return true;
}

void Tdeform::Confirm()
{
    m_confirmedDate = ShownDate();
    m_confirmed = true;
    hide();
}

void Tdeform::MoveDays(int days)
{
    // Clamped at day 0; e.g. shown day 3 with Up (-7) gives max(0, -4) = 0.
    const TDateTime day = std::max<TDateTime>(0, ShownDate() + days);
    mc->setSelectedDate(DateTimeUtil::ToDate(day));
}
