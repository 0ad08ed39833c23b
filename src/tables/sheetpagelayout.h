#pragma once

#include "sheetoutput.h"

#include <QList>
#include <QRect>
#include <functional>

// Where the rows of an evaluated table stand on the preview's and the printer's pages. The
// text measures come from the caller (the window's fonts; fixed numbers in tests), so these
// rules hold whatever fonts a machine has.

// The preview page at zoom 1.0, in pixels: the table starts after the left margin; the image
// is as wide as both margins and the table, so that the value columns are always seen.
inline constexpr int SheetPageHeight = 600;
inline constexpr int SheetTableWidth = 525;

// The height of "Wy" at a point size in the preview's default face.
using TSheetFaceHeight = std::function<int(int pointSize)>;
// The height of "Wy" in the row's own font at the page's scale.
using TSheetRowHeight = std::function<int(const TTablazat2SorAdat &row)>;
// The width of a text in the font of the row being drawn.
using TSheetTextWidth = std::function<int(const QString &text)>;

// Puts every row on its preview page (PageNo, from 1) and answers the number of pages. An L
// row starts a new page and belongs to it; a row that would reach below 600 less both margins
// (counted from the top margin) moves to the next page.
int PaginateSheet(std::vector<TTablazat2SorAdat> &rows, const TSheetFaceHeight &faceHeight, int topMargin,
                  int bottomMargin);

// The gap below a row of height h, while paginating.
int SheetRowGap(int h);

struct TPlacedSheetRow
{
    const TTablazat2SorAdat *Row = nullptr;
    QRect Rect;   // the table's width, the row's height
};

// The rows of one page, L rows left out, one under the other from (left, top); each takes its
// height and a fifth of it below (truncated). N rows keep their place and draw nothing.
QList<TPlacedSheetRow> PlaceSheetPage(const std::vector<TTablazat2SorAdat> &rows, int page, int left, int top,
                                      int tableWidth, const TSheetRowHeight &rowHeight);

// One thing to draw of a row: a text whose top-left corner is At, or a line from At to LineEnd.
// A text stands in its cell (the row's height) as Alignment says; a figure (a table row's
// number or value) never yields to a name beside it.
struct TSheetDrawItem
{
    QString Text;
    QPoint At;
    bool IsLine = false;
    QPoint LineEnd;
    QRect Cell;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Figure = false;
};

// What one row draws in its rectangle: A a line along its top; T and F the number, name and
// shown value cells (values and titles right-aligned in their cells); B, J, K the text left,
// right or centred over the table (their cell); every other kind nothing.
QList<TSheetDrawItem> LayOutSheetRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const QRect &rect,
                                     const TSheetTextWidth &textWidth);
