#pragma once

#include "sheetoutput.h"
#include "sheetpagelayout.h"

#include "platform/report/qrprinter.h"

#include <QFont>

class QPaintDevice;
class QPainter;

// Draws the rows of one page of an evaluated table with a painter, for the preview image and
// for the printer alike: each row in its own font (point size scaled, at least 1), colour and
// style, placed and laid out by the page layout rules.

// The row's font at a scale (1.0 on paper, the zoom in the preview).
QFont SheetRowFont(const TTablazat2SorAdat &row, double scale);

// The texts of a row's items as they are drawn on the device in `font`, the page at `scale`:
// kept apart as the band engine keeps a line's texts, so a name yields to the figures beside it
// and no text covers another.
QList<TQRTextOp> SpacedSheetTexts(const QList<TSheetDrawItem> &items, const QFont &font,
                                  const QPaintDevice *device, double scale);

// The page's rows from (left, top) over tableWidth pixels of the painter's device.
void PaintSheetPage(QPainter &painter, const TSheetOutput &sheet, int page, int left, int top, int tableWidth,
                    double scale);
