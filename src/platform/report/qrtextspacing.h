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

// Keeps the texts of one line at least LeastGap apart; which texts share a line is told by
// where the layout placed them. A text drawn smaller keeps its baseline, and never goes below
// SmallestSize (a text already smaller keeps its size); a text cut to nothing takes no room.
//   - Two figures (amounts, numbers) too close both draw smaller on the side facing the other,
//     first what reaches out of its own box, then half each; when even both at their smallest
//     would stand too close, both are drawn at their smallest. A figure is never cut, and keeps
//     its text and its aligned edge.
//   - A name or description yields to every figure, whatever either's alignment: it moves away
//     from the figure within its own box (or where the layout already drew it), clear of the
//     other names where it can, and never over a name whose glyphs it stood clear of; what still
//     does not fit is drawn smaller, then cut after its last character that fits. The least gap
//     beside it is taken at the size it is drawn.
//   - Two names too close: what reaches out of its own box toward the other yields first, then
//     the right one as far as its alignment and text let it, then the left; drawn smaller, then
//     cut. Two names each held by the edge that faces the other stay as they are.
//   - Last, a name that lost letters takes back as many as fit where it may stand, clear of every
//     other text of its line. So a name is cut to nothing only when not even its first character
//     at the smallest size fits anywhere in its box or where the layout drew it.
void KeepApart(QList<TQRTextOp> &texts, const TTextSurface &surface = {});

} // namespace QRTextSpacing
