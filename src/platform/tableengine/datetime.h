#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates are day numbers counted from 1899-12-30 (day 0) with the time of day as the fraction,
// so that date arithmetic and the texts built from dates keep their old meaning.
using TDateTime = double;

namespace DateTimeUtil {
TDateTime FromDate(const QDate &date);
TDateTime FromDateTime(const QDateTime &dateTime);
QDate ToDate(TDateTime value);
QDateTime ToDateTime(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);  // throws EDatabaseError on a bad date
TDateTime Now();
TDateTime Today();
// "yyyy.mm.dd", the program's fixed date format.
QString DateToStr(TDateTime value);
// "yyyy.mm.dd hh:nn:ss"
QString DateTimeToStr(TDateTime value);
// Reads "yyyy.mm.dd" (also with '-' or '/' separators); false when the text is no date.
bool TryStrToDate(const QString &text, TDateTime &value);
// Reads the month/day/year form of the local SQL literals ("3/5/2008").
bool TryParseSqlDate(const QString &text, TDateTime &value);
// The month/day/year text the SQL statements carry, without leading zeros.
QString SqlDateLiteral(TDateTime value);
} // namespace DateTimeUtil
