#include "sheetoutput.h"

#include "platform/tableengine/formatfloat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

bool TSheetOutput::IsShown(int column) const
{
    const std::array<bool, SheetValueColumns> shown = {Columns.AKELL, Columns.BKELL, Columns.CKELL};
    return shown.at(column);
}

QString TSheetOutput::Title(int column) const
{
    const std::array<QString, SheetValueColumns> titles = {Columns.AMEGN, Columns.BMEGN, Columns.CMEGN};
    return titles.at(column);
}

const QString &TSheetOutput::Text(const TTablazat2SorAdat &row) const
{
    return Language == 1 ? row.K25 : row.K2;
}

namespace {

// The decimals written without the digit search.
constexpr int DecimalDigits = 4;
constexpr qint64 DecimalScale = 10000;

// The general format's text of a value that is the nearest double to a decimal of at most 15
// significant digits and four decimals, written at out without its digit search; null for any
// other value. Such a decimal is what the 15-digit general format gives back for that double,
// so the text is the same: the integer part, a decimal comma and the decimals without trailing
// zeros.
char *WriteShortDecimal(double value, char *out)
{
    constexpr double MaxUnits = 1e15; // 15 significant digits at most
    if (value == std::trunc(value)) {
        if (!(std::abs(value) < MaxUnits))
            return nullptr;
        return std::to_chars(out, out + 16, qint64(value)).ptr;
    }
    const double scaled = std::round(value * double(DecimalScale));
    if (!(std::abs(scaled) < MaxUnits) || scaled / double(DecimalScale) != value)
        return nullptr;
    const qint64 units = qint64(std::abs(scaled));
    if (value < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 16, units / DecimalScale).ptr;
    // Not whole, so some decimal is not zero.
    qint64 fraction = units % DecimalScale;
    int digits = DecimalDigits;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    *out++ = ',';
    for (int at = digits - 1; at >= 0; --at, fraction /= 10)
        out[at] = char('0' + fraction % 10);
    return out + digits;
}

} // namespace

QString TSheetOutput::Number(double value)
{
    char text[NumberTextSize];
    return QString::fromLatin1(text, WriteNumber(value, text) - text);
}

char *TSheetOutput::WriteNumber(double value, char *out)
{
    // Zero keeps the general format's own text (and sign); whole forint values and amounts of a
    // few decimals are found directly.
    if (value != 0) {
        if (char *end = WriteShortDecimal(value, out))
            return end;
    }
    const QByteArray text = FormatFloat(QString(), value).toLatin1();
    std::memcpy(out, text.constData(), size_t(std::min<qsizetype>(text.size(), NumberTextSize)));
    return out + std::min<qsizetype>(text.size(), NumberTextSize);
}

double TSheetOutput::Value(const TTablazat2SorAdat &row, int column)
{
    const std::array<double, SheetValueColumns> values = {row.A, row.B, row.C};
    return values.at(column);
}

int HtmlFontSize(int points)
{
    // The smallest point size of sizes 2..7.
    constexpr std::array<int, 6> from = {9, 11, 13, 17, 22, 28};
    int size = 1;
    for (const int bound : from)
        if (points >= bound)
            ++size;
    return size;
}

TSheetColumnWidths::TSheetColumnWidths(int tableWidth)
    : Table(tableWidth), Number(tableWidth / 13), Value(tableWidth * 2 / 13)
{
    Name = tableWidth - Number - SheetValueColumns * Value;
}
