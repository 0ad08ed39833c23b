#pragma once

#include "platform/report/qrprinter.h"

#include <QList>

class QPaintDevice;

namespace QRTextSpacing {

// Where the texts stand and how they are measured: on a prepared page (no device: rectangles
// in mm, measured as the band engine measures) or on a painter's device (rectangles in its
// pixels), the page drawn at a scale (the preview's zoom) that the least gap and the smallest
// size follow.
struct TTextSurface
{
    const QPaintDevice *Device = nullptr;
    double Scale = 1;
};

// The least size a text is drawn smaller to, in points of the page at scale 1: a figure smaller
// than this is a smudge on screen and on paper.
inline constexpr double SmallestSize = 5;

// The least room between two texts on one line, in the surface's unit: a blank of the wider of
// their fonts and half a millimetre. A bare blank is the space between the digit groups of an
// amount, so neighbours closer than that read as one figure, and a minus sign as a hyphen.
double LeastGap(const QFont &left, const QFont &right, const TTextSurface &surface = {});

// Keeps every two texts of one line at least LeastGap apart, each text compared with every
// later one on its line; the text that yields is drawn smaller, just enough, its aligned edge
// and its baseline kept, never below SmallestSize (a text already smaller keeps its size):
//   - a name or description (a text that is not a figure) yields to a figure; what is still too
//     wide at the smallest size is cut after its last character that fits;
//   - otherwise (two figures, two names, or a name held by the edge that faces the figure) what
//     reaches out of its own box toward the other yields first, then a right-aligned or centred
//     text on the right, else a left-aligned one on the left; a name is cut as above, a figure
//     never.
// Two texts each held by the edge that faces the other (right-aligned, then left-aligned) stay
// as they are.
void KeepApart(QList<TQRTextOp> &texts, const TTextSurface &surface = {});

} // namespace QRTextSpacing
