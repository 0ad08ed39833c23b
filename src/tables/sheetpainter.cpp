/*
 * Paints one page of rows. The page layout places them using heights from the painter device's
 * metrics, and each row's items are laid out in that row's scaled font. Lines are drawn with the
 * painter's incoming pen, and texts in the row's colour after spacing; the pen is put back at the
 * end.
 */
#include "sheetpainter.h"

#include "fontstyle.h"

#include "platform/report/qrtextspacing.h"

#include <QFontMetrics>
#include <QPainter>

QFont SheetRowFont(const TTablazat2SorAdat &row, double scale)
{
    QFont font(row.FontName);
    // int() truncates before the floor of 1: 8 points at zoom 0.1 is 0.8, so the font gets 1
    // point.
    font.setPointSize(qMax(1, int(row.FontSize * scale)));
    IntToFontStyle(row.FontStyle, font);
    return font;
}

QList<TQRTextOp> SpacedSheetTexts(const QList<TSheetDrawItem> &items, const QFont &font,
                                  const QPaintDevice *device, double scale)
{
    QList<TQRTextOp> texts;
    for (const TSheetDrawItem &item : items) {
        // Lines and empty texts never reach the spacing, so only visible texts are kept apart.
        if (!item.IsLine && !item.Text.isEmpty())
            texts.append(TQRTextOp{QRectF(item.Cell), item.Text, font, item.Alignment, item.Figure});
    }
    QRTextSpacing::KeepApart(texts, {device, scale});
    return texts;
}

void PaintSheetPage(QPainter &painter, const TSheetOutput &sheet, int page, int left, int top, int tableWidth,
                    double scale)
{
    if (!sheet.Rows)
        return;
    const auto rowHeight = [&painter, scale](const TTablazat2SorAdat &row) {
        return QFontMetrics(SheetRowFont(row, scale), painter.device()).height();
    };
    // The pen held on entry draws every A row's line and is reset before each row's lines and
    // after the last row's coloured texts.
    const QPen linePen = painter.pen();
    for (const TPlacedSheetRow &placed : PlaceSheetPage(*sheet.Rows, page, left, top, tableWidth, rowHeight)) {
        const TTablazat2SorAdat &row = *placed.Row;
        const QFont font = SheetRowFont(row, scale);
        const QFontMetrics metrics(font, painter.device());
        const auto textWidth = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
        const QList<TSheetDrawItem> items = LayOutSheetRow(sheet, row, placed.Rect, textWidth);
        painter.setPen(linePen);
        for (const TSheetDrawItem &item : items) {
            if (item.IsLine)
                painter.drawLine(item.At, item.LineEnd);
        }
        painter.setPen(StoredColor(row.Color));
        for (const TQRTextOp &text : SpacedSheetTexts(items, font, painter.device(), scale)) {
            painter.setFont(text.Font);
            painter.drawText(text.Rect, int(text.Alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             text.Text);
        }
    }
    painter.setPen(linePen);
}
