#pragma once

#include "platform/report/qrtextspacing.h"

#include <QFont>
#include <QFontMetricsF>
#include <deque>

namespace QRTextSpacing {

// The metrics of a band's few fonts on the surface, made once per band rather than for every
// text measured: every text of a listing passes here.
class TSurfaceFonts
{
public:
    explicit TSurfaceFonts(const TTextSurface &surface);

    double Width(const QFont &font, const QString &text);
    double Ascent(const QFont &font);
    double Blank(const QFont &font);
    // The least gap beside blanks of these widths.
    double Gap(double leftBlank, double rightBlank) const;
    // The size a text of this font is drawn smaller to at most.
    double SmallestSize(const QFont &font) const;

private:
    const QFontMetricsF &Metrics(const QFont &font);

    TTextSurface m_surface;
    double m_unitsPerMm;
    double m_unitsPerMetric;
    std::deque<std::pair<QFont, QFontMetricsF>> m_fonts;  // a deque keeps the references handed out
};

} // namespace QRTextSpacing
