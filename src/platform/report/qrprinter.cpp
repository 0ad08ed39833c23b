/*
 * Keeps a layout's prepared pages and replays them through a QPainter scaled from mm to the
 * target, band by band. Within each band pictures come first, then rules, then texts, so texts are
 * drawn over both. PaintPage serves the preview and Print alike; Print opens the printer on
 * borderless A4 and paints the chosen range, one page per sheet.
 */
#include "qrprinter.h"

#include "qrmetrics.h"

#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

TQRPrinter::TQRPrinter(QPageLayout::Orientation orientation)
    : m_orientation(orientation)
{
}

QSizeF TQRPrinter::PageSizeMm() const
{
    // Portrait A4 is 210 x 297 mm; landscape swaps the sides.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

namespace {

// The stroke of a rule, in mm.
constexpr double RuleWidthMm = 0.2;

} // namespace

void TQRPrinter::PaintPicture(QPainter &painter, const TQRPictureOp &picture)
{
    using QRMetrics::UnitsPerMm;
    const QRectF source = picture.Picture.boundingRect();
    // An empty picture has no size to scale from and would divide by zero, so it is skipped.
    if (source.isEmpty())
        return;
    painter.save();
    painter.translate(picture.Rect.topLeft() * UnitsPerMm);
    painter.scale(picture.Rect.width() * UnitsPerMm / source.width(), picture.Rect.height() * UnitsPerMm / source.height());
    // Offsetting by the source's top-left corner puts the picture's own corner on the rectangle's
    // corner.
    painter.drawPicture(-source.topLeft(), picture.Picture);
    painter.restore();
}

void TQRPrinter::PaintPage(QPainter &painter, int index, const QRectF &target) const
{
    using QRMetrics::UnitsPerMm;
    const QSizeF page = PageSizeMm();
    painter.save();
    painter.translate(target.topLeft());
    // From here one mm on the page is QRMetrics::UnitsPerMm painter units, whatever the device.
    painter.scale(target.width() / (page.width() * UnitsPerMm), target.height() / (page.height() * UnitsPerMm));
    painter.setPen(Qt::black);
    for (const TQRPreparedBand &band : m_pages.at(index).Bands) {
        for (const TQRPictureOp &picture : band.Pictures)
            PaintPicture(painter, picture);
        painter.setPen(QPen(Qt::black, RuleWidthMm * UnitsPerMm));
        for (const TQRLineOp &line : band.Lines)
            painter.drawLine(QLineF(line.Line.p1() * UnitsPerMm, line.Line.p2() * UnitsPerMm));
        painter.setPen(Qt::black);
        for (const TQRTextOp &text : band.Texts) {
            const QRectF rect(text.Rect.topLeft() * UnitsPerMm, text.Rect.size() * UnitsPerMm);
            painter.setFont(QRMetrics::RenderFont(text.Font));
            // TextDontClip draws glyphs whole even where they reach past their rectangle.
            painter.drawText(rect, int(text.Alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             text.Text);
        }
    }
    painter.restore();
}

bool TQRPrinter::Print(QPrinter &printer) const
{
    if (m_pages.isEmpty())
        return true;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF()));
    // Printer ranges count from 1 and use 0 for unset; e.g. pages 2 to 9 of 5 print indexes 1 to
    // 4.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), AvailablePages()) - 1 : AvailablePages() - 1;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF target(QPointF(0, 0), printer.pageLayout().fullRectPixels(printer.resolution()).size());
    for (int index = first; index <= last; ++index) {
        if (index > first)
            printer.newPage();
        PaintPage(painter, index, target);
    }
    return painter.end();
}
