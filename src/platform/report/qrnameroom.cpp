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

// Another text of the name's line: where its glyphs stand, and the width of its blank.
struct TOther
{
    double Left;
    double Right;
    double Blank;
};

// Where a name may stand: its own box, and wherever the layout already drew its glyphs.
TStretch Reach(const TSpacedText &name)
{
    return {std::min(name.Box().left(), name.InkLeft()), std::max(name.Box().right(), name.InkRight())};
}

// The other texts of the name's line that `counts`.
template<typename TCounts>
std::vector<TOther> Others(const TSpacedText &name, const TSpacedLine &line, TCounts counts)
{
    std::vector<TOther> others;
    for (const TSpacedText &other : line) {
        if (&other != &name && !other.IsGone() && name.SharesLineWith(other) && counts(other))
            others.push_back({other.InkLeft(), other.InkRight(), other.Blank()});
    }
    return others;
}

bool IsFigure(const TSpacedText &text)
{
    return text.IsFigure();
}

bool IsName(const TSpacedText &text)
{
    return !text.IsFigure();
}

bool IsClear(const TSpacedText &name, const std::vector<TOther> &others, TSurfaceFonts &fonts)
{
    return std::all_of(others.begin(), others.end(), [&name, &fonts](const TOther &other) {
        const double gap = fonts.Gap(name.Blank(), other.Blank);
        return name.InkRight() <= other.Left - gap + Tolerance || name.InkLeft() >= other.Right + gap - Tolerance;
    });
}

// The stretches of `within` the others leave free, each widened by the least gap beside a name
// whose blank is `blank` wide.
std::vector<TStretch> FreeStretches(const TStretch &within, const std::vector<TOther> &others, double blank,
                                    TSurfaceFonts &fonts)
{
    std::vector<TStretch> taken;
    taken.reserve(others.size());
    for (const TOther &other : others) {
        const double gap = fonts.Gap(blank, other.Blank);
        taken.push_back({other.Left - gap, other.Right + gap});
    }
    std::sort(taken.begin(), taken.end(), [](const TStretch &a, const TStretch &b) { return a.Left < b.Left; });
    std::vector<TStretch> free;
    double from = within.Left;
    for (const TStretch &other : taken) {
        if (std::min(other.Left, within.Right) - from > Tolerance)
            free.push_back({from, std::min(other.Left, within.Right)});
        from = std::max(from, other.Right);
    }
    if (within.Right - from > Tolerance)
        free.push_back({from, within.Right});
    return free;
}

// The name's reach, narrowed to where it cannot run into a name whose glyphs it stands clear of.
TStretch Between(const TSpacedText &name, const std::vector<TOther> &names)
{
    TStretch within = Reach(name);
    for (const TOther &other : names) {
        if (other.Right <= name.InkLeft() + Tolerance)
            within.Left = std::max(within.Left, other.Right);
        else if (other.Left >= name.InkRight() - Tolerance)
            within.Right = std::min(within.Right, other.Left);
    }
    return within;
}

// Of the stretches of `within` the others leave free at the least gap of the smallest size, the
// one nearest the name's middle that holds its first letter at that size: the name moves away
// from a figure rather than across it.
std::optional<TStretch> RoomFor(const TSpacedText &name, const TStretch &within, const std::vector<TOther> &others,
                                TSurfaceFonts &fonts)
{
    const double least = name.FirstLetterSmallestWidth();
    const double middle = name.InkCentre();
    std::optional<TStretch> nearest;
    double nearestDistance = std::numeric_limits<double>::max();
    for (const TStretch &stretch : FreeStretches(within, others, name.SmallestBlank(), fonts)) {
        const double distance = std::max({0.0, stretch.Left - middle, middle - stretch.Right});
        if (stretch.Width() >= least - Tolerance && distance < nearestDistance) {
            nearest = stretch;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The name drawn within `room` (a stretch the others leave free at the smallest size), as near
// as it fits to where it stands: moved first, then drawn smaller, then cut. The gap to the
// others is taken at the size it is drawn, so drawing it smaller also widens its room.
void FitInto(TSpacedText &name, const TStretch &room, const std::vector<TOther> &others, TSurfaceFonts &fonts)
{
    const double placedLeft = name.InkLeft();
    // At a larger gap the others only eat into the room from its ends, so at most one stretch is left.
    const auto roomAtItsSize = [&]() {
        const std::vector<TStretch> free = FreeStretches(room, others, name.Blank(), fonts);
        return free.empty() ? TStretch{room.Left, room.Left} : free.front();
    };
    TStretch fitting = roomAtItsSize();
    if (name.Width() > fitting.Width() + Tolerance) {
        name.ShrinkTo(fitting.Width());
        fitting = roomAtItsSize();
        name.FitTo(fitting.Width());
    }
    name.DrawAt(std::max(fitting.Left, std::min(placedLeft, fitting.Right - name.Width())));
}

} // namespace

void ClearOfFigures(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts)
{
    const std::vector<TOther> figures = Others(name, line, IsFigure);
    if (IsClear(name, figures, fonts))
        return;
    const std::vector<TOther> names = Others(name, line, IsName);
    const std::optional<TStretch> room = RoomFor(name, Between(name, names), figures, fonts);
    if (!room) {
        name.CutToNothing();
        return;
    }
    if (const std::optional<TStretch> spare = RoomFor(name, *room, names, fonts)) {
        std::vector<TOther> all = figures;
        all.insert(all.end(), names.begin(), names.end());
        FitInto(name, *spare, all, fonts);
    } else {
        FitInto(name, *room, figures, fonts);
    }
}

bool TakeBackLetters(TSpacedText &name, const TSpacedLine &line, TSurfaceFonts &fonts)
{
    TQRTextOp placed = name.AsPlaced();
    TSpacedText whole(placed, fonts);
    const std::vector<TOther> others = Others(name, line, [](const TSpacedText &) { return true; });
    const std::optional<TStretch> room = RoomFor(whole, Reach(whole), others, fonts);
    if (!room)
        return false;
    FitInto(whole, *room, others, fonts);
    if (whole.Letters() <= name.Letters())
        return false;
    name.Take(whole);
    return true;
}

} // namespace QRTextSpacing
