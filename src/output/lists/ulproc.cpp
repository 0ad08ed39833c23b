/*
 * Text-list helpers: padding, centring and zero-filling of fixed-width fields, evaluation of
 * printer control expressions, and conversion of list lines into printer bytes. Oem852Byte looks a
 * character up in the 852 upper-half table, then in the look-alikes, and otherwise gives '?'.
 * To437 then replaces the eight letters that 437 lacks when the caller does not keep 852. Every
 * character becomes exactly one byte on the DOS path, so column widths survive.
 */
#include "ulproc.h"

#include "output/expr/stdexprevaluate.h"
#include "platform/tableengine/cp1250.h"
#include "platform/tableengine/cp852.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Look-alikes for the code page 1250 characters that 852 lacks; one byte each, so that the
// columns of a list keep their widths.
constexpr std::array<std::pair<char16_t, char>, 24> BestFit852 = {{
    {0x20AC, 'E'}, {0x201A, ','}, {0x201E, '"'}, {0x2026, '.'}, {0x2020, '+'}, {0x2021, '+'},
    {0x2030, '%'}, {0x2039, '<'}, {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'},
    {0x2022, '*'}, {0x2013, '-'}, {0x2014, '-'}, {0x2122, 'T'}, {0x203A, '>'}, {0x00A6, '|'},
    {0x00A9, 'C'}, {0x00AE, 'R'}, {0x00B1, '+'}, {0x00B5, 'u'}, {0x00B6, 'P'}, {0x00B7, '.'},
}};

// The 852 letters that code page 437 lacks, and the 437 letters printed for them.
constexpr std::array<std::pair<char, char>, 8> Missing437 = {{
    {char(0x8A), char(0x99)},  // Ő -> Ö
    {char(0x8B), char(0x94)},  // ő -> ö
    {char(0xB5), 'A'},         // Á
    {char(0xD6), 'I'},         // Í
    {char(0xE0), 'O'},         // Ó
    {char(0xE9), 'U'},         // Ú
    {char(0xEB), char(0x9A)},  // Ű -> Ü
    {char(0xFB), char(0x81)},  // ű -> ü
}};

char Oem852Byte(QChar c)
{
    const char16_t code = c.unicode();
    // ASCII passes through unchanged. A match in the upper-half table gives 0x80 plus its index,
    // so index 3 gives byte 0x83.
    if (code < 0x80)
        return char(code);
    const auto found = std::find(Cp852::UpperHalf.begin(), Cp852::UpperHalf.end(), code);
    if (found != Cp852::UpperHalf.end())
        return char(0x80 + (found - Cp852::UpperHalf.begin()));
    const auto fit = std::find_if(BestFit852.begin(), BestFit852.end(),
                                  [code](const auto &entry) { return entry.first == code; });
    return fit != BestFit852.end() ? fit->second : '?';
}

char To437(char byte)
{
    // Any byte not in Missing437, ASCII included, is returned unchanged.
    const auto found = std::find_if(Missing437.begin(), Missing437.end(),
                                    [byte](const auto &entry) { return entry.first == byte; });
    return found != Missing437.end() ? found->second : byte;
}

// sum / 2 rounded to the nearest whole number, a half to the even neighbour.
int HalfRoundedToEven(int sum)
{
    // C++ division truncates towards zero, so a negative odd sum is shifted down by one first to
    // get the floor: -3 gives -2, and 3 gives 1.
    const int lower = sum >= 0 ? sum / 2 : (sum - 1) / 2;
    // An exact half goes to whichever of lower and lower + 1 is even. For 3, lower is 1, which is
    // odd, so the result is 2. For 5, lower is 2, which is kept.
    if (sum % 2 == 0 || lower % 2 == 0)
        return lower;
    return lower + 1;
}

} // namespace

bool EvalStringExpression(const QString &expr, QByteArray &result)
{
    // Cleared first, so every path, failure included, leaves no earlier bytes behind.
    result.clear();
    if (expr.isEmpty())
        return true;
    TStdExprEvaluate evaluator;
    evaluator.SetExpression(expr);
    TStdExprValue value;
    if (!evaluator.Evaluate(value))
        return false;
    if (value.Kind == TStdExprValueKind::String)
        result = value.StrValue;
    return true;
}

QString Spaces(int n)
{
    return ReplicateChar(QLatin1Char(' '), n);
}

QString ReplicateChar(QChar ch, int n)
{
    return n > 0 ? QString(n, ch) : QString();
}

QString LeadingZeros(const QString &text, int width)
{
    const QString trimmed = text.trimmed();
    return ReplicateChar(QLatin1Char('0'), width - int(trimmed.size())) + trimmed;
}

QString PadText(const QString &text, int width, bool padLeft)
{
    const QString blanks = Spaces(width - int(text.size()));
    return padLeft ? blanks + text : text + blanks;
}

QString CenterText(const QString &text, int width)
{
    // front is where the text ends once it is centred. For width 10 and "abc", front is 13 / 2 =
    // 6.5, rounded to even 6, which gives 3 blanks in front and 4 behind. A longer text gets no
    // blanks and is cut by left().
    const int front = HalfRoundedToEven(width + int(text.size()));
    // qMax makes a width of 0 or less give an empty text, because left() with a negative count
    // would keep the whole string.
    return PadText(PadText(text, front, true), width, false).left(qMax(width, 0));
}

QByteArray ConvertToOem(const QString &text)
{
    // Sized to the character count, since the transform writes exactly one byte per QChar.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), bytes.begin(), Oem852Byte);
    return bytes;
}

QByteArray ConvertPrintText(const QString &text, bool toDos, bool keep852)
{
    QByteArray bytes;
    AppendPrintText(bytes, text, toDos, keep852);
    return bytes;
}

void AppendPrintText(QByteArray &bytes, QStringView text, bool toDos, bool keep852)
{
    if (!toDos) {
        // This branch appends by the code page 1250 encoder, so keep852 has no effect here.
        Cp1250::AppendEncoded(bytes, text);
        return;
    }
    // Resized once and written in place; the bytes already in the array stay in front.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar c : text)
        *out++ = keep852 ? Oem852Byte(c) : To437(Oem852Byte(c));
}
