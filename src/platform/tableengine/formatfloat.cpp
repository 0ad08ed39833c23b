#include "formatfloat.h"

#include "field.h"

#include <QStringList>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr int SignificantDigits = 15;
constexpr char16_t DecimalSeparator = u',';
constexpr char16_t ThousandSeparator = u' ';

struct MaskSection
{
    QString Prefix;
    QString Suffix;
    bool HasDigits = false;
    int MinIntegerDigits = 0;
    int Decimals = 0;
    int MinDecimals = 0;
    bool Thousands = false;
};

// The digits of a rounded magnitude: Point of them stand before the decimal point (Point may
// be negative or beyond the digits); no digits at all for zero.
struct DecimalDigits
{
    QString Digits;
    int Point = 0;
};

bool IsQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

QStringList SplitSections(const QString &mask)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

MaskSection ParseSection(const QString &section)
{
    MaskSection result;
    bool afterPoint = false;
    int integerPlaceholders = 0;
    int firstZero = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'0' || c == u'#') {
            result.HasDigits = true;
            if (afterPoint) {
                ++result.Decimals;
                if (c == u'0')
                    result.MinDecimals = result.Decimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = integerPlaceholders;
                ++integerPlaceholders;
            }
            continue;
        }
        if (c == u'.') {
            afterPoint = true;
            continue;
        }
        if (c == u',') {
            result.Thousands = true;
            continue;
        }
        QString literal(c);
        if (IsQuote(c)) {
            const int end = section.indexOf(c, i + 1);
            const int stop = end < 0 ? section.size() : end;
            literal = section.mid(i + 1, stop - i - 1);
            i = stop;
        }
        (result.HasDigits ? result.Suffix : result.Prefix) += literal;
    }
    result.MinIntegerDigits = firstZero < 0 ? 0 : integerPlaceholders - firstZero;
    return result;
}

// The digits of a value that is the double nearest to a decimal of at most `decimals`
// decimals and 15 significant digits (every amount of the books): that decimal is its 15-digit
// form, since 15 digits survive the way to a double and back, so one integer conversion gives
// them without the exact decimal conversion, which costs a list of amounts most of its time.
std::optional<DecimalDigits> ShortDigits(double magnitude, int decimals)
{
    static constexpr double Scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    if (decimals >= int(std::size(Scales)))
        return std::nullopt;
    const double scale = Scales[decimals];
    const double whole = std::nearbyint(magnitude * scale);
    if (!(whole < 1e15) || whole == 0 || whole / scale != magnitude)
        return std::nullopt;
    const QString digits = QString::number(qint64(whole));
    return DecimalDigits{digits, int(digits.size()) - decimals};
}

// Rounds half away from zero at `decimals` on the value's 15-digit decimal form, so that a
// binary value just below a printed half (1.115 is 1.11499999...) still rounds up.
DecimalDigits RoundedDigits(double magnitude, int decimals)
{
    if (magnitude == 0)
        return {};
    if (const std::optional<DecimalDigits> digits = ShortDigits(magnitude, decimals))
        return *digits;
    const QString scientific = QString::number(magnitude, 'e', SignificantDigits - 1);
    const int exponentAt = scientific.indexOf(u'e');
    DecimalDigits result{scientific.left(exponentAt).remove(1, 1), scientific.mid(exponentAt + 1).toInt() + 1};
    const int keep = result.Point + decimals;
    if (keep < 0)
        return {};
    if (keep >= result.Digits.size())
        return result;
    const bool up = result.Digits[keep] >= u'5';
    result.Digits.truncate(keep);
    if (!up)
        return result;
    int i = keep - 1;
    while (i >= 0 && result.Digits[i] == u'9')
        result.Digits[i--] = u'0';
    if (i < 0) {
        result.Digits.prepend(u'1');
        ++result.Point;
    } else {
        result.Digits[i] = QChar(result.Digits[i].unicode() + 1);
    }
    return result;
}

QChar DigitAt(const DecimalDigits &number, int index)
{
    return index >= 0 && index < number.Digits.size() ? number.Digits[index] : QChar(u'0');
}

QString GroupThousands(const QString &digits)
{
    QString grouped = digits;
    for (int i = grouped.size() - 3; i > 0; i -= 3)
        grouped.insert(i, ThousandSeparator);
    return grouped;
}

QString NumberText(const MaskSection &section, const DecimalDigits &number)
{
    QString integer;
    for (int i = 0; i < number.Point; ++i)
        integer.append(DigitAt(number, i));
    while (integer.size() < section.MinIntegerDigits)
        integer.prepend(u'0');
    if (section.Thousands)
        integer = GroupThousands(integer);
    QString fraction;
    for (int i = 0; i < section.Decimals; ++i)
        fraction.append(DigitAt(number, number.Point + i));
    while (fraction.size() > section.MinDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? integer : integer + DecimalSeparator + fraction;
}

// The sections of a mask, parsed once for as long as the same mask comes again: a grid column
// formats every row under one mask.
struct ParsedMask
{
    QString Mask;
    std::vector<MaskSection> Sections;
    std::vector<bool> Empty;
};

const ParsedMask &Parsed(const QString &mask)
{
    thread_local ParsedMask last;
    if (last.Sections.empty() || last.Mask != mask) {
        last.Mask = mask;
        last.Sections.clear();
        last.Empty.clear();
        for (const QString &section : SplitSections(mask)) {
            last.Sections.push_back(ParseSection(section));
            last.Empty.push_back(section.isEmpty());
        }
    }
    return last;
}

int SectionIndex(const ParsedMask &mask, double value)
{
    const int count = int(mask.Sections.size());
    if (value < 0 && count > 1 && !mask.Empty[1])
        return 1;
    if (value == 0 && count > 2 && !mask.Empty[2])
        return 2;
    return 0;
}

} // namespace

QString FormatFloat(const QString &mask, double value)
{
    if (!std::isfinite(value))
        return QString();
    if (mask.isEmpty())
        return FloatToStr(value);
    const ParsedMask &parsed = Parsed(mask);
    const int index = SectionIndex(parsed, value);
    const MaskSection &section = parsed.Sections[index];
    if (!section.HasDigits)
        return section.Prefix;
    const DecimalDigits number = RoundedDigits(std::fabs(value), section.Decimals);
    const bool minus = value < 0 && index == 0 && !number.Digits.isEmpty();
    return (minus ? QStringLiteral("-") : QString()) + section.Prefix + NumberText(section, number) + section.Suffix;
}
