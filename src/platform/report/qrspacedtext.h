#pragma once

#include "platform/report/qrprinter.h"
#include "platform/report/qrsurfacefonts.h"

#include <vector>

namespace QRTextSpacing {

// How near two places may be and still count as one, in the surface's unit.
inline constexpr double Tolerance = 1e-6;

// A text of a line being spaced: where the layout placed it, and the width of its glyphs and of
// a blank in its font as it is drawn now, in the surface's unit.
class TSpacedText
{
public:
    TSpacedText(TQRTextOp &text, TSurfaceFonts &fonts);

    bool IsFigure() const { return m_text->Figure; }
    // Cut to nothing: it takes no room.
    bool IsGone() const { return m_text->Text.isEmpty(); }
    // Shorter than the layout placed it.
    bool IsCut() const { return m_text->Text.size() < m_placed.Text.size(); }
    qsizetype Letters() const { return m_text->Text.size(); }
    // The text as the layout placed it, before any spacing.
    const TQRTextOp &AsPlaced() const { return m_placed; }
    const QRectF &Box() const { return m_text->Rect; }
    double Width() const { return m_width; }
    double Blank() const { return m_blank; }

    // Where the glyphs begin and end, from the page's left edge.
    double InkLeft() const;
    double InkRight() const { return InkLeft() + m_width; }
    double InkCentre() const { return InkLeft() + m_width / 2; }
    // How far the glyphs reach out of the box on that side.
    double Overflow(bool towardRight) const;
    // The glyphs' width given up for one unit of room toward that side by drawing the text
    // smaller (0: that side is held by its alignment).
    double GiveFactor(bool towardRight) const;

    // On one line as the layout placed them, whatever was drawn smaller since.
    bool SharesLineWith(const TSpacedText &other) const;
    // Stands left of the other: by the glyphs' middles, then by the placed boxes'.
    bool Precedes(const TSpacedText &other) const;

    double SmallestWidth() const;
    double SmallestBlank() const;
    double FirstLetterSmallestWidth() const;
    // Drawn in the largest size, in steps of a tenth of a point, at which it is at most `width`
    // wide, but not below the smallest size; its aligned edge and baseline kept.
    void ShrinkTo(double width);
    // Drawn smaller to at most `width`; a name still too wide at the smallest size is cut after
    // its last character that fits.
    void FitTo(double width);
    void CutToNothing();
    // Draws the glyphs from `inkLeft`, whatever the alignment.
    void DrawAt(double inkLeft);
    // Drawn as `other` is: another try at spacing the same placed text.
    void Take(const TSpacedText &other);

private:
    // Keeps the longest beginning that is at most `width` wide.
    void CutTo(double width);
    double WidthAt(double size, const QString &text) const;
    double FittingSize(double width) const;

    TQRTextOp *m_text;
    TSurfaceFonts *m_fonts;
    TQRTextOp m_placed;
    double m_width;
    double m_blank;
};

// The texts of a band, as the spacing rule goes through them.
using TSpacedLine = std::vector<TSpacedText>;

} // namespace QRTextSpacing
