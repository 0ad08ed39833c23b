/*
 * A scroll area holds one sheet widget, sized to the A4 page at the zoom and the screen's dpi,
 * that paints the preview's own copy of the pages; setting the printer, page or zoom resizes or
 * repaints it.
 */
#include "qrpreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The paper the current page is painted on.
class PreviewSheet : public QWidget
{
public:
    explicit PreviewSheet(const TQRPreview *preview)
        : m_preview(preview)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        // Page 0 means there is no page, so only white paper shows; page numbers start at 1,
        // indexes at 0.
        if (m_preview->PageNumber() > 0)
            m_preview->QRPrinter().PaintPage(painter, m_preview->PageNumber() - 1, QRectF(rect()));
    }

private:
    const TQRPreview *m_preview;
};

} // namespace

TQRPreview::TQRPreview(QWidget *parent)
    : QScrollArea(parent)
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(new PreviewSheet(this));
    ResizeSheet();
}

void TQRPreview::SetQRPrinter(const TQRPrinter &printer)
{
    m_printer = printer;
    SetPageNumber(1);
    ResizeSheet();
}

void TQRPreview::SetPageNumber(int pageNumber)
{
    // With no pages both bounds are 0 and the page becomes 0; e.g. 7 with 5 pages gives 5.
    m_pageNumber = std::clamp(pageNumber, std::min(1, m_printer.AvailablePages()), m_printer.AvailablePages());
    widget()->update();
}

void TQRPreview::SetZoom(int percent)
{
    m_zoom = percent;
    ResizeSheet();
}

void TQRPreview::ResizeSheet()
{
    // Dividing mm by 25.4 gives inches; e.g. 210 mm at 200% and 96 dpi is about 1587 pixels.
    const QSizeF paper = m_printer.PageSizeMm() / 25.4 * m_zoom / 100.0;
    widget()->resize(qRound(paper.width() * logicalDpiX()), qRound(paper.height() * logicalDpiY()));
    widget()->update();
}
