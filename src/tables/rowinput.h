#pragma once

#include "database/usertables/oszlop.h"
#include "database/usertables/tablazat2soradat.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TKif;

// What the row dialog holds for one row of a user-defined table, without its widgets, and how
// it becomes a stored row and back.

// The font of one of the dialog's samples, as a row stores it. Color keeps the stored number
// (red in the low byte); Style the bits 1 bold, 2 italic, 4 underline, 8 strike-out.
struct TRowFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    int Style = 0;
    int Color = 0;
};

// The row-kind choice of the dialog, in the order of its buttons.
enum class TRowChoice { Table = 0, Text = 1, Line = 2, Header = 3, PageFeed = 4, NoPrint = 5 };
enum class TTextAlignment { Left = 0, Centre = 1, Right = 2 };

struct TRowInput
{
    static constexpr int MinRowNumber = 1;
    static constexpr int MaxRowNumber = 1000000;
    static constexpr int MinThickness = 1;   // tenths of a millimetre
    static constexpr int MaxThickness = 50;

    TRowChoice Choice = TRowChoice::Table;
    int RowNumber = MinRowNumber;
    QString Name;
    QString ForeignName;
    std::array<QString, 3> Formulas;  // columns A, B, C
    QString Text;
    QString ForeignText;
    TTextAlignment Alignment = TTextAlignment::Left;
    int Thickness = MinThickness;
    TRowFont TableFont;   // the sample of the table-row page (kinds T and N)
    TRowFont TextFont;    // of the text page
    TRowFont HeaderFont;  // of the header page
};

// A check that failed: the formula's column (0..2), or -1 for another field, and the text.
struct TInputError
{
    int FormulaColumn = -1;
    QString Message;
};

namespace RowInput {

// Storage widths of the row's texts.
constexpr int TextWidth = 60;
constexpr int FormulaWidth = 255;
constexpr int FontNameWidth = 30;
// Input widths of the dialog: a table row's names are shorter than the stored text.
constexpr int RowNameWidth = 30;

TRowFont FontOf(const TTablazat2SorAdat &row);
// Empty inputs with the font on every sample: what a row action starts from.
TRowInput Cleared(const TRowFont &font);
// The inputs for a stored row; the samples of a line or a page feed show defaultFont, which
// those rows do not store.
TRowInput ForRow(const TTablazat2SorAdat &row, const TRowFont &defaultFont);
// The row the inputs describe: only what the chosen kind stores, texts cut to their widths.
// The order key and the values are left as they are.
void SaveToSorAdat(const TRowInput &input, TTablazat2SorAdat &row);
// Every shown formula of a table row must parse (cell references allowed); the first that
// does not gives the context's error text. Empty formulas pass.
std::optional<TInputError> CheckFormulas(const TRowInput &input, const TOszlop &oszlop, TKif &kif);
// The texts the chosen kind stores, for the code-page check.
QStringList StoredTexts(const TRowInput &input);

} // namespace RowInput
