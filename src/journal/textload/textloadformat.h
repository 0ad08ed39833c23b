#pragma once

#include "platform/tableengine/datetime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The hand-over file ("feladási fájl") of entries prepared by another program: one entry per
// line in fixed columns of the single-byte file, code page 1250 (852 from DOS programs).
// A line is a record when its trimmed text is not empty and it has at least 145 characters;
// columns past its end read as blank.
namespace TextLoadFormat {

// 1-based first column and width.
struct TSpan
{
    int Start;
    int Width;
};

inline constexpr TSpan Kind{1, 1};
inline constexpr TSpan DebitColumn{2, 4};
inline constexpr TSpan CreditColumn{6, 4};
inline constexpr TSpan VatSide{10, 1};
inline constexpr TSpan VatColumn{11, 4};
inline constexpr TSpan BookingDate{15, 8};
inline constexpr TSpan DueDate{23, 8};
inline constexpr TSpan DocNumber{31, 14};
inline constexpr TSpan Reference{45, 14};
inline constexpr TSpan Note{59, 15};
inline constexpr TSpan Partner{74, 25};
inline constexpr TSpan Gross{99, 14};
inline constexpr TSpan VatPercent{113, 5};
inline constexpr TSpan VatBase{118, 14};
inline constexpr TSpan VatAmount{132, 14};
inline constexpr TSpan Description{147, 30};
inline constexpr TSpan CashDocNumber{177, 14};

inline constexpr int MinRecordLength = 145;
// The first line's gross amount is right-aligned with two decimals: its separator stands here.
inline constexpr int SeparatorColumn = 110;

// The file's lines without their CR LF or LF ends; the empty text after the last end is not
// a line.
QList<QByteArray> SplitLines(const QByteArray &content);
// One character per byte, from code page 1250 or, for DOS files, 852.
QString DecodeLine(const QByteArray &line, bool fromDos);
bool IsRecord(const QString &line);
// The trimmed field; blank past the end of the line.
QString Field(const QString &line, TSpan span);
QStringView FieldView(const QString &line, TSpan span);
// The decimal separator of the load: column 110 of the first line, "." or "," only.
std::optional<QChar> DecimalSeparator(const QString &firstLine);
// Empty is 0; otherwise an optional sign, digits and at most one separator followed by
// digits. Anything else (thousands blanks, two separators, letters) is no number.
std::optional<double> ParseNumber(QStringView text, QChar separator);
// Blank is no date (0); otherwise yyyymmdd of a real day.
std::optional<TDateTime> ParseDate(QStringView text);

} // namespace TextLoadFormat

// One parsed line of the hand-over file. VatType is set by the checks: 0 the debit column may
// carry VAT, 1 the credit column may (credit wins), 2 neither.
class TDosTXTAdat
{
public:
    QString Kind;            // "K" cash/bank, "V" customer invoice, "S" supplier invoice
    QString DebitColumn;
    QString CreditColumn;
    QString VatSide;         // "T" debit, "K" credit
    QString VatColumn;
    TDateTime BookingDate = 0;
    TDateTime DueDate = 0;
    QString DocNumber;
    QString Reference;
    QString Note;
    QString Partner;
    double Gross = 0;
    double VatPercent = 0;
    double VatBase = 0;
    double VatAmount = 0;
    QString Description;
    QString CashDocNumber;
    qint16 VatType = 2;
    bool NumberError = false;  // an amount or the percent is no number (read as 0)
    bool DateError = false;    // a date is neither blank nor a real day (read as 0)

    static TDosTXTAdat Parse(const QString &line, QChar separator);
};
