/*
 * Text helpers for the tables and export files: padding, two-digit date parts, XML escaping and
 * ISO-8859-2 encoding. EncodeLatin2 and AppendXmlLatin2 walk the text one code point at a time
 * through CodeAt and pass each code point to AppendLatin2Code. That function writes one byte when
 * the set has the character and a decimal reference otherwise. AppendXmlLatin2 first swaps markup
 * characters for references. The reverse lookup Latin2Bytes is built at compile time.
 */
#include "database/text/stringhelpers.h"

#include <algorithm>
#include <array>

QString XmlIndent(int)
{
    return QString();
}

QString PadRight(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

QString AddBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString EscapeXmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': result += u"&#34;"; break;
        case u'&': result += u"&amp;"; break;
        case u'\'': result += u"&#39;"; break;
        case u'<': result += u"&lt;"; break;
        case u'>': result += u"&gt;"; break;
        default: result += c; break;
        }
    }
    return result;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString MonthDay(int month, int day)
{
    return TwoDigits(month) + TwoDigits(day);
}

namespace {

// The characters of the ISO-8859-2 bytes 0xA0..0xFF; the bytes below are the code points
// themselves.
constexpr std::array<char16_t, 96> Latin2UpperPart = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t FirstControlReference = 0x7F;
constexpr char16_t Latin2Direct = 0xA0;
// Every character of the upper part lies below this.
constexpr char16_t Latin2TableEnd = 0x2E0;

// The byte of each character below Latin2TableEnd that the upper part holds; 0 for none.
constexpr std::array<unsigned char, Latin2TableEnd> Latin2Bytes = [] {
    std::array<unsigned char, Latin2TableEnd> bytes{};
    // Inverts the table: the character's code point indexes its byte. Every stored byte is at
    // least 0xA0, so 0 never clashes with a real byte.
    for (size_t index = 0; index < Latin2UpperPart.size(); ++index)
        bytes[Latin2UpperPart[index]] = static_cast<unsigned char>(Latin2Direct + index);
    return bytes;
}();

void AppendReference(QByteArray &bytes, char32_t code)
{
    bytes.append("&#").append(QByteArray::number(quint32(code))).append(';');
}

// The character at `index` (a surrogate pair taken whole) and how many UTF-16 units it has.
char32_t CodeAt(QStringView text, qsizetype index, qsizetype &units)
{
    const QChar c = text[index];
    units = 1;
    // A high surrogate followed by a low one is one character, so U+1F600 becomes the single
    // reference "&#128512;" rather than two. An unpaired surrogate is taken alone.
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[index + 1]);
    }
    return c.unicode();
}

void AppendLatin2Code(QByteArray &bytes, char32_t code)
{
    // Below 0x7F the byte is the code itself. Codes 0x7F..0x9F fail the >= Latin2Direct test and
    // become references. The < Latin2TableEnd test keeps the index inside Latin2Bytes, so U+3000
    // gives "&#12288;".
    if (code < FirstControlReference)
        bytes.append(char(code));
    else if (code < Latin2TableEnd && code >= Latin2Direct && Latin2Bytes[code] != 0)
        bytes.append(char(Latin2Bytes[code]));
    else
        AppendReference(bytes, code);
}

const char *MarkupReference(char16_t c)
{
    switch (c) {
    case u'"': return "&#34;";
    case u'&': return "&amp;";
    case u'\'': return "&#39;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    default: return nullptr;
    }
}

} // namespace

QByteArray EncodeLatin2(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype units = 1;
    // CodeAt sets units, so the index skips both halves of a surrogate pair.
    for (qsizetype index = 0; index < text.size(); index += units)
        AppendLatin2Code(bytes, CodeAt(text, index, units));
    return bytes;
}

qsizetype AppendXmlLatin2(QByteArray &bytes, QStringView text)
{
    qsizetype units = 1;
    for (qsizetype index = 0; index < text.size(); index += units) {
        const char32_t code = CodeAt(text, index, units);
        // Tab, LF and CR pass. Any other code below 0x20 stops the loop, with the bytes of the
        // characters before it already appended.
        if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r')
            return index;
        // The < 0x80 test comes before the narrowing to char16_t; otherwise U+10026 would truncate
        // to 0x26 and come out as "&amp;".
        if (const char *reference = code < 0x80 ? MarkupReference(char16_t(code)) : nullptr)
            bytes.append(reference);
        else
            AppendLatin2Code(bytes, code);
    }
    return -1;
}
