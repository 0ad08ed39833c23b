#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Breaks text into the lines of a column `width` wide, as measured by `charWidth`. Line breaks
// in the text (LF, CR LF or CR) start a new line; otherwise a line breaks at its last blank
// that fits, and a word wider than the column is cut where it reaches the edge. The blanks at
// a break are dropped. Every line holds at least one character, so a column too narrow for
// anything still gets all of the text. An empty text, and an empty paragraph, is one empty
// line.
QStringList WrapText(const QString &text, double width, const std::function<double(QChar)> &charWidth);
