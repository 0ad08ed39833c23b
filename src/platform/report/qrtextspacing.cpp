#include "qrtextspacing.h"

#include "qrsurfacefonts.h"

#include <algorithm>
#include <cmath>

namespace QRTextSpacing {

namespace {

constexpr double SizeStep = 0.1;       // points: the finest size the metrics tell apart
constexpr double Tolerance = 1e-6;     // of the surface's unit

enum class Anchor { Left, Centre, Right };

Anchor AnchorOf(const TQRTextOp &text)
{
    const Qt::Alignment horizontal = text.Alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return Anchor::Right;
    if (horizontal & Qt::AlignHCenter)
        return Anchor::Centre;
    return Anchor::Left;
}

// Where the text is held: the edge or centre of its box its alignment keeps.
double AnchorX(const TQRTextOp &text)
{
    switch (AnchorOf(text)) {
    case Anchor::Right:
        return text.Rect.right();
    case Anchor::Centre:
        return text.Rect.center().x();
    case Anchor::Left:
        break;
    }
    return text.Rect.left();
}

// A text with the width of its glyphs and of a blank in its font, in the surface's unit.
struct TMeasured
{
    TQRTextOp *Text;
    double Width;
    double Blank;

    // Where the glyphs begin and end, from the page's left edge.
    double InkLeft() const
    {
        const QRectF &box = Text->Rect;
        switch (AnchorOf(*Text)) {
        case Anchor::Right:
            return box.right() - Width;
        case Anchor::Centre:
            return box.center().x() - Width / 2;
        case Anchor::Left:
            break;
        }
        return box.left();
    }
    double InkRight() const { return InkLeft() + Width; }
};

bool OnOneLine(const TQRTextOp &a, const TQRTextOp &b)
{
    const double overlap = std::min(a.Rect.bottom(), b.Rect.bottom()) - std::max(a.Rect.top(), b.Rect.top());
    return overlap > std::min(a.Rect.height(), b.Rect.height()) / 2;
}

// Draws the text in the largest size, in steps of SizeStep, that is at most `width` wide, but
// not below the smallest size.
void ShrinkTo(TMeasured &measured, double width, TSurfaceFonts &fonts)
{
    TQRTextOp &text = *measured.Text;
    if (measured.Width <= width + Tolerance)
        return;
    const double smallest = fonts.SmallestSize(text.Font);
    QFont font = text.Font;
    double size = std::floor(font.pointSizeF() * std::max(width, 0.0) / measured.Width / SizeStep) * SizeStep;
    for (size = std::max(size, smallest); ; size -= SizeStep) {
        font.setPointSizeF(size);
        if (size - SizeStep < smallest || fonts.Width(font, text.Text) <= width + Tolerance)
            break;
    }
    text.Rect.translate(0, fonts.Ascent(text.Font) - fonts.Ascent(font));
    text.Font = font;
    measured.Width = fonts.Width(font, text.Text);
    measured.Blank = fonts.Blank(font);
}

// Keeps the longest beginning of the text that is at most `width` wide.
void CutTo(TMeasured &measured, double width, TSurfaceFonts &fonts)
{
    TQRTextOp &text = *measured.Text;
    qsizetype fits = 0;                 // a beginning this long fits
    qsizetype over = text.Text.size();  // this long does not
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (fonts.Width(text.Font, text.Text.left(middle)) <= width + Tolerance ? fits : over) = middle;
    }
    text.Text.truncate(fits);
    measured.Width = fonts.Width(text.Font, text.Text);
}

// The text made at most `width` wide: drawn smaller, and a name or description still too wide
// at the smallest size is cut.
void Yield(TMeasured &measured, double width, TSurfaceFonts &fonts)
{
    ShrinkTo(measured, width, fonts);
    if (!measured.Text->Figure && measured.Width > width + Tolerance)
        CutTo(measured, width, fonts);
}

// How far each side of the text can move in by drawing it smaller: the glyphs' width it gives
// up for one unit of room toward a neighbour (0: that side is held by its alignment).
double GiveFactor(const TQRTextOp &text, bool towardRight)
{
    switch (AnchorOf(text)) {
    case Anchor::Centre:
        return 2;
    case Anchor::Right:
        return towardRight ? 0 : 1;
    case Anchor::Left:
        break;
    }
    return towardRight ? 1 : 0;
}

// Two texts of a kind share the shortage: what each gives up first is what reaches out of its
// own box, then the right one yields before the left.
void Share(TMeasured &left, TMeasured &right, double shortage, TSurfaceFonts &fonts)
{
    const double leftFactor = GiveFactor(*left.Text, true);
    const double rightFactor = GiveFactor(*right.Text, false);
    double leftGives = 0;
    double rightGives = 0;
    if (rightFactor > 0) {
        rightGives = std::clamp(right.Text->Rect.left() - right.InkLeft(), 0.0, shortage);
        shortage -= rightGives;
    }
    if (leftFactor > 0) {
        leftGives = std::clamp(left.InkRight() - left.Text->Rect.right(), 0.0, shortage);
        shortage -= leftGives;
    }
    if (rightFactor > 0)
        rightGives += shortage;
    else if (leftFactor > 0)
        leftGives += shortage;
    if (leftGives > 0)
        Yield(left, left.Width - leftFactor * leftGives, fonts);
    if (rightGives > 0)
        Yield(right, right.Width - rightFactor * rightGives, fonts);
}

// Makes room between the left text and a later one on its line: a name or description that can
// give on the side facing a figure gives it all; otherwise they share.
void Separate(TMeasured &left, TMeasured &right, TSurfaceFonts &fonts)
{
    const double shortage = fonts.Gap(left.Blank, right.Blank) - (right.InkLeft() - left.InkRight());
    if (shortage <= Tolerance)
        return;
    if (left.Text->Figure != right.Text->Figure) {
        const bool nameOnLeft = right.Text->Figure;
        TMeasured &name = nameOnLeft ? left : right;
        const double factor = GiveFactor(*name.Text, nameOnLeft);
        if (factor > 0) {
            Yield(name, name.Width - factor * shortage, fonts);
            return;
        }
    }
    Share(left, right, shortage, fonts);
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
    std::vector<TMeasured> measured;
    measured.reserve(texts.size());
    for (TQRTextOp &text : texts)
        measured.push_back({&text, fonts.Width(text.Font, text.Text), fonts.Blank(text.Font)});
    // In the order the layout placed them: a text held further left comes first, and of two
    // held at one place the one whose glyphs begin first.
    std::stable_sort(measured.begin(), measured.end(), [](const TMeasured &a, const TMeasured &b) {
        const double aAnchor = AnchorX(*a.Text);
        const double bAnchor = AnchorX(*b.Text);
        if (aAnchor != bAnchor)
            return aAnchor < bAnchor;
        return a.InkLeft() < b.InkLeft();
    });
    for (auto it = measured.begin(); it != measured.end(); ++it) {
        for (auto later = it + 1; later != measured.end(); ++later) {
            if (OnOneLine(*it->Text, *later->Text))
                Separate(*it, *later, fonts);
        }
    }
}

} // namespace QRTextSpacing
