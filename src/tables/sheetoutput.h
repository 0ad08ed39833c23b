#pragma once

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"

#include <QString>
#include <QStringList>
#include <vector>

// What every output of an evaluated user-defined table (preview, print, HTML, PDF) reads of it:
// the rows, the column titles and flags, the language and the header suffix, and the texts a
// row shows. The rows belong to the evaluation run; the outputs only write their PageNo.

namespace SheetRowKind {
inline const QString Table = QStringLiteral("T");
inline const QString NotPrinted = QStringLiteral("N");
inline const QString Header = QStringLiteral("F");
inline const QString Line = QStringLiteral("A");
inline const QString PageFeed = QStringLiteral("L");
inline const QString LeftText = QStringLiteral("B");
inline const QString RightText = QStringLiteral("J");
inline const QString CentredText = QStringLiteral("K");
} // namespace SheetRowKind

// The value columns A, B and C.
inline constexpr int SheetValueColumns = 3;

struct TSheetOutput
{
    std::vector<TTablazat2SorAdat> *Rows = nullptr;
    TOszlop Columns;
    int Language = 0;       // 0 prints K2, 1 K25
    QString TitleSuffix;    // printed in the name column of header rows

    bool IsShown(int column) const;      // column 0..2 (A, B, C)
    QString Title(int column) const;     // the column's title, hidden or not
    const QString &Text(const TTablazat2SorAdat &row) const;
    // The row number and the values of the shown columns in the general number format.
    static QString Number(double value);
    // The same text as ASCII characters (digits, '-', ',', 'E') written at out, at most
    // NumberTextSize of them; returns their end.
    static constexpr int NumberTextSize = 32;
    static char *WriteNumber(double value, char *out);
    static double Value(const TTablazat2SorAdat &row, int column);
};

// The HTML font size (1..7) of a point size; below 1 point counts as 1.
int HtmlFontSize(int points);

// The columns of a table width: row number 1/13, each value column 2/13, the name the rest.
struct TSheetColumnWidths
{
    explicit TSheetColumnWidths(int tableWidth);
    int Table = 0;
    int Number = 0;
    int Name = 0;
    int Value = 0;
};
