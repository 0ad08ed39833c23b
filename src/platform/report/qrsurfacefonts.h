#pragma once

#include "platform/report/qrtextspacing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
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
    // A font's metrics and the widths already measured in it: the rule measures the same
    // beginnings of a text again as it tries a name in one place and then another.
    struct TMeasured
    {
        QFont Font;
        QFontMetricsF Metrics;
        QHash<QString, double> Widths;
    };

    TMeasured &Measured(const QFont &font);

    TTextSurface m_surface;
    double m_unitsPerMm;
    double m_unitsPerMetric;
    std::deque<TMeasured> m_fonts;  // a deque keeps the references handed out
};

} // namespace QRTextSpacing
