#include "sheetpainter.h"

#include "fontstyle.h"
#include "sheetpagelayout.h"

#include <QFontMetrics>
#include <QPainter>

QFont SheetRowFont(const TTablazat2SorAdat &row, double scale)
{
    QFont font(row.FontName);
    font.setPointSize(qMax(1, int(row.FontSize * scale)));
    IntToFontStyle(row.FontStyle, font);
    return font;
}

void PaintSheetPage(QPainter &painter, const TSheetOutput &sheet, int page, int left, int top, int tableWidth,
                    double scale)
{
    if (!sheet.Rows)
        return;
    const auto rowHeight = [&painter, scale](const TTablazat2SorAdat &row) {
        return QFontMetrics(SheetRowFont(row, scale), painter.device()).height();
    };
    const QPen linePen = painter.pen();
    for (const TPlacedSheetRow &placed : PlaceSheetPage(*sheet.Rows, page, left, top, tableWidth, rowHeight)) {
        const TTablazat2SorAdat &row = *placed.Row;
        painter.setFont(SheetRowFont(row, scale));
        const QFontMetrics metrics(painter.font(), painter.device());
        const auto textWidth = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
        for (const TSheetDrawItem &item : LayOutSheetRow(sheet, row, placed.Rect, textWidth)) {
            if (item.IsLine) {
                painter.setPen(linePen);
                painter.drawLine(item.At, item.LineEnd);
            } else {
                painter.setPen(StoredColor(row.Color));
                painter.drawText(item.At + QPoint(0, metrics.ascent()), item.Text);
            }
        }
    }
    painter.setPen(linePen);
}
