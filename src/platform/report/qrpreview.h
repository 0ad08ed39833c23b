#pragma once

#include "platform/report/qrprinter.h"

#include <QScrollArea>

// Shows one prepared page at a zoom in percent of its size on paper. Page numbers outside the
// prepared pages are brought back to the first or last page.
class TQRPreview : public QScrollArea
{
    Q_OBJECT

public:
    explicit TQRPreview(QWidget *parent = nullptr);

    // Takes a copy of the pages and shows the first.
    void SetQRPrinter(const TQRPrinter &printer);
    const TQRPrinter &QRPrinter() const { return m_printer; }

    // 1 .. AvailablePages(); 0 while there is no page.
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int pageNumber);
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);

private:
    void ResizeSheet();

    TQRPrinter m_printer;
    int m_pageNumber = 0;
    int m_zoom = 100;
};
