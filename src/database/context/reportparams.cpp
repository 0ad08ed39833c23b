/*
 * Gives each listing's parameter object its date-dependent defaults; all other defaults come from
 * the member initializers. Most constructors take the month from the date passed in.
 * TKKapcsParameterek, THaviOsszParameterek and TVevoSzallitoParam read the open year through
 * Param, so Param must exist when they are built.
 */
#include "database/context/reportparams.h"

#include "database/context/param.h"
#include "database/text/stringhelpers.h"

namespace {

qint16 OpenYear()
{
    return qint16(Param->Ev);
}

// A day that the year lacks (29 February) becomes the last day of its month. With no year
// open the date stays 0.
TDateTime DateInYear(int year, int month, int day)
{
    // Year 2023, month 2, day 29: DaysInMonth returns 28, so the 28th is used.
    return DateTimeUtil::FromDate(QDate(year, month, qMin(day, TParam::DaysInMonth(year, month))));
}

} // namespace

TKKapcsParameterek::TKKapcsParameterek()
    : Ev(OpenYear())
{
}

THaviOsszParameterek::THaviOsszParameterek()
    : Ev(OpenYear())
{
}

TGazdasagiEsemeny::TGazdasagiEsemeny(const QDate &today)
    : HonapIg(qint16(today.month()))
{
}

TPBanalParam::TPBanalParam(const QDate &today)
    : HonapIg(qint16(today.month()))
{
}

TAFANyilvantartasParam::TAFANyilvantartasParam(const QDate &today)
    : HonapIg(qint16(today.month()))
{
}

TVevoSzallParam::TVevoSzallParam(const QDate &today)
    : HonapIg(qint16(today.month()))
{
}

// Today's month and day are moved into the open year. On the 29th of February with a non-leap open
// year, DatumIg becomes the 28th.
TVevoSzallitoParam::TVevoSzallitoParam(const QDate &today)
    : DatumTol(DateInYear(OpenYear(), 1, 1))
    , DatumIg(DateInYear(OpenYear(), today.month(), today.day()))
{
}

TAFAAnalParam::TAFAAnalParam(const QDate &today)
    : Ev(qint16(today.year()))
{
    // The range is the whole current month; in a 30-day month it runs from day 1 to day 30.
    // AfaZarasDatum is that last day in today's year, so DateInYear never needs to shorten it.
    const int lastDay = TParam::DaysInMonth(today.year(), today.month());
    DatumTol = MonthDay(today.month(), 1);
    DatumIg = MonthDay(today.month(), lastDay);
    AfaZarasDatum = DateInYear(Ev, today.month(), lastDay);
    SzallitoKezdet = DateInYear(Ev, 1, 1);
}

TMunkaszamListaParam::TMunkaszamListaParam(const QDate &today)
    : DatumIg(MonthDay(today.month(), today.day()))
{
}

TBoltiKiskerListaParam::TBoltiKiskerListaParam(const QDate &today)
    : HonapIg(qint16(today.month()))
    , Honap(qint16(today.month()))
{
}
