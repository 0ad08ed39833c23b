/*
 * Maps characters to code page 1250 bytes and back. Reverse lookup uses two tables built at
 * compile time from UpperHalf: a direct array for 0x80 to NearLimit and a sorted list searched by
 * binary search for the rest. Decode indexes UpperHalf directly. A byte of 0 from the lookups
 * means no mapping, except for U+0000 itself.
 */
#include "cp1250.h"

#include <algorithm>

namespace {

// Every character of the upper half below this lies in one small reverse table.
constexpr char16_t NearLimit = 0x180;

struct FarEntry
{
    char16_t code;
    unsigned char byte;
};

constexpr unsigned char ByteAt(std::size_t index)
{
    return static_cast<unsigned char>(0x80 + index);
}

// Code points with no byte stay 0 in this table.
constexpr std::array<unsigned char, NearLimit - 0x80> MakeNearTable()
{
    std::array<unsigned char, NearLimit - 0x80> table{};
    for (std::size_t i = 0; i < Cp1250::UpperHalf.size(); ++i) {
        if (Cp1250::UpperHalf[i] < NearLimit)
            table[Cp1250::UpperHalf[i] - 0x80] = ByteAt(i);
    }
    return table;
}

// Undefined slots are left out, so they never map back to a byte.
constexpr bool IsFar(char16_t code)
{
    return code >= NearLimit && code != Cp1250::Undefined;
}

constexpr std::size_t FarCount = std::count_if(Cp1250::UpperHalf.begin(), Cp1250::UpperHalf.end(), IsFar);

constexpr std::array<FarEntry, FarCount> MakeFarTable()
{
    std::array<FarEntry, FarCount> table{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < Cp1250::UpperHalf.size(); ++i) {
        if (IsFar(Cp1250::UpperHalf[i]))
            table[next++] = {Cp1250::UpperHalf[i], ByteAt(i)};
    }
    // Sorted by code point so that FarByte can use lower_bound.
    std::sort(table.begin(), table.end(), [](FarEntry a, FarEntry b) { return a.code < b.code; });
    return table;
}

constexpr auto NearTable = MakeNearTable();
constexpr auto FarTable = MakeFarTable();

unsigned char FarByte(char16_t code)
{
    const auto it = std::lower_bound(FarTable.begin(), FarTable.end(), code,
                                     [](FarEntry entry, char16_t value) { return entry.code < value; });
    // 0 when the code point is not in the code page.
    return it != FarTable.end() && it->code == code ? it->byte : 0;
}

} // namespace

namespace Cp1250 {

unsigned char ByteOf(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    if (code < NearLimit)
        return NearTable[code - 0x80];
    return FarByte(code);
}

bool IsRepresentable(QChar c)
{
    // U+0000 is checked apart, because its byte 0 is also the "no byte" answer of ByteOf.
    return c.isNull() || ByteOf(c) != 0;
}

int FirstUnrepresentable(const QString &text)
{
    // The index is in UTF-16 units; -1 when every unit is representable.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsRepresentable(text[i]))
            return int(i);
    }
    return -1;
}

QByteArray Encode(const QString &text)
{
    QByteArray bytes;
    AppendEncoded(bytes, text);
    return bytes;
}

// Written straight into the bytes' own buffer: text lists encode every line.
void AppendEncoded(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // Sized for one byte per code unit. The truncate at the end drops what a surrogate pair left
    // unused: for example, 3 units holding one pair write 2 bytes.
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            *out++ = char(c.unicode());
            continue;
        }
        const unsigned char byte = ByteOf(c);
        // U+0000 is written as byte 0.
        if (byte != 0 || c.isNull()) {
            *out++ = char(byte);
            continue;
        }
        *out++ = '?';
        // A character outside the basic plane is one character, not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    bytes.truncate(out - bytes.constData());
}

QString Decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // One character per byte: ASCII stays as it is, and the upper half comes straight from
    // UpperHalf.
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value < 0x80 ? char16_t(value) : UpperHalf[value - 0x80]);
    }
    return text;
}

} // namespace Cp1250
