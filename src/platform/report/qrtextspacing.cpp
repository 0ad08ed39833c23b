#include "qrtextspacing.h"

#include "qrmetrics.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <deque>

namespace QRTextSpacing {

namespace {

constexpr double ColumnGap = 0.5;      // mm
constexpr double SizeStep = 0.1;       // points: the finest size the metrics tell apart
constexpr double SmallestSize = 1;     // points
constexpr double Tolerance = 1e-6;     // mm

// The metrics of a band's few fonts, made once per band rather than for every text measured:
// every text of a listing passes here.
class TFontCache
{
public:
    const QFontMetricsF &Metrics(const QFont &font)
    {
        for (const auto &[cached, metrics] : m_fonts) {
            if (cached == font)
                return metrics;
        }
        return m_fonts.emplace_back(font, QFontMetricsF(QRMetrics::RenderFont(font))).second;
    }
    double Width(const QFont &font, const QString &text)
    {
        return Metrics(font).horizontalAdvance(text) / QRMetrics::UnitsPerMm;
    }
    double Ascent(const QFont &font) { return Metrics(font).ascent() / QRMetrics::UnitsPerMm; }
    double Gap(const QFont &left, const QFont &right)
    {
        const QString blank(QLatin1Char(' '));
        return ColumnGap + std::max(Width(left, blank), Width(right, blank));
    }

private:
    std::deque<std::pair<QFont, QFontMetricsF>> m_fonts;  // a deque keeps the references handed out
};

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

// A text with the width of its glyphs, in mm.
struct TMeasured
{
    TQRTextOp *Text;
    double Width;

    // Where the glyphs begin and end, in mm from the page's left edge.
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

// Draws the text in the largest size, in steps of SizeStep, that is at most `width` wide.
void ShrinkTo(TMeasured &measured, double width, TFontCache &fonts)
{
    TQRTextOp &text = *measured.Text;
    if (measured.Width <= width + Tolerance)
        return;
    QFont font = text.Font;
    double size = std::floor(font.pointSizeF() * std::max(width, 0.0) / measured.Width / SizeStep) * SizeStep;
    for (size = std::max(size, SmallestSize); ; size -= SizeStep) {
        font.setPointSizeF(size);
        if (size - SizeStep < SmallestSize || fonts.Width(font, text.Text) <= width + Tolerance)
            break;
    }
    text.Rect.translate(0, fonts.Ascent(text.Font) - fonts.Ascent(font));
    text.Font = font;
    measured.Width = fonts.Width(font, text.Text);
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
void Separate(TMeasured &left, TMeasured &right, TFontCache &fonts)
{
    double shortage = fonts.Gap(left.Text->Font, right.Text->Font) - (right.InkLeft() - left.InkRight());
    if (shortage <= Tolerance)
        return;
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
        ShrinkTo(left, left.Width - leftFactor * leftGives, fonts);
    if (rightGives > 0)
        ShrinkTo(right, right.Width - rightFactor * rightGives, fonts);
}

} // namespace

double LeastGap(const QFont &left, const QFont &right)
{
    TFontCache fonts;
    return fonts.Gap(left, right);
}

void KeepApart(QList<TQRTextOp> &texts)
{
    TFontCache fonts;
    std::vector<TMeasured> measured;
    measured.reserve(texts.size());
    for (TQRTextOp &text : texts)
        measured.push_back({&text, fonts.Width(text.Font, text.Text)});
    std::stable_sort(measured.begin(), measured.end(),
                     [](const TMeasured &a, const TMeasured &b) { return a.InkLeft() < b.InkLeft(); });
    for (auto it = measured.begin(); it != measured.end(); ++it) {
        const auto next = std::find_if(it + 1, measured.end(),
                                       [&](const TMeasured &other) { return OnOneLine(*it->Text, *other.Text); });
        if (next != measured.end())
            Separate(*it, *next, fonts);
    }
}

} // namespace QRTextSpacing
