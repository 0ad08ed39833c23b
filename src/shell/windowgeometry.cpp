/*
 * Keeps a restored window reachable by checking its overlap with each available screen.
 */
#include "windowgeometry.h"

namespace {

// Enough of a window to grab it with the pointer.
constexpr int MinimumVisible = 50;

bool ShowsEnoughOf(const QRect &screen, const QRect &window)
{
    const QRect visible = screen.intersected(window);
    // A 30-pixel-wide window needs all 30 pixels visible, while a wider one needs 50.
    return visible.width() >= qMin(MinimumVisible, window.width())
           && visible.height() >= qMin(MinimumVisible, window.height())
           && !visible.isEmpty();
}

} // namespace

QRect OnScreenGeometry(const QRect &stored, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    for (const QRect &screen : screens) {
        if (ShowsEnoughOf(screen, stored))
            return stored;
    }
    // The size is kept, even one larger than that screen.
    return QRect(screens.first().topLeft(), stored.size());
}
