/*
 * Converts between a stored table row and the row dialog's input. The first character of K1
 * decides the kind of row: A line, B, K or J text aligned by that letter, F header, L page feed, N
 * no-print, and anything else a table row. ForRow reads a row into the input, SaveToSorAdat writes
 * the input back, CheckFormulas checks a table row's formulas through the formula context, and
 * StoredTexts lists the texts the chosen kind keeps.
 */
#include "rowinput.h"

#include "tables/formula/kif.h"

namespace {

// The codes a text row gets by its alignment.
constexpr char16_t AlignmentKinds[] = {u'B', u'K', u'J'};

bool IsTableRow(TRowChoice choice)
{
    // A no-print row holds formulas like a table row, so both are checked and stored alike.
    return choice == TRowChoice::Table || choice == TRowChoice::NoPrint;
}

void SetFont(TTablazat2SorAdat &row, const TRowFont &font)
{
    // Cut to the stored width, so a longer name is stored shortened.
    row.FontName = font.Name.left(RowInput::FontNameWidth);
    row.FontSize = font.Size;
    row.FontStyle = font.Style;
    row.Color = font.Color;
}

TTextAlignment AlignmentOf(QChar kind)
{
    return kind == u'K' ? TTextAlignment::Centre : kind == u'J' ? TTextAlignment::Right : TTextAlignment::Left;
}

} // namespace

namespace RowInput {

TRowFont FontOf(const TTablazat2SorAdat &row)
{
    return {row.FontName, row.FontSize, row.FontStyle, row.Color};
}

TRowInput Cleared(const TRowFont &font)
{
    TRowInput input;
    input.TableFont = input.TextFont = input.HeaderFont = font;
    return input;
}

TRowInput ForRow(const TTablazat2SorAdat &row, const TRowFont &defaultFont)
{
    // An empty K1 gives a null character, which falls into the default branch and reads as a table
    // row.
    const QChar kind = row.K1.isEmpty() ? QChar() : row.K1.at(0);
    // Line and page-feed rows store no font of their own, so the dialog shows the default font for
    // them.
    const bool storesFont = kind != u'A' && kind != u'L';
    TRowInput input = Cleared(storesFont ? FontOf(row) : defaultFont);
    // FontSize holds a line's thickness; for other rows this just copies the font size.
    input.Thickness = row.FontSize;
    switch (kind.unicode()) {
    case u'A':
        input.Choice = TRowChoice::Line;
        break;
    case u'B':
    case u'J':
    case u'K':
        input.Choice = TRowChoice::Text;
        input.Text = row.K2;
        input.ForeignText = row.K25;
        input.Alignment = AlignmentOf(kind);
        break;
    case u'F':
        input.Choice = TRowChoice::Header;
        break;
    case u'L':
        input.Choice = TRowChoice::PageFeed;
        break;
    default:
        input.Choice = kind == u'N' ? TRowChoice::NoPrint : TRowChoice::Table;
        input.RowNumber = row.K00;
        input.Name = row.K2;
        input.ForeignName = row.K25;
        input.Formulas = {row.AK, row.BK, row.CK};
        break;
    }
    return input;
}

void SaveToSorAdat(const TRowInput &input, TTablazat2SorAdat &row)
{
    // Every field is reset first so nothing of the row's previous kind stays behind; for example,
    // a table row saved as text loses its formulas and row number.
    row.AK = row.BK = row.CK = row.K2 = row.K25 = row.FontName = QString();
    row.FontSize = 8;
    row.FontStyle = 0;
    row.Color = 0;
    row.K00 = -1;
    row.K1 = QString();
    switch (input.Choice) {
    case TRowChoice::Table:
    case TRowChoice::NoPrint:
        row.K1 = input.Choice == TRowChoice::Table ? QStringLiteral("T") : QStringLiteral("N");
        // Each formula and text is cut to its stored width.
        row.AK = input.Formulas[0].left(FormulaWidth);
        row.BK = input.Formulas[1].left(FormulaWidth);
        row.CK = input.Formulas[2].left(FormulaWidth);
        row.K00 = input.RowNumber;
        row.K2 = input.Name.left(TextWidth);
        row.K25 = input.ForeignName.left(TextWidth);
        SetFont(row, input.TableFont);
        break;
    case TRowChoice::Text:
        row.K1 = QChar(AlignmentKinds[int(input.Alignment)]);
        row.K2 = input.Text.left(TextWidth);
        row.K25 = input.ForeignText.left(TextWidth);
        SetFont(row, input.TextFont);
        break;
    case TRowChoice::Line:
        row.K1 = QStringLiteral("A");
        // A line keeps its thickness in FontSize, which ForRow reads back into Thickness.
        row.FontSize = input.Thickness;
        break;
    case TRowChoice::Header:
        row.K1 = QStringLiteral("F");
        SetFont(row, input.HeaderFont);
        break;
    case TRowChoice::PageFeed:
        row.K1 = QStringLiteral("L");
        break;
    }
}

std::optional<TInputError> CheckFormulas(const TRowInput &input, const TOszlop &oszlop, TKif &kif)
{
    // Only table and no-print rows have formulas to check.
    if (!IsTableRow(input.Choice))
        return std::nullopt;
    const bool shown[] = {oszlop.AKELL, oszlop.BKELL, oszlop.CKELL};
    for (int column = 0; column < 3; ++column) {
        const QString formula = input.Formulas[size_t(column)].trimmed();
        // Columns the table does not show, and empty formulas, are skipped; the first failing
        // column, 0 to 2, comes back with the formula context's reason.
        if (shown[column] && !formula.isEmpty() && !kif.CheckExpression(formula, true))
            return TInputError{column, kif.ErrorText};
    }
    return std::nullopt;
}

QStringList StoredTexts(const TRowInput &input)
{
    // The texts as typed, before any cutting to width; line and page-feed rows keep none.
    switch (input.Choice) {
    case TRowChoice::Table:
    case TRowChoice::NoPrint:
        return {input.Name, input.ForeignName, input.Formulas[0], input.Formulas[1], input.Formulas[2], input.TableFont.Name};
    case TRowChoice::Text:
        return {input.Text, input.ForeignText, input.TextFont.Name};
    case TRowChoice::Header:
        return {input.HeaderFont.Name};
    case TRowChoice::Line:
    case TRowChoice::PageFeed:
        break;
    }
    return {};
}

} // namespace RowInput
