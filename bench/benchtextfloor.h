#pragma once

// The text routes' floors: cells in code page 1250 padded to their widths, amounts formatted
// by printf, and the program writer's fixed lines made once.
#include "platform/tableengine/cp1250.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <functional>

// A text from SQLite's UTF-8 in code page 1250, its characters counted as the route counts
// them.
struct TFloorCell
{
    QByteArray Bytes;
    int Characters = 0;

    TFloorCell &Add(const unsigned char *utf8)
    {
        for (const unsigned char *at = utf8; at && *at;) {
            if (*at < 0x80) {
                Bytes.append(char(*at++));
            } else {
                const bool three = (*at & 0xF0) == 0xE0;
                const char16_t code = three ? char16_t((at[0] & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F))
                                            : char16_t((at[0] & 0x1F) << 6 | (at[1] & 0x3F));
                const unsigned char byte = Cp1250::ByteOf(QChar(code));
                Bytes.append(byte != 0 ? char(byte) : '?');
                at += three ? 3 : 2;
            }
            ++Characters;
        }
        return *this;
    }
    TFloorCell &Add(char c)
    {
        Bytes.append(c);
        ++Characters;
        return *this;
    }
};

// The cell left-aligned or right-aligned in its width. As the program's writer keeps two cells
// from touching, a cell whose text would begin right after the line's text gets one blank in
// front, and the rest of the line moves right.
inline void AppendFloorCell(QByteArray &line, const TFloorCell &cell, int width, bool right)
{
    const int blanks = qMax(width - cell.Characters, 0);
    const bool beginsWithText = !(right && blanks > 0) && !cell.Bytes.isEmpty() && cell.Bytes.front() != ' ';
    if (beginsWithText && !line.isEmpty() && line.back() != ' ')
        line.append(' ');
    if (right)
        line.append(blanks, ' ');
    line.append(cell.Bytes);
    if (!right)
        line.append(blanks, ' ');
}

// "-1 234 567,89": printf's rounding, a blank between thousands, a decimal comma.
inline TFloorCell FloorAmount(double value)
{
    char digits[64];
    const int length = std::snprintf(digits, sizeof digits, "%.2f", value);
    const int sign = digits[0] == '-' ? 1 : 0;
    const int whole = length - 3 - sign;
    TFloorCell cell;
    if (sign && std::strcmp(digits, "-0.00") != 0)
        cell.Add('-');
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            cell.Add(' ');
        cell.Add(digits[sign + i]);
    }
    cell.Add(',').Add(digits[length - 2]).Add(digits[length - 1]);
    return cell;
}

// The bytes the program's text writer gives for a listing's fixed lines, made once: they hold
// no value of the tables.
inline QByteArray TextBytes(const std::function<void(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

// A page header as the program's writer makes it, split around its page-number line (the
// sixth): each page writes the fixed bytes with its own number right-aligned between them.
struct TFloorPageHeader
{
    QByteArray Start;
    QByteArray End;
    int NumberWidth = 0;

    // The header of page 1, and the fixed lines every page has under it.
    explicit TFloorPageHeader(const QByteArray &pageOne, const QByteArray &under = {})
    {
        qsizetype numberStart = 0;
        for (int line = 0; line < 5; ++line)
            numberStart = pageOne.indexOf('\n', numberStart) + 1;
        const qsizetype numberEnd = pageOne.indexOf('\n', numberStart) + 1;
        Start = pageOne.left(numberStart);
        End = pageOne.mid(numberEnd) + under;
        NumberWidth = int(numberEnd - numberStart - 2);
    }

    // The header of `page`; `line` is the caller's buffer, reused from page to page.
    void Write(FILE *file, int page, QByteArray &line) const
    {
        char number[32];
        std::snprintf(number, sizeof number, "%d.oldal", page);
        line = Start;
        line.append(NumberWidth - qsizetype(std::strlen(number)), ' ').append(number).append("\r\n").append(End);
        std::fwrite(line.constData(), 1, size_t(line.size()), file);
    }
};
