#include "datetime.h"

#include "dberror.h"

#include <QStringList>
#include <cmath>

namespace {

constexpr qint64 JulianDayOfZero = 2415019;  // 1899-12-30
constexpr qint64 MsecsPerDay = 86400000;
// Far beyond every calendar date; keeps the conversion to an integer defined.
constexpr double DayLimit = 1e12;
constexpr int MinYear = 1;
constexpr int MaxYear = 9999;

struct DayAndTime
{
    qint64 day = 0;
    int msecs = 0;
};

// The whole part is the day, the fraction the time of day, counted forward from midnight also
// for days before day 0 (-1.25 is the day before day 0 at 6:00). Times round to the
// millisecond; a time that rounds to midnight belongs to the next day.
bool Split(TDateTime value, DayAndTime &parts)
{
    if (!std::isfinite(value) || std::fabs(value) >= DayLimit)
        return false;
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    parts.day = qint64(whole);
    parts.msecs = int(std::llround(std::fabs(fraction) * MsecsPerDay));
    if (parts.msecs == MsecsPerDay) {
        ++parts.day;
        parts.msecs = 0;
    }
    return true;
}

QString DateText(int year, int month, int day)
{
    const QChar zero(u'0');
    return QStringLiteral("%1.%2.%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero);
}

bool IsPlainNumber(const QString &text, int minDigits, int maxDigits)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool MakeDate(const QString &year, const QString &month, const QString &day, TDateTime &value)
{
    if (!IsPlainNumber(year, 4, 4) || !IsPlainNumber(month, 1, 2) || !IsPlainNumber(day, 1, 2))
        return false;
    const int y = year.toInt();
    const int m = month.toInt();
    const int d = day.toInt();
    if (y < MinYear || y > MaxYear || !QDate::isValid(y, m, d))
        return false;
    value = DateTimeUtil::FromDate(QDate(y, m, d));
    return true;
}

} // namespace

namespace DateTimeUtil {

// An invalid (empty) date reads as day 0.
TDateTime FromDate(const QDate &date)
{
    return date.isValid() ? TDateTime(date.toJulianDay() - JulianDayOfZero) : 0;
}

TDateTime FromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const TDateTime day = FromDate(dateTime.date());
    const TDateTime time = TDateTime(dateTime.time().msecsSinceStartOfDay()) / MsecsPerDay;
    return day >= 0 ? day + time : day - time;
}

QDate ToDate(TDateTime value)
{
    DayAndTime parts;
    return Split(value, parts) ? QDate::fromJulianDay(parts.day + JulianDayOfZero) : QDate();
}

QDateTime ToDateTime(TDateTime value)
{
    DayAndTime parts;
    if (!Split(value, parts))
        return QDateTime();
    return QDateTime(QDate::fromJulianDay(parts.day + JulianDayOfZero), QTime::fromMSecsSinceStartOfDay(parts.msecs));
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < MinYear || year > MaxYear || !QDate::isValid(year, month, day))
        throw EDatabaseError(QStringLiteral("Érvénytelen dátum: %1").arg(DateText(year, month, day)));
    return FromDate(QDate(year, month, day));
}

TDateTime Now()
{
    return FromDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    return FromDate(QDate::currentDate());
}

QString DateToStr(TDateTime value)
{
    const QDate date = ToDate(value);
    return date.isValid() ? DateText(date.year(), date.month(), date.day()) : QString();
}

// Built from the day number itself, not from a local QDateTime, which would shift times that
// fall into a daylight saving gap.
QString DateTimeToStr(TDateTime value)
{
    DayAndTime parts;
    if (!Split(value, parts))
        return QString();
    const QTime time = QTime::fromMSecsSinceStartOfDay(parts.msecs);
    const QChar zero(u'0');
    return DateToStr(TDateTime(parts.day)) + QStringLiteral(" %1:%2:%3")
                                                  .arg(time.hour(), 2, 10, zero)
                                                  .arg(time.minute(), 2, 10, zero)
                                                  .arg(time.second(), 2, 10, zero);
}

bool TryStrToDate(const QString &text, TDateTime &value)
{
    const QString trimmed = text.trimmed();
    for (const QChar separator : {u'.', u'-', u'/'}) {
        if (!trimmed.contains(separator))
            continue;
        QStringList parts = trimmed.split(separator);
        // "2024.02.29." is the usual Hungarian way of writing a date.
        if (separator == u'.' && parts.size() == 4 && parts.last().isEmpty())
            parts.removeLast();
        return parts.size() == 3 && MakeDate(parts[0], parts[1], parts[2], value);
    }
    return false;
}

bool TryParseSqlDate(const QString &text, TDateTime &value)
{
    const QStringList parts = text.trimmed().split(u'/');
    return parts.size() == 3 && MakeDate(parts[2], parts[0], parts[1], value);
}

QString SqlDateLiteral(TDateTime value)
{
    const QDate date = ToDate(value);
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QChar(u'0'));
}

} // namespace DateTimeUtil
