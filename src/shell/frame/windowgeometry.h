#pragma once

#include <QList>
#include <QRect>

// The stored placement of a window (the top-left corner of its frame and the size of its
// client area), moved to the top-left corner of the first screen when no screen shows enough
// of its title bar to take hold of it (a screen that has gone, a changed layout, a title bar
// above the screen's top). `screens` are the available areas, the primary screen first; none
// leaves it as it is.
QRect OnScreenGeometry(const QRect &stored, const QList<QRect> &screens);
