/*
 * Wraps one text of a line being spaced: it edits the layout's TQRTextOp in place, keeps a copy as
 * placed and caches the widths of its glyphs and of a blank in the font it is drawn in now.
 * ShrinkTo, CutTo, CutToNothing and Take keep those widths in step with the op, and DrawAt then
 * fits the box to the glyphs.
 */
#include "qrspacedtext.h"

#include <algorithm>
#include <cmath>

namespace QRTextSpacing {

namespace {

constexpr double SizeStep = 0.1;  // points: the finest size the metrics tell apart

enum class Anchor { Left, Centre, Right };

Anchor AnchorOf(const TQRTextOp &text)
{
    // Right wins over centre; any other horizontal alignment anchors left.
    const Qt::Alignment horizontal = text.Alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return Anchor::Right;
    if (horizontal & Qt::AlignHCenter)
        return Anchor::Centre;
    return Anchor::Left;
}

} // namespace

TSpacedText::TSpacedText(TQRTextOp &text, TSurfaceFonts &fonts)
    : m_text(&text),
      m_fonts(&fonts),
      m_placed(text),
      m_width(fonts.Width(text.Font, text.Text)),
      m_blank(fonts.Blank(text.Font))
{
}

double TSpacedText::InkLeft() const
{
    const QRectF &box = m_text->Rect;
    switch (AnchorOf(*m_text)) {
    case Anchor::Right:
        return box.right() - m_width;
    case Anchor::Centre:
        return box.center().x() - m_width / 2;
    case Anchor::Left:
        break;
    }
    return box.left();
}

double TSpacedText::Overflow(bool towardRight) const
{
    return std::max(0.0, towardRight ? InkRight() - Box().right() : Box().left() - InkLeft());
}

double TSpacedText::GiveFactor(bool towardRight) const
{
    switch (AnchorOf(*m_text)) {
    case Anchor::Centre:
        // A centred text narrows on both sides, so one unit of room on one side costs two of
        // width; e.g. freeing 3 narrows it by 6.
        return 2;
    case Anchor::Right:
        return towardRight ? 0 : 1;
    case Anchor::Left:
        break;
    }
    return towardRight ? 1 : 0;
}

bool TSpacedText::SharesLineWith(const TSpacedText &other) const
{
    const QRectF &a = m_placed.Rect;
    const QRectF &b = other.m_placed.Rect;
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    // More than half the shorter box must overlap, judged by the boxes as placed, so shrinking
    // never changes which texts share a line.
    return overlap > std::min(a.height(), b.height()) / 2;
}

bool TSpacedText::Precedes(const TSpacedText &other) const
{
    if (InkCentre() != other.InkCentre())
        return InkCentre() < other.InkCentre();
    return m_placed.Rect.center().x() < other.m_placed.Rect.center().x();
}

double TSpacedText::WidthAt(double size, const QString &text) const
{
    QFont font = m_text->Font;
    font.setPointSizeF(size);
    return m_fonts->Width(font, text);
}

double TSpacedText::SmallestWidth() const
{
    return WidthAt(m_fonts->SmallestSize(m_text->Font), m_text->Text);
}

double TSpacedText::SmallestBlank() const
{
    return WidthAt(m_fonts->SmallestSize(m_text->Font), QStringLiteral(" "));
}

double TSpacedText::FirstLetterSmallestWidth() const
{
    return WidthAt(m_fonts->SmallestSize(m_text->Font), m_text->Text.left(1));
}

// Starts from the size the width scales to and steps down while the text is still too wide; a
// width of nothing or less asks for the smallest size at once.
double TSpacedText::FittingSize(double width) const
{
    const double smallest = m_fonts->SmallestSize(m_text->Font);
    const double size = m_text->Font.pointSizeF();
    // The first guess scales the size by the width ratio, floored to 0.1 pt; e.g. 10 pt text 80
    // wide with 60 of room gives 7.5 pt.
    double fitting = width > 0 ? std::floor(size * width / m_width / SizeStep) * SizeStep : smallest;
    fitting = std::clamp(fitting, smallest, size);
    // Widths do not scale exactly with size, so it steps down until the text fits or the smallest
    // size is reached.
    while (fitting > smallest + Tolerance && WidthAt(fitting, m_text->Text) > width + Tolerance)
        fitting = std::max(smallest, fitting - SizeStep);
    return fitting;
}

void TSpacedText::ShrinkTo(double width)
{
    if (m_width <= width + Tolerance)
        return;
    QFont font = m_text->Font;
    font.setPointSizeF(FittingSize(width));
    // Text is drawn from the box's top, so moving the box by the change of ascent keeps the
    // baseline in place.
    m_text->Rect.translate(0, m_fonts->Ascent(m_text->Font) - m_fonts->Ascent(font));
    m_text->Font = font;
    m_width = m_fonts->Width(font, m_text->Text);
    m_blank = m_fonts->Blank(font);
}

void TSpacedText::FitTo(double width)
{
    ShrinkTo(width);
    // Figures keep whatever size was reached; only names are cut.
    if (!IsFigure() && m_width > width + Tolerance)
        CutTo(width);
}

void TSpacedText::CutTo(double width)
{
    QString &text = m_text->Text;
    qsizetype fits = 0;            // a beginning this long fits
    qsizetype over = text.size();  // this long does not
    // Binary search with fits below over; e.g. 10 letters of which 4 fit tries 5, 2, 3, 4 and
    // keeps 4, and none fitting keeps nothing.
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (m_fonts->Width(m_text->Font, text.left(middle)) <= width + Tolerance ? fits : over) = middle;
    }
    text.truncate(fits);
    m_width = m_fonts->Width(m_text->Font, text);
}

void TSpacedText::CutToNothing()
{
    m_text->Text.clear();
    m_width = 0;
}

void TSpacedText::DrawAt(double inkLeft)
{
    // The box becomes exactly as wide as the glyphs, so alignment no longer shifts them.
    m_text->Rect = QRectF(inkLeft, m_text->Rect.top(), m_width, m_text->Rect.height());
}

void TSpacedText::Take(const TSpacedText &other)
{
    *m_text = *other.m_text;
    m_width = other.m_width;
    m_blank = other.m_blank;
}

} // namespace QRTextSpacing
