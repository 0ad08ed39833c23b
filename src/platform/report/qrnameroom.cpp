#include "qrnameroom.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace QRTextSpacing {

namespace {

// A stretch of the line, from the page's left edge.
struct TStretch
{
    double Left;
    double Right;
    double Width() const { return Right - Left; }
};

// Where a name may stand: its own box, and wherever the layout already drew its glyphs.
TStretch Reach(const TSpacedText &name)
{
    return {std::min(name.Box().left(), name.InkLeft()), std::max(name.Box().right(), name.InkRight())};
}

bool StandsClear(const TSpacedText &name, const TStretch &other)
{
    return name.InkRight() <= other.Left + Tolerance || name.InkLeft() >= other.Right - Tolerance;
}

// The other texts of the name's line that `counts`, each widened by the least gap beside the
// name, left to right.
template<typename TCounts>
std::vector<TStretch> Beside(const TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts, TCounts counts)
{
    std::vector<TStretch> others;
    for (const TSpacedText &other : line) {
        if (&other == &name || other.IsGone() || !name.SharesLineWith(other))
            continue;
        const double gap = fonts.Gap(name.Blank(), other.Blank());
        const TStretch widened{other.InkLeft() - gap, other.InkRight() + gap};
        if (counts(other, widened))
            others.push_back(widened);
    }
    std::sort(others.begin(), others.end(), [](const TStretch &a, const TStretch &b) { return a.Left < b.Left; });
    return others;
}

bool IsClear(const TSpacedText &name, const std::vector<TStretch> &others)
{
    return std::all_of(others.begin(), others.end(),
                       [&name](const TStretch &other) { return StandsClear(name, other); });
}

// The stretches of `within` the others leave free.
std::vector<TStretch> FreeStretches(const TStretch &within, const std::vector<TStretch> &others)
{
    std::vector<TStretch> free;
    double from = within.Left;
    for (const TStretch &other : others) {
        if (std::min(other.Left, within.Right) - from > Tolerance)
            free.push_back({from, std::min(other.Left, within.Right)});
        from = std::max(from, other.Right);
    }
    if (within.Right - from > Tolerance)
        free.push_back({from, within.Right});
    return free;
}

// Of the free stretches that reach into the name's box and hold at least its first letter at
// the smallest size, the one nearest its glyphs' middle: the name moves away from a figure
// rather than across it.
std::optional<TStretch> RoomFor(TSpacedText &name, const std::vector<TStretch> &free)
{
    const QRectF &box = name.Box();
    const double least = name.FirstLetterSmallestWidth();
    const double middle = name.InkCentre();
    std::optional<TStretch> nearest;
    double nearestDistance = std::numeric_limits<double>::max();
    for (const TStretch &stretch : free) {
        const bool inBox = stretch.Left < box.right() - Tolerance && stretch.Right > box.left() + Tolerance;
        const double distance = std::max({0.0, stretch.Left - middle, middle - stretch.Right});
        if (inBox && stretch.Width() >= least - Tolerance && distance < nearestDistance) {
            nearest = stretch;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The name drawn within the stretch, as near as it fits to where the layout drew it: moved
// first, then drawn smaller, then cut.
void FitInto(TSpacedText &name, const TStretch &room)
{
    const double placedLeft = name.InkLeft();
    name.FitTo(room.Width());
    name.DrawAt(std::max(room.Left, std::min(placedLeft, room.Right - name.Width())));
}

} // namespace

void ClearOfFigures(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts)
{
    const std::vector<TStretch> figures =
        Beside(name, line, fonts, [](const TSpacedText &other, const TStretch &) { return other.IsFigure(); });
    if (IsClear(name, figures))
        return;
    const std::optional<TStretch> room = RoomFor(name, FreeStretches(Reach(name), figures));
    if (!room) {
        name.CutToNothing();
        return;
    }
    const auto clearName = [&name](const TSpacedText &other, const TStretch &widened) {
        return !other.IsFigure() && StandsClear(name, widened);
    };
    const std::vector<TStretch> names = Beside(name, line, fonts, clearName);
    const std::optional<TStretch> spare = RoomFor(name, FreeStretches(*room, names));
    FitInto(name, spare.value_or(*room));
}

} // namespace QRTextSpacing
