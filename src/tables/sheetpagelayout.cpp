/*
 * Decides each row's page, stacks one page's rows, and turns a row into draw items (lines, and
 * texts with their cells and left offsets). PaginateSheet must run first, because PlaceSheetPage
 * selects rows only by the PageNo it writes. LayOutSheetRow then lays out each placed rectangle.
 * Heights and widths come only from the caller's callbacks, so the arithmetic rests on the numbers
 * they return.
 */
#include "sheetpagelayout.h"


namespace {

// A text in its cell of the row, placed as its alignment says.
TSheetDrawItem TextIn(const QString &text, const QRect &cell, Qt::Alignment alignment, bool figure,
                      const TSheetTextWidth &textWidth)
{
    // With a 100-wide cell and a 30-wide text, a right-aligned text starts 70 in and a centred one
    // 35 in (integer halving); a text wider than its cell starts left of the cell.
    int left = cell.left();
    if (alignment & Qt::AlignRight)
        left += cell.width() - textWidth(text);
    else if (alignment & Qt::AlignHCenter)
        left += (cell.width() - textWidth(text)) / 2;
    return {text, QPoint(left, cell.top()), false, QPoint(), cell, alignment, figure};
}

// The number and name cells, then the value cells; the number and values of a table row are
// figures, a header row's texts are captions.
QList<TSheetDrawItem> LayOutCells(const QRect &rect, const QStringList &leftTexts, const QStringList &valueTexts,
                                  bool figures, const TSheetTextWidth &textWidth)
{
    // The column widths are cut from the row rectangle's own width, so a narrower rect narrows
    // every column.
    const TSheetColumnWidths widths(rect.width());
    const auto cell = [&rect](int left, int width) { return QRect(left, rect.top(), width, rect.height()); };
    QList<TSheetDrawItem> items;
    items.append(TextIn(leftTexts.at(0), cell(rect.left(), widths.Number), Qt::AlignLeft, figures, textWidth));
    items.append(TextIn(leftTexts.at(1), cell(rect.left() + widths.Number, widths.Name), Qt::AlignLeft, false,
                        textWidth));
    // Value cells follow one another with no room kept for hidden columns, so with only C shown
    // its value takes the first value cell.
    int cellLeft = rect.left() + widths.Number + widths.Name;
    for (const QString &text : valueTexts) {
        items.append(TextIn(text, cell(cellLeft, widths.Value), Qt::AlignRight, figures, textWidth));
        cellLeft += widths.Value;
    }
    return items;
}

QList<TSheetDrawItem> LayOutTableRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const QRect &rect,
                                     const TSheetTextWidth &textWidth)
{
    QStringList values;
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            values.append(TSheetOutput::Number(TSheetOutput::Value(row, column)));
    return LayOutCells(rect, {TSheetOutput::Number(row.K00), sheet.Text(row)}, values, true, textWidth);
}

QList<TSheetDrawItem> LayOutHeaderRow(const TSheetOutput &sheet, const QRect &rect, const TSheetTextWidth &textWidth)
{
    QStringList titles;
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            titles.append(sheet.Title(column));
    // The number column's title goes in the number cell and the suffix in the name cell.
    return LayOutCells(rect, {sheet.Columns.SRSZMEGN, sheet.TitleSuffix}, titles, false, textWidth);
}

Qt::Alignment TextAlignment(const QString &kind)
{
    if (kind == SheetRowKind::RightText)
        return Qt::AlignRight;
    if (kind == SheetRowKind::CentredText)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

int SheetRowGap(int h)
{
    // Rounded, not truncated: a height of 12 gives a gap of 2 (2.4), and 13 gives 3 (2.6).
    return qRound(h * 0.2);
}

int PaginateSheet(std::vector<TTablazat2SorAdat> &rows, const TSheetFaceHeight &faceHeight, int topMargin,
                  int bottomMargin)
{
    int rowY = topMargin;
    int page = 1;
    for (TTablazat2SorAdat &row : rows) {
        // An L row resets the position without taking height, so it uses no room and carries the
        // new page's number.
        if (row.K1 == SheetRowKind::PageFeed) {
            rowY = topMargin;
            ++page;
        } else {
            const int h = faceHeight(row.FontSize);
            const int gap = SheetRowGap(h);
            // With margins 20 and 20 the limit is 560; rowY starts at the top margin and includes
            // the gap before the row. A row too tall even for an empty page still lands alone on
            // the new page.
            if (rowY + gap + h > SheetPageHeight - bottomMargin - topMargin) {
                rowY = topMargin;
                ++page;
            }
            rowY += h + gap;
        }
        row.PageNo = page;
    }
    return page;
}

QList<TPlacedSheetRow> PlaceSheetPage(const std::vector<TTablazat2SorAdat> &rows, int page, int left, int top,
                                      int tableWidth, const TSheetRowHeight &rowHeight)
{
    QList<TPlacedSheetRow> placed;
    int y = top;
    for (const TTablazat2SorAdat &row : rows) {
        // Rows are chosen only by PageNo. The gap here is h / 5 truncated, not SheetRowGap's
        // rounding, so a height of 13 gets 2 here against 3 while paginating.
        if (row.PageNo != page || row.K1 == SheetRowKind::PageFeed)
            continue;
        const int h = rowHeight(row);
        placed.append({&row, QRect(left, y, tableWidth, h)});
        y += h + h / 5;
    }
    return placed;
}

QList<TSheetDrawItem> LayOutSheetRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const QRect &rect,
                                     const TSheetTextWidth &textWidth)
{
    // The single line runs along the rectangle's top edge from its left to its right end.
    if (row.K1 == SheetRowKind::Line)
        return {{QString(), rect.topLeft(), true, QPoint(rect.left() + rect.width(), rect.top()), rect, Qt::AlignLeft,
                 false}};
    if (row.K1 == SheetRowKind::Table)
        return LayOutTableRow(sheet, row, rect, textWidth);
    if (row.K1 == SheetRowKind::Header)
        return LayOutHeaderRow(sheet, rect, textWidth);
    if (row.K1 == SheetRowKind::LeftText || row.K1 == SheetRowKind::RightText
        || row.K1 == SheetRowKind::CentredText)
        return {TextIn(sheet.Text(row), rect, TextAlignment(row.K1), false, textWidth)};
    // N rows and unknown kinds draw nothing, though PlaceSheetPage still gave them their height.
    return {};
}
