#pragma once

#include <QList>
#include <QRect>

// The stored geometry of a window, moved to the top-left corner of the first screen when no
// screen shows enough of it to take hold of it (a screen that has gone, a changed layout).
// `screens` are the available areas, the primary screen first; none leaves it as it is.
QRect OnScreenGeometry(const QRect &stored, const QList<QRect> &screens);
