#include "ulproc.h"

#include "output/expr/stdexprevaluate.h"
#include "platform/tableengine/cp1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The characters of the code page 852 bytes 0x80..0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> Cp852UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // Ç ü é â ä ů ć ç
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // ł ë Ő ő î Ź Ä Ć
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // É Ĺ ĺ ô ö Ľ ľ Ś
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // ś Ö Ü Ť ť Ł × č
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // á í ó ú Ą ą Ž ž
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // Ę ę ¬ ź Č ş « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // ░ ▒ ▓ │ ┤ Á Â Ě
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // Ş ╣ ║ ╗ ╝ Ż ż ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // └ ┴ ┬ ├ ─ ┼ Ă ă
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // ╚ ╔ ╩ ╦ ╠ ═ ╬ ¤
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // đ Đ Ď Ë ď Ň Í Î
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // ě ┘ ┌ █ ▄ Ţ Ů ▀
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // Ó ß Ô Ń ń ň Š š
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // Ŕ Ú ŕ Ű ý Ý ţ ´
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // SHY ˝ ˛ ˇ ˘ § ÷ ¸
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // ° ¨ ˙ ű Ř ř ■ NBSP
};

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
    if (code < 0x80)
        return char(code);
    const auto found = std::find(Cp852UpperHalf.begin(), Cp852UpperHalf.end(), code);
    if (found != Cp852UpperHalf.end())
        return char(0x80 + (found - Cp852UpperHalf.begin()));
    const auto fit = std::find_if(BestFit852.begin(), BestFit852.end(),
                                  [code](const auto &entry) { return entry.first == code; });
    return fit != BestFit852.end() ? fit->second : '?';
}

char To437(char byte)
{
    const auto found = std::find_if(Missing437.begin(), Missing437.end(),
                                    [byte](const auto &entry) { return entry.first == byte; });
    return found != Missing437.end() ? found->second : byte;
}

// sum / 2 rounded to the nearest whole number, a half to the even neighbour.
int HalfRoundedToEven(int sum)
{
    const int lower = sum >= 0 ? sum / 2 : (sum - 1) / 2;
    if (sum % 2 == 0 || lower % 2 == 0)
        return lower;
    return lower + 1;
}

} // namespace

bool EvalStringExpression(const QString &expr, QByteArray &result)
{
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
    const int front = HalfRoundedToEven(width + int(text.size()));
    return PadText(PadText(text, front, true), width, false).left(qMax(width, 0));
}

QByteArray ConvertToOem(const QString &text)
{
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
        Cp1250::AppendEncoded(bytes, text);
        return;
    }
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar c : text)
        *out++ = keep852 ? Oem852Byte(c) : To437(Oem852Byte(c));
}
