#include "qrtextspacing.h"

#include "qrmetrics.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace QRTextSpacing {

namespace {

constexpr double ColumnGap = 0.5;      // mm
constexpr double SizeStep = 0.1;       // points: the finest size the metrics tell apart
constexpr double SmallestSize = 1;     // points
constexpr double Tolerance = 1e-6;     // mm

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

// Where the text's glyphs stand, in mm from the page's left edge.
struct TInk
{
    double Left;
    double Right;
};

TInk InkOf(const TQRTextOp &text)
{
    const double width = QRMetrics::TextWidth(text.Font, text.Text);
    const QRectF &box = text.Rect;
    switch (AnchorOf(text)) {
    case Anchor::Right:
        return {box.right() - width, box.right()};
    case Anchor::Centre:
        return {box.center().x() - width / 2, box.center().x() + width / 2};
    case Anchor::Left:
        break;
    }
    return {box.left(), box.left() + width};
}

bool OnOneLine(const TQRTextOp &a, const TQRTextOp &b)
{
    const double overlap = std::min(a.Rect.bottom(), b.Rect.bottom()) - std::max(a.Rect.top(), b.Rect.top());
    return overlap > std::min(a.Rect.height(), b.Rect.height()) / 2;
}

double Ascent(const QFont &font)
{
    return QFontMetricsF(QRMetrics::RenderFont(font)).ascent() / QRMetrics::UnitsPerMm;
}

// Draws the text in the largest size, in steps of SizeStep, that is at most `width` wide.
void ShrinkTo(TQRTextOp &text, double width)
{
    const double natural = QRMetrics::TextWidth(text.Font, text.Text);
    if (natural <= width + Tolerance)
        return;
    QFont font = text.Font;
    double size = std::floor(font.pointSizeF() * std::max(width, 0.0) / natural / SizeStep) * SizeStep;
    for (size = std::max(size, SmallestSize); ; size -= SizeStep) {
        font.setPointSizeF(size);
        if (size - SizeStep < SmallestSize || QRMetrics::TextWidth(font, text.Text) <= width + Tolerance)
            break;
    }
    text.Rect.translate(0, Ascent(text.Font) - Ascent(font));
    text.Font = font;
}

// How far each side of the text can move in by drawing it smaller: the glyphs' width it gives
// up for one mm of room toward a neighbour (0: that side is held by its alignment).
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

// Makes room between the left text and its right neighbour: what each gives up first is what
// reaches out of its own box, then the right one yields before the left.
void Separate(TQRTextOp &left, TQRTextOp &right)
{
    const TInk leftInk = InkOf(left);
    const TInk rightInk = InkOf(right);
    double shortage = LeastGap(left.Font, right.Font) - (rightInk.Left - leftInk.Right);
    if (shortage <= Tolerance)
        return;
    const double leftFactor = GiveFactor(left, true);
    const double rightFactor = GiveFactor(right, false);
    double leftGives = 0;
    double rightGives = 0;
    if (rightFactor > 0) {
        rightGives = std::clamp(right.Rect.left() - rightInk.Left, 0.0, shortage);
        shortage -= rightGives;
    }
    if (leftFactor > 0) {
        leftGives = std::clamp(leftInk.Right - left.Rect.right(), 0.0, shortage);
        shortage -= leftGives;
    }
    if (rightFactor > 0)
        rightGives += shortage;
    else if (leftFactor > 0)
        leftGives += shortage;
    if (leftGives > 0)
        ShrinkTo(left, leftInk.Right - leftInk.Left - leftFactor * leftGives);
    if (rightGives > 0)
        ShrinkTo(right, rightInk.Right - rightInk.Left - rightFactor * rightGives);
}

} // namespace

double LeastGap(const QFont &left, const QFont &right)
{
    const QString blank(QLatin1Char(' '));
    return ColumnGap + std::max(QRMetrics::TextWidth(left, blank), QRMetrics::TextWidth(right, blank));
}

void KeepApart(QList<TQRTextOp> &texts)
{
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> inkLeft(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        inkLeft[i] = InkOf(texts[i]).Left;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return inkLeft[a] < inkLeft[b]; });
    for (auto it = order.begin(); it != order.end(); ++it) {
        const auto next = std::find_if(it + 1, order.end(), [&](int j) { return OnOneLine(texts[*it], texts[j]); });
        if (next != order.end())
            Separate(texts[*it], texts[*next]);
    }
}

} // namespace QRTextSpacing
