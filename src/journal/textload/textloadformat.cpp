/*
 * Reads the hand-over file's fixed-column lines into TDosTXTAdat rows. Raw bytes are split into
 * lines and decoded one byte per character, lines long enough count as records, and each span is
 * cut out, trimmed and parsed. The decimal separator is read once from the first line and passed
 * to every number field. A number or date that does not parse becomes 0 and raises an error flag
 * on its row; parsing of the row goes on.
 */
#include "journal/textload/textloadformat.h"

#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/cp852.h"

#include <QDate>

namespace TextLoadFormat {

QList<QByteArray> SplitLines(const QByteArray &content)
{
    // Example: "a\r\nb\n" splits into "a\r", "b" and "". The trailing empty piece is dropped and
    // the CR chopped, giving "a" and "b". Only one trailing piece goes, so "a\n\n" keeps a blank
    // second line, and empty content gives no lines.
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString DecodeLine(const QByteArray &line, bool fromDos)
{
    return fromDos ? Cp852::Decode(line) : Cp1250::Decode(line);
}

bool IsRecord(const QString &line)
{
    // 145 is where VatAmount ends (132 + 14 - 1), so every span up to the amounts lies inside a
    // record; Description and CashDocNumber may start past its end.
    return line.size() >= MinRecordLength && !line.trimmed().isEmpty();
}

QString Field(const QString &line, TSpan span)
{
    return FieldView(line, span).toString();
}

QStringView FieldView(const QString &line, TSpan span)
{
    // Start is 1-based, hence the -1; a span beyond the line's end gives an empty view, which the
    // number and date parsers read as 0.
    return QStringView(line).mid(span.Start - 1, span.Width).trimmed();
}

std::optional<QChar> DecimalSeparator(const QString &firstLine)
{
    if (firstLine.size() < SeparatorColumn)
        return std::nullopt;
    // Gross covers columns 99 to 112, so column 110 is third from its end: with two right-aligned
    // decimals the separator stands there.
    const QChar separator = firstLine.at(SeparatorColumn - 1);
    if (separator != u'.' && separator != u',')
        return std::nullopt;
    return separator;
}

namespace {

bool IsDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The digits of whole and fraction as one integer over a power of ten: both are exact doubles
// while there are at most 15 digits, and their quotient is then the double nearest to the
// decimal number, as a full conversion gives it.
constexpr int ExactDigits = 15;

double Decimal(QStringView whole, QStringView fraction)
{
    // Past 15 digits the integer may lose exactness, so the text is rebuilt with a '.' and
    // converted in full; a missing fraction becomes "0".
    if (whole.size() + fraction.size() > ExactDigits)
        return (whole.toString() + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction.toString())).toDouble();
    qint64 digits = 0;
    for (const QChar c : whole)
        digits = digits * 10 + (c.unicode() - u'0');
    double scale = 1;
    for (const QChar c : fraction) {
        digits = digits * 10 + (c.unicode() - u'0');
        scale *= 10;
    }
    // Example: whole "12" and fraction "50" give digits 1250 and scale 100, so 12.5.
    return double(digits) / scale;
}

int Digits(QStringView text)
{
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

} // namespace

std::optional<double> ParseNumber(QStringView text, QChar separator)
{
    if (text.isEmpty())
        return 0.0;
    QStringView rest(text);
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.mid(1);
    const qsizetype split = rest.indexOf(separator);
    const QStringView whole = split < 0 ? rest : rest.left(split);
    const QStringView fraction = split < 0 ? QStringView() : rest.mid(split + 1);
    // A sign alone, a separator at either end ("-", ",5", "5,") or a second separator all fail
    // here, since each part must be non-empty digits; the other separator character counts as a
    // non-digit.
    if (!IsDigits(whole) || (split >= 0 && !IsDigits(fraction)))
        return std::nullopt;
    const double value = Decimal(whole, fraction);
    return negative ? -value : value;
}

std::optional<TDateTime> ParseDate(QStringView text)
{
    if (text.isEmpty())
        return TDateTime(0);
    // Year, month and day are cut at positions 0, 4 and 6; a month of 13 or a day the month lacks
    // makes the QDate invalid.
    if (text.size() != 8 || !IsDigits(text))
        return std::nullopt;
    const QDate date(Digits(text.left(4)), Digits(text.mid(4, 2)), Digits(text.mid(6, 2)));
    if (!date.isValid())
        return std::nullopt;
    return DateTimeUtil::FromDate(date);
}

} // namespace TextLoadFormat

namespace {

namespace Columns = TextLoadFormat;
using TextLoadFormat::Field;
using TextLoadFormat::TSpan;

double NumberField(const QString &line, TSpan span, QChar separator, bool &error)
{
    const std::optional<double> value = TextLoadFormat::ParseNumber(TextLoadFormat::FieldView(line, span), separator);
    // The flag is only ever raised, so one bad field among several still marks the row; the field
    // itself reads as 0.
    error = error || !value;
    return value.value_or(0);
}

TDateTime DateField(const QString &line, TSpan span, bool &error)
{
    const std::optional<TDateTime> value = TextLoadFormat::ParseDate(TextLoadFormat::FieldView(line, span));
    error = error || !value;
    return value.value_or(0);
}

} // namespace

TDosTXTAdat TDosTXTAdat::Parse(const QString &line, QChar separator)
{
    TDosTXTAdat row;
    row.Kind = Field(line, Columns::Kind);
    row.DebitColumn = Field(line, Columns::DebitColumn);
    row.CreditColumn = Field(line, Columns::CreditColumn);
    row.VatSide = Field(line, Columns::VatSide);
    row.VatColumn = Field(line, Columns::VatColumn);
    // Both dates share DateError and the four numbers share NumberError, so a flag tells that some
    // field failed, not which one.
    row.BookingDate = DateField(line, Columns::BookingDate, row.DateError);
    row.DueDate = DateField(line, Columns::DueDate, row.DateError);
    row.DocNumber = Field(line, Columns::DocNumber);
    row.Reference = Field(line, Columns::Reference);
    row.Note = Field(line, Columns::Note);
    row.Partner = Field(line, Columns::Partner);
    row.Gross = NumberField(line, Columns::Gross, separator, row.NumberError);
    row.VatPercent = NumberField(line, Columns::VatPercent, separator, row.NumberError);
    row.VatBase = NumberField(line, Columns::VatBase, separator, row.NumberError);
    row.VatAmount = NumberField(line, Columns::VatAmount, separator, row.NumberError);
    row.Description = Field(line, Columns::Description);
    row.CashDocNumber = Field(line, Columns::CashDocNumber);
    return row;
}
