#pragma once

#include "rowinput.h"

#include <QColor>
#include <QFont>

// The fonts of the user-defined tables' rows as Qt fonts, for the row dialog and the outputs.

// The style bits of a font: 1 bold, 2 italic, 4 underline, 8 strike-out.
int FontStyleToInt(const QFont &font);
// Sets the font's style from the low four bits.
void IntToFontStyle(int style, QFont &font);
QFont ToQFont(const TRowFont &font);
// The colour is not part of a Qt font: the caller gives the one to keep.
TRowFont FromQFont(const QFont &font, int color);
// A stored colour number: red in the low byte, then green and blue.
QColor StoredColor(int color);
