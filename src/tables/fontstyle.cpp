/*
 * Converts between Qt fonts and the stored TRowFont, packing the four style flags into bits and
 * unpacking the stored colour number.
 */
#include "fontstyle.h"

namespace {

enum StyleBit { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

} // namespace

int FontStyleToInt(const QFont &font)
{
    return (font.bold() ? Bold : 0) | (font.italic() ? Italic : 0) | (font.underline() ? Underline : 0)
           | (font.strikeOut() ? StrikeOut : 0);
}

void IntToFontStyle(int style, QFont &font)
{
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    font.setStrikeOut(style & StrikeOut);
}

QFont ToQFont(const TRowFont &font)
{
    QFont result(font.Name);
    // A size of 0 or below keeps QFont's default size.
    if (font.Size > 0)
        result.setPointSize(font.Size);
    IntToFontStyle(font.Style, result);
    return result;
}

TRowFont FromQFont(const QFont &font, int color)
{
    // pointSize() is -1 for a font sized in pixels, and that value is stored unchanged.
    return {font.family(), font.pointSize(), FontStyleToInt(font), color};
}

QColor StoredColor(int color)
{
    // Example: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
