#include "sheetpagelayout.h"


namespace {

TSheetDrawItem TextAt(const QString &text, const QPoint &at)
{
    return {text, at, false, QPoint()};
}

QList<TSheetDrawItem> LayOutCells(const QRect &rect, const QStringList &leftTexts, const QStringList &valueTexts,
                                  const TSheetTextWidth &textWidth)
{
    const TSheetColumnWidths widths(rect.width());
    QList<TSheetDrawItem> items;
    items.append(TextAt(leftTexts.at(0), rect.topLeft()));
    items.append(TextAt(leftTexts.at(1), QPoint(rect.left() + widths.Number, rect.top())));
    int cellRight = rect.left() + widths.Number + widths.Name;
    for (const QString &text : valueTexts) {
        cellRight += widths.Value;
        items.append(TextAt(text, QPoint(cellRight - textWidth(text), rect.top())));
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
    return LayOutCells(rect, {TSheetOutput::Number(row.K00), sheet.Text(row)}, values, textWidth);
}

QList<TSheetDrawItem> LayOutHeaderRow(const TSheetOutput &sheet, const QRect &rect, const TSheetTextWidth &textWidth)
{
    QStringList titles;
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            titles.append(sheet.Title(column));
    return LayOutCells(rect, {sheet.Columns.SRSZMEGN, sheet.TitleSuffix}, titles, textWidth);
}

int TextLeft(const QString &kind, const QRect &rect, int width)
{
    if (kind == SheetRowKind::RightText)
        return rect.left() + rect.width() - width;
    if (kind == SheetRowKind::CentredText)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

} // namespace

int SheetRowGap(int h)
{
    return qRound(h * 0.2);
}

int PaginateSheet(std::vector<TTablazat2SorAdat> &rows, const TSheetFaceHeight &faceHeight, int topMargin,
                  int bottomMargin)
{
    int rowY = topMargin;
    int page = 1;
    for (TTablazat2SorAdat &row : rows) {
        if (row.K1 == SheetRowKind::PageFeed) {
            rowY = topMargin;
            ++page;
        } else {
            const int h = faceHeight(row.FontSize);
            const int gap = SheetRowGap(h);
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
    if (row.K1 == SheetRowKind::Line)
        return {{QString(), rect.topLeft(), true, QPoint(rect.left() + rect.width(), rect.top())}};
    if (row.K1 == SheetRowKind::Table)
        return LayOutTableRow(sheet, row, rect, textWidth);
    if (row.K1 == SheetRowKind::Header)
        return LayOutHeaderRow(sheet, rect, textWidth);
    if (row.K1 == SheetRowKind::LeftText || row.K1 == SheetRowKind::RightText
        || row.K1 == SheetRowKind::CentredText) {
        const QString text = sheet.Text(row);
        return {TextAt(text, QPoint(TextLeft(row.K1, rect, textWidth(text)), rect.top()))};
    }
    return {};
}
