#include "journal/checks/entryfieldchecks.h"

#include "database/company/dorvindb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "controls/keyboard.h"

namespace EntryFieldChecks {

namespace {

// The typed percent: decimal comma, no thousands separator.
std::optional<double> TypedNumber(const QString &text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The rate of the table's current row; none past its last row or before its first.
std::optional<TAfaAdat> CurrentRate(TDorvinDB &db, TTable &rates)
{
    if (!rates.GetBookmark().Valid)
        return std::nullopt;
    TAfaAdat rate;
    db.ReadAfa(rates, rate);
    return rate;
}

} // namespace

bool IsOpeningMonth(const QString &month)
{
    return month == u"0" || month == u"00";
}

TFieldCheckResult CheckMonth(const QString &month, bool opening, const std::array<qint16, 13> &periodOpen)
{
    if (IsOpeningMonth(month) && !opening)
        return TFieldCheckResult::Fail(MonthZeroOpeningOnly);
    if (opening && !IsOpeningMonth(month))
        return TFieldCheckResult::Fail(OpeningMonthZeroOnly);
    if (!IsValidTypedText(month, u'H'))
        return TFieldCheckResult::Fail(BadMonth);
    if (periodOpen[size_t(month.toInt())] == 0)
        return TFieldCheckResult::Fail(PeriodClosed);
    return TFieldCheckResult::Pass();
}

// The opening period has no calendar: its rows start with day "00", and only day 0 is taken.
TFieldCheckResult CheckDay(int year, const QString &month, const QString &day)
{
    if (IsOpeningMonth(month))
        return IsOpeningMonth(day) ? TFieldCheckResult::Pass() : TFieldCheckResult::Fail(OpeningDayOnly);
    const QString date = QString::number(year) + u'.' + month + u'.' + day;
    return IsValidTypedText(date, u'D') ? TFieldCheckResult::Pass() : TFieldCheckResult::Fail(BadDay);
}

TFieldCheckResult CheckDocNumber(TTable &rows, const QString &month, const QString &day, const QString &number,
                                 int ownKey)
{
    const TDisabledControls disabled(rows);
    const TBookmark position = rows.GetBookmark();
    bool taken = false;
    if (rows.Locate(QStringLiteral("A02;A04;A12"), {month, day, number}))
        taken = rows.FieldByName(QStringLiteral("KULCS"))->AsInteger() != ownKey;
    if (position.Valid)
        rows.GotoBookmark(position);
    return taken ? TFieldCheckResult::Warn(DocNumberTaken) : TFieldCheckResult::Pass();
}

TPartnerCheck CheckPartner(TDorvinDB &db, TTable &partners, const QString &text, bool leftByEnter, bool nameRequired)
{
    TPartnerCheck check;
    if (text.trimmed().isEmpty()) {
        if (nameRequired)
            check.Result = TFieldCheckResult::Fail(PartnerRequired);
        else
            check.Taken = TPartner{};
        return check;
    }
    db.FindNearestPartner(partners, text);
    TPartner found;
    db.ReadPartner(partners, found);
    QString shown = text;
    if (leftByEnter) {
        check.CompletedName = found.Partner_Nev;
        shown = found.Partner_Nev;
    }
    if (found.Partner_Kod != 0 && found.Partner_Nev == shown)
        check.Taken = found;
    return check;
}

TVatPercentCheck CheckVatPercent(TDorvinDB &db, TTable &rates, const QString &text, bool leftByEnter)
{
    TVatPercentCheck check;
    std::optional<TAfaAdat> rate = rates.Active() ? CurrentRate(db, rates) : std::nullopt;
    const std::optional<double> typed = TypedNumber(text);
    // Where the lookup page left the table is no answer: once a percent above every rate has
    // put it past its last row, the page stops following the typing, and a pasted text moves
    // nothing. A current row that has the typed percent stays, as it may be one of several
    // rates of that percent chosen in the grid.
    if (rates.Active() && typed && (!rate || FloatToStr(rate->Afaszazalek) != text)) {
        db.FindNearestAfa(rates, *typed);
        rate = CurrentRate(db, rates);
    }
    if (!rate) {
        if (!text.trimmed().isEmpty())
            check.Result = TFieldCheckResult::Fail(UnknownVatPercent);
        return check;
    }
    const QString rateText = FloatToStr(rate->Afaszazalek);
    QString shown = text;
    if (leftByEnter) {
        check.CompletedText = rateText;
        shown = rateText;
    }
    if (shown != rateText && !shown.trimmed().isEmpty()) {
        check.Result = TFieldCheckResult::Fail(UnknownVatPercent);
        return check;
    }
    if (TypedNumber(shown))
        check.Taken = rate;
    return check;
}

} // namespace EntryFieldChecks
