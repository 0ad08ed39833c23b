#pragma once

#include "platform/report/qrprinter.h"

#include <QList>

namespace QRTextSpacing {

// The least room between two texts on one line, in mm: a blank of the wider of their fonts
// and half a millimetre. A bare blank is the space between the digit groups of an amount, so
// neighbours closer than that read as one figure, and a minus sign as a hyphen.
double LeastGap(const QFont &left, const QFont &right);

// Where two texts of one line of a band would stand closer than LeastGap, the one that yields
// is drawn smaller, just enough, its aligned edge and its baseline kept: a right-aligned or
// centred text on the right, otherwise a left-aligned one on the left; a text reaching out of
// its own box toward the other yields first. Two texts each held by the edge that faces the
// other (right-aligned, then left-aligned) stay as they are.
void KeepApart(QList<TQRTextOp> &texts);

} // namespace QRTextSpacing
