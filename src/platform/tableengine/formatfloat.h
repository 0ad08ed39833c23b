#pragma once

#include <QString>

// The text of `value` under a display mask, with the program's fixed separators: decimal comma
// and a space between thousands, whatever the machine's locale.
//
// A mask has up to three sections separated by ';': positive values, negative values (written
// without a minus sign), zero; an empty or missing section falls back to the first. Inside a
// section '0' is a digit that is always written, '#' a digit written only when significant,
// the first '.' the decimal point, a ',' anywhere between the digits asks for thousands
// grouping, and any other character (or text quoted with ' or ") is written before the number
// when it stands before the first digit placeholder, after it otherwise.
//
// The value is rounded to the mask's decimals half away from zero on its decimal form with 15
// significant digits, so 1.115 with "#0.00" gives "1,12". A value that rounds to zero takes no
// minus sign. An empty mask gives the general number text (FloatToStr); infinite or undefined
// values give an empty text.
QString FormatFloat(const QString &mask, double value);
