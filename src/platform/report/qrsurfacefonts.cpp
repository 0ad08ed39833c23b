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

const QFontMetricsF &TSurfaceFonts::Metrics(const QFont &font)
{
    for (const auto &[cached, metrics] : m_fonts) {
        if (cached == font)
            return metrics;
    }
    if (m_surface.Device)
        return m_fonts.emplace_back(font, QFontMetricsF(font, m_surface.Device)).second;
    return m_fonts.emplace_back(font, QFontMetricsF(QRMetrics::RenderFont(font))).second;
}

double TSurfaceFonts::Width(const QFont &font, const QString &text)
{
    return Metrics(font).horizontalAdvance(text) / m_unitsPerMetric;
}

double TSurfaceFonts::Ascent(const QFont &font)
{
    return Metrics(font).ascent() / m_unitsPerMetric;
}

double TSurfaceFonts::Blank(const QFont &font)
{
    return Width(font, QStringLiteral(" "));
}

double TSurfaceFonts::Gap(double leftBlank, double rightBlank) const
{
    return ColumnGap * m_surface.Scale * m_unitsPerMm + std::max(leftBlank, rightBlank);
}

double TSurfaceFonts::SmallestSize(const QFont &font) const
{
    return std::min(QRTextSpacing::SmallestSize * m_surface.Scale, font.pointSizeF());
}

} // namespace QRTextSpacing
