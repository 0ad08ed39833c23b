#pragma once

#include "journal/checks/entrycheckdispatcher.h"

#include "database/records/afaadat.h"
#include "database/records/partner.h"

#include <QString>
#include <array>
#include <optional>

class TDorvinDB;
class TTable;

// The checks of the month and day, the document number, the partner and the VAT percent of an
// entry, without the window: each takes the field's text and the tables it looks in, answers
// what TEntryCheckDispatcher reports and hands back the value to take.
namespace EntryFieldChecks {

// The messages of these checks.
inline constexpr quint16 BadMonth = 25;
inline constexpr quint16 BadDay = 26;
inline constexpr quint16 PartnerRequired = 34;
inline constexpr quint16 UnknownVatPercent = 55;
inline constexpr quint16 PeriodClosed = 78;
inline constexpr quint16 OpeningDayOnly = 140;
inline constexpr quint16 DocNumberTaken = 187;
inline constexpr quint16 MonthZeroOpeningOnly = 189;
inline constexpr quint16 OpeningMonthZeroOnly = 191;

// "0" or "00": the opening period.
bool IsOpeningMonth(const QString &month);

// Leaving the month (trimmed text): opening values only in month 0 and month 0 only for them
// (opening: the opening window), a month from 0 to 12 whose period the control record keeps
// open.
TFieldCheckResult CheckMonth(const QString &month, bool opening, const std::array<qint16, 13> &periodOpen);

// Leaving the day (trimmed texts): a day of the month in the open year; month 0 takes only the
// day "0" or "00" (message 140 for any other).
TFieldCheckResult CheckDay(int year, const QString &month, const QString &day);

// Leaving the document number of a cash/bank entry: another row of the table as filtered (the
// drawer and the window's months) with the same month, day and number than the entry's own
// row (ownKey, its KULCS) gives message 187 as a warning; the number is kept either way. The
// table's position is kept and its controls do not follow the search.
TFieldCheckResult CheckDocNumber(TTable &rows, const QString &month, const QString &day, const QString &number,
                                 int ownKey);

// The partner found for a typed name.
struct TPartnerCheck
{
    TFieldCheckResult Result;
    // The name the field shows after Enter: the nearest partner's (empty: the text stays).
    QString CompletedName;
    // The partner taken (an empty partner on a cash/bank entry: code 0, empty name); none when
    // the text does not name a partner.
    std::optional<TPartner> Taken;
};
// text: the field's text; leftByEnter: the nearest partner's name replaces it; nameRequired:
// an empty partner is refused (message 34: the invoice pages, a cash/bank entry touching both
// a bank and a cash column).
TPartnerCheck CheckPartner(TDorvinDB &db, TTable &partners, const QString &text, bool leftByEnter, bool nameRequired);

// The VAT rate found for a typed percent.
struct TVatPercentCheck
{
    TFieldCheckResult Result;
    // The text after Enter: the current rate's percent (empty: the text stays).
    QString CompletedText;
    // The rate taken (its percent and key).
    std::optional<TAfaAdat> Taken;
};
// The typed percent positions the rate table at the nearest rate, unless the current row
// already has it. After Enter the text becomes the rate's percent; a text not empty must be the
// rate's percent (message 55). A text that does not convert (an empty one) moves nothing and,
// unless Enter completed it, takes nothing.
TVatPercentCheck CheckVatPercent(TDorvinDB &db, TTable &rates, const QString &text, bool leftByEnter);

} // namespace EntryFieldChecks
