#pragma once

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"

#include <QString>
#include <QStringList>

// What the table window shows of a row of a user-defined table: the grid's texts and the two
// lists of the detail panel, in Hungarian or in the table's foreign language. Row kinds are
// the nine of SorTipok; a stored code outside them (older data) shows as the code itself.
namespace SheetRows {

// The kind's name; blank for an empty code.
QString KindName(const QString &code, bool foreign);
// The row-number column: empty for -1, the rows that carry no number.
QString RowNumberText(int rowNumber);
// The name column: the foreign name in the foreign language.
QString NameText(const TTablazat2SorAdat &row, bool foreign);

// The detail list: a header its titles, a table row the formula of each shown column, a line
// its thickness in millimetres ("Vonal vastagsága:  0,5 mm"), any other row its kind's name.
QStringList DetailLines(const TTablazat2SorAdat &row, const TOszlop &oszlop, bool foreign);
// The font list of the kinds that print text (B, F, J, K, T): name, size and style lines;
// empty for the others.
QStringList FontLines(const TTablazat2SorAdat &row);

} // namespace SheetRows
