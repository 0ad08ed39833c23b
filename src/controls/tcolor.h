#pragma once

#include <QColor>

// Colours as the settings and the user table store them (TColor): 0x00BBGGRR for a plain
// colour, or 0x80000000 plus a system colour's number (5 the window, 8 the window text, 15 the
// button face, ...) for a colour that follows the desktop's palette.
QColor ColorFromTColor(int color);
// A plain colour in the stored form.
int TColorFromColor(const QColor &color);
