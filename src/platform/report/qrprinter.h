#pragma once

#include "platform/report/qrbandtype.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

// One line of text on a prepared page; the rectangle in mm from the page's top-left corner.
struct TQRTextOp
{
    QRectF Rect;
    QString Text;
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    // An amount or a number: a name or description on its line yields to it.
    bool Figure = false;
};

// A horizontal line on a prepared page, in mm from the page's top-left corner.
struct TQRLineOp
{
    QLineF Line;
};

// A picture on a prepared page, replayed scaled into its rectangle (mm from the page's
// top-left corner).
struct TQRPictureOp
{
    QRectF Rect;
    QPicture Picture;
};

// A band as it was placed on a page: where, how high, and what it draws.
struct TQRPreparedBand
{
    QString Name;
    TQRBandType BandType = TQRBandType::rbDetail;
    double Top = 0;     // mm from the top of the page
    double Height = 0;  // mm
    QList<TQRTextOp> Texts;
    QList<TQRLineOp> Lines;
    QList<TQRPictureOp> Pictures;
};

struct TQRPreparedPage
{
    int PageNumber = 1;  // the number the page shows; layouts may start it again at 1
    QList<TQRPreparedBand> Bands;
};

// The prepared pages of a layout, replayed on the screen and on the printer alike. A value:
// the preview keeps its own copy after the layout is gone.
class TQRPrinter
{
public:
    explicit TQRPrinter(QPageLayout::Orientation orientation = QPageLayout::Portrait);

    QPageLayout::Orientation Orientation() const { return m_orientation; }
    // A4 in the orientation of the layout.
    QSizeF PageSizeMm() const;
    int AvailablePages() const { return int(m_pages.size()); }
    // index 0 .. AvailablePages() - 1
    const TQRPreparedPage &Page(int index) const { return m_pages.at(index); }

    // Paints page `index` scaled into `target` (device coordinates of the painter).
    void PaintPage(QPainter &painter, int index, const QRectF &target) const;
    // Prints the pages of the printer's range (every page when it has none) on A4 of the
    // layout's orientation. False when the printer cannot be opened.
    bool Print(QPrinter &printer) const;
    // Adds the pages of another layout after these, each with the number it shows.
    void AppendPages(const TQRPrinter &other) { m_pages.append(other.m_pages); }

private:
    friend class TQuickRep;
    static void PaintPicture(QPainter &painter, const TQRPictureOp &picture);
    void AddPage(int pageNumber) { m_pages.append(TQRPreparedPage{pageNumber, {}}); }
    TQRPreparedPage &LastPage() { return m_pages.last(); }

    QPageLayout::Orientation m_orientation;
    QList<TQRPreparedPage> m_pages;
};
