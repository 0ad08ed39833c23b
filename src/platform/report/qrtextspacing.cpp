#include "qrtextspacing.h"

#include "qrnameroom.h"
#include "qrspacedtext.h"
#include "qrsurfacefonts.h"

#include <algorithm>

namespace QRTextSpacing {

namespace {

double Shortage(const TSpacedText &left, const TSpacedText &right, TSurfaceFonts &fonts)
{
    return fonts.Gap(left.Blank(), right.Blank()) - (right.InkLeft() - left.InkRight());
}

// The room a text can give toward the other side by drawing it smaller: a figure down to its
// smallest size, a name until it is cut to nothing.
double Room(const TSpacedText &text, bool towardRight)
{
    const double factor = text.GiveFactor(towardRight);
    if (factor == 0)
        return 0;
    return (text.Width() - (text.IsFigure() ? text.SmallestWidth() : 0)) / factor;
}

// The text made to give `room` toward the other side.
void Give(TSpacedText &text, bool towardRight, double room)
{
    if (room > 0)
        text.FitTo(text.Width() - text.GiveFactor(towardRight) * room);
}

// Two texts of a kind share the shortage: what each gives up first is what reaches out of its
// own box toward the other; of the rest two figures give half each, as far as each can, and of
// two names the right one gives before the left.
void Share(TSpacedText &left, TSpacedText &right, double shortage)
{
    const double leftRoom = Room(left, true);
    const double rightRoom = Room(right, false);
    double rightGives = std::min({right.Overflow(false), rightRoom, shortage});
    double leftGives = std::min({left.Overflow(true), leftRoom, shortage - rightGives});
    const double rest = shortage - leftGives - rightGives;
    const double rightCan = rightRoom - rightGives;
    const double leftCan = leftRoom - leftGives;
    const double rightTakes = left.IsFigure() ? std::min(rightCan, std::max(rest / 2, rest - leftCan))
                                              : std::min(rightCan, rest);
    rightGives += rightTakes;
    leftGives += std::min(leftCan, rest - rightTakes);
    Give(left, true, leftGives);
    Give(right, false, rightGives);
}

// Two figures too close share what they lack; when even both at their smallest would still
// stand too close, both are drawn at their smallest, neither cut nor moved.
void SeparateFigures(TSpacedText &left, TSpacedText &right, TSurfaceFonts &fonts)
{
    const double shortage = Shortage(left, right, fonts);
    if (shortage <= Tolerance)
        return;
    if (Room(left, true) + Room(right, false) < shortage - Tolerance) {
        left.ShrinkTo(0);  // no width: the smallest size
        right.ShrinkTo(0);
        return;
    }
    Share(left, right, shortage);
}

void SeparateNames(TSpacedText &left, TSpacedText &right, TSurfaceFonts &fonts)
{
    const double shortage = Shortage(left, right, fonts);
    if (shortage > Tolerance)
        Share(left, right, shortage);
}

template<typename TPairStep>
void ForEachPair(TSpacedLine &line, bool figures, TPairStep step)
{
    for (auto it = line.begin(); it != line.end(); ++it) {
        for (auto later = it + 1; later != line.end(); ++later) {
            if (it->IsFigure() != figures || later->IsFigure() != figures || it->IsGone() || later->IsGone() ||
                !it->SharesLineWith(*later))
                continue;
            if (later->Precedes(*it))
                step(*later, *it);
            else
                step(*it, *later);
        }
    }
}

} // namespace

double LeastGap(const QFont &left, const QFont &right, const TTextSurface &surface)
{
    TSurfaceFonts fonts(surface);
    return fonts.Gap(fonts.Blank(left), fonts.Blank(right));
}

void KeepApart(QList<TQRTextOp> &texts, const TTextSurface &surface)
{
    TSurfaceFonts fonts(surface);
    TSpacedLine line;
    line.reserve(texts.size());
    for (TQRTextOp &text : texts) {
        if (!text.Text.isEmpty())
            line.emplace_back(text, fonts);
    }
    ForEachPair(line, true, [&fonts](TSpacedText &left, TSpacedText &right) { SeparateFigures(left, right, fonts); });
    for (TSpacedText &name : line) {
        if (!name.IsFigure())
            ClearOfFigures(name, line, fonts);
    }
    ForEachPair(line, false, [&fonts](TSpacedText &left, TSpacedText &right) { SeparateNames(left, right, fonts); });
    // Each pass that gives letters back leaves the line more letters, never more than placed, so
    // the passes end.
    for (bool tookBack = true; tookBack;) {
        tookBack = false;
        for (TSpacedText &name : line) {
            if (!name.IsFigure() && name.IsCut())
                tookBack = TakeBackLetters(name, line, fonts) || tookBack;
        }
    }
}

} // namespace QRTextSpacing
