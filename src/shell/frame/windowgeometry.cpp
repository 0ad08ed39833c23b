#include "windowgeometry.h"

namespace {

// Enough of a window's title bar to grab it with the pointer.
constexpr int MinimumVisible = 50;

// The title bar's strip must show in its full height, and enough of its width.
bool ShowsTitleBarOf(const QRect &screen, const QRect &window)
{
    const QRect titleBar(window.topLeft(), QSize(window.width(), qMin(MinimumVisible, window.height())));
    const QRect visible = screen.intersected(titleBar);
    return !visible.isEmpty() && visible.height() == titleBar.height()
           && visible.width() >= qMin(MinimumVisible, window.width());
}

} // namespace

QRect OnScreenGeometry(const QRect &stored, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    for (const QRect &screen : screens) {
        if (ShowsTitleBarOf(screen, stored))
            return stored;
    }
    return QRect(screens.first().topLeft(), stored.size());
}
