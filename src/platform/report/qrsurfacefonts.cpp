/*
 * Measures fonts on one surface for the spacing rule: through metrics made on the device when
 * there is one, otherwise through the render font with its widths brought back to mm. Each font's
 * metrics and every width asked in it are kept for later calls.
 */
#include "qrsurfacefonts.h"

#include "qrmetrics.h"

#include <QPaintDevice>
#include <algorithm>

namespace QRTextSpacing {

namespace {

constexpr double ColumnGap = 0.5;  // mm
constexpr double MmPerInch = 25.4;

} // namespace

TSurfaceFonts::TSurfaceFonts(const TTextSurface &surface)
    : m_surface(surface),
      m_unitsPerMm(surface.Device ? surface.Device->logicalDpiX() / MmPerInch : 1),
      m_unitsPerMetric(surface.Device ? 1 : QRMetrics::UnitsPerMm)
{
}

TSurfaceFonts::TMeasured &TSurfaceFonts::Measured(const QFont &font)
{
    for (TMeasured &measured : m_fonts) {
        // Fonts compare by value, so a font drawn smaller gets its own entry.
        if (measured.Font == font)
            return measured;
    }
    if (m_surface.Device)
        return m_fonts.emplace_back(TMeasured{font, QFontMetricsF(font, m_surface.Device), {}});
    return m_fonts.emplace_back(TMeasured{font, QFontMetricsF(QRMetrics::RenderFont(font)), {}});
}

double TSurfaceFonts::Width(const QFont &font, const QString &text)
{
    TMeasured &measured = Measured(font);
    const auto known = measured.Widths.constFind(text);
    if (known != measured.Widths.cend())
        return *known;
    return *measured.Widths.insert(text, measured.Metrics.horizontalAdvance(text) / m_unitsPerMetric);
}

double TSurfaceFonts::Ascent(const QFont &font)
{
    return Measured(font).Metrics.ascent() / m_unitsPerMetric;
}

double TSurfaceFonts::Blank(const QFont &font)
{
    return Width(font, QStringLiteral(" "));
}

double TSurfaceFonts::Gap(double leftBlank, double rightBlank) const
{
    // E.g. at scale 1 and 96 dpi the fixed part is 0.5 mm, about 1.89 units, plus the wider blank.
    return ColumnGap * m_surface.Scale * m_unitsPerMm + std::max(leftBlank, rightBlank);
}

double TSurfaceFonts::SmallestSize(const QFont &font) const
{
    return std::min(QRTextSpacing::SmallestSize * m_surface.Scale, font.pointSizeF());
}

} // namespace QRTextSpacing
