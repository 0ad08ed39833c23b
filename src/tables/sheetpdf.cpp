/*
 * Turns the rows into a list of PDF writer steps, then plays those steps on a report writer.
 * SheetPdfSteps walks the rows once, carrying a flag that lets only a table row before any F or T
 * row ask for captions. DefineSheetPdfRows must set up the two row definitions before
 * PrintSheetPdfStep starts changing their sizes, styles, alignment and texts. Each step edits
 * those shared definitions in place, so a step without a size keeps whatever size the previous
 * step left.
 */
#include "sheetpdf.h"

#include "output/lists/pdfreport.h"

namespace {

constexpr double LineSpaceMm = 2;
constexpr qint16 WriterBold = 2;
constexpr qint16 WriterItalic = 1;
constexpr qint16 AlignLeft = 0;
constexpr qint16 AlignCentre = 1;
constexpr qint16 AlignRight = 2;
constexpr int TableColumns = 5;
constexpr int DataText = 20;   // data text i of a row definition is Texts[DataText + i]

qint16 TextAlign(const QString &kind)
{
    if (kind == SheetRowKind::RightText)
        return AlignRight;
    if (kind == SheetRowKind::CentredText)
        return AlignCentre;
    return AlignLeft;
}

TSheetPdfStep FontStep(TSheetPdfStep::TKind kind, const TTablazat2SorAdat &row)
{
    TSheetPdfStep step;
    step.Kind = kind;
    // The size is narrowed to qint16; zero or below is ignored later by SetSize.
    step.Size = qint16(row.FontSize);
    step.Style = SheetPdfStyle(row.FontStyle);
    return step;
}

TSheetPdfStep HeaderStep(const TSheetOutput &sheet, const TTablazat2SorAdat &row)
{
    TSheetPdfStep step = FontStep(TSheetPdfStep::HeaderRow, row);
    step.Texts[0] = sheet.Columns.SRSZMEGN;
    step.Texts[1] = sheet.TitleSuffix;
    // Hidden columns leave their slot untouched, so each shown title stays at its own column's
    // position instead of closing up as in the preview.
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            step.Texts[2 + column] = sheet.Title(column);
    step.WithCaptions = true;
    return step;
}

TSheetPdfStep TableStep(const TSheetOutput &sheet, const TTablazat2SorAdat &row, bool first)
{
    TSheetPdfStep step = FontStep(TSheetPdfStep::TableRow, row);
    step.Texts[0] = TSheetOutput::Number(row.K00);
    step.Texts[1] = sheet.Text(row);
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            step.Texts[2 + column] = TSheetOutput::Number(TSheetOutput::Value(row, column));
    // Only a T row seen before any F or T row asks for captions.
    step.WithCaptions = first;
    return step;
}

TSheetPdfStep TextStep(const TSheetOutput &sheet, const TTablazat2SorAdat &row)
{
    TSheetPdfStep step = FontStep(TSheetPdfStep::TextRow, row);
    step.Texts[0] = sheet.Text(row);
    step.Align = TextAlign(row.K1);
    return step;
}

void AppendSteps(QList<TSheetPdfStep> &steps, const TSheetOutput &sheet, const TTablazat2SorAdat &row, bool &first)
{
    // An N row, and any kind not matched below, appends no step.
    const QString &kind = row.K1;
    if (kind == SheetRowKind::Line) {
        TSheetPdfStep space;
        space.Mm = LineSpaceMm;
        TSheetPdfStep rule;
        rule.Kind = TSheetPdfStep::Rule;
        // An A row becomes 2 mm of space, the rule, and 2 mm more; the same space step is appended
        // twice.
        steps.append({space, rule, space});
    } else if (kind == SheetRowKind::Header) {
        steps.append(HeaderStep(sheet, row));
        // A header also ends the first-row state, so table rows after it never ask for captions.
        first = false;
    } else if (kind == SheetRowKind::PageFeed) {
        TSheetPdfStep page;
        page.Kind = TSheetPdfStep::NewPage;
        steps.append(page);
    } else if (kind == SheetRowKind::Table) {
        steps.append(TableStep(sheet, row, first));
        first = false;
    } else if (kind == SheetRowKind::LeftText || kind == SheetRowKind::RightText
               || kind == SheetRowKind::CentredText)
        steps.append(TextStep(sheet, row));
}

// A size the writer can print: a row without one keeps the definition's.
void SetSize(qint16 &size, qint16 rowSize)
{
    if (rowSize > 0)
        size = rowSize;
}

} // namespace

qint16 SheetPdfStyle(int fontStyle)
{
    // The stored style has bold as bit 1 and italic as bit 2, while the writer wants italic as 1
    // and bold as 2. So 1 becomes 2, 2 becomes 1, and 3 stays 3.
    return qint16((fontStyle & 1 ? WriterBold : 0) | (fontStyle & 2 ? WriterItalic : 0));
}

QList<TSheetPdfStep> SheetPdfSteps(const TSheetOutput &sheet)
{
    QList<TSheetPdfStep> steps;
    bool first = true;
    if (sheet.Rows)
        for (const TTablazat2SorAdat &row : *sheet.Rows)
            AppendSteps(steps, sheet, row, first);
    return steps;
}

// Mind the writer's roles: its Data* fields set the captions, its Header* fields the data.
void DefineSheetPdfRows(TPDFReport &report)
{
    TPdfRowDef &table = report.RowDefs[SheetPdfTableDef];
    // Percent widths of the number, name and three value columns add up to 100; the definition's
    // columns are indexed from 1.
    const double widths[TableColumns] = {6, 46, 16, 16, 16};
    table.ColCount = TableColumns;
    for (int column = 1; column <= TableColumns; ++column) {
        table.WidthPct[column] = widths[column - 1];
        table.Align[column] = column >= 3 ? AlignRight : AlignLeft;
        table.Texts[column].clear();
    }
    table.RuleUnder = false;
    table.WidthScale = 100;
    table.Indent = 0;
    // As the note above says, the Data fields are the captions and the Header fields the data:
    // captions start 8-point bold, data 8-point plain.
    table.DataSize = 8;
    table.DataStyle = WriterBold;
    table.HeaderSize = 8;
    table.HeaderStyle = 0;

    TPdfRowDef &text = report.RowDefs[SheetPdfTextDef];
    text.ColCount = 1;
    text.WidthPct[1] = 100;
    text.Align[1] = AlignLeft;
    // The text definition's data starts 10-point bold until a row brings its own size; its style
    // is replaced on every step.
    text.HeaderSize = 10;
    text.HeaderStyle = WriterBold;
    text.WidthScale = 100;
    text.Indent = 0;
}

void PrintSheetPdfStep(TPDFReport &report, const TSheetPdfStep &step)
{
    TPdfRowDef &table = report.RowDefs[SheetPdfTableDef];
    TPdfRowDef &text = report.RowDefs[SheetPdfTextDef];
    switch (step.Kind) {
    case TSheetPdfStep::Space:
        report.MoveDown(step.Mm);
        break;
    case TSheetPdfStep::Rule:
        report.DrawRule(100, 0);
        break;
    case TSheetPdfStep::NewPage:
        report.AddPage();
        break;
    case TSheetPdfStep::HeaderRow:
        // A header prints its texts through the caption fields and clears the data texts, with
        // true asking for captions, so only the header's texts appear.
        SetSize(table.DataSize, step.Size);
        table.DataStyle = step.Style;
        for (int column = 1; column <= TableColumns; ++column) {
            table.Texts[column] = step.Texts.at(column - 1);
            table.Texts[DataText + column].clear();
        }
        report.PrintRow(SheetPdfTableDef, true);
        break;
    case TSheetPdfStep::TableRow:
        // Table data goes into the texts at DataText + column, leaving the captions from the last
        // header in place; they print again only when WithCaptions is set.
        SetSize(table.HeaderSize, step.Size);
        table.HeaderStyle = step.Style;
        for (int column = 1; column <= TableColumns; ++column)
            table.Texts[DataText + column] = step.Texts.at(column - 1);
        report.PrintRow(SheetPdfTableDef, step.WithCaptions);
        break;
    case TSheetPdfStep::TextRow:
        // Alignment and style are overwritten on every text step, the size only when the row has
        // one.
        SetSize(text.HeaderSize, step.Size);
        text.HeaderStyle = step.Style;
        text.Align[1] = step.Align;
        text.Texts[DataText + 1] = step.Texts.at(0);
        report.PrintRow(SheetPdfTextDef, false);
        break;
    }
}
