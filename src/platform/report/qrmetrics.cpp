/*
 * Measures text at ten pixels per point, giving the 1/720-inch units, then converts the result to
 * mm.
 */
#include "qrmetrics.h"

#include <QFontMetricsF>

namespace QRMetrics {

QFont RenderFont(const QFont &font)
{
    QFont scaled(font);
    // At least 1, because a font under 0.05 points would round to 0.
    scaled.setPixelSize(qMax(1, qRound(font.pointSizeF() * 10)));
    return scaled;
}

double LineHeight(const QFont &font)
{
    return QFontMetricsF(RenderFont(font)).lineSpacing() / UnitsPerMm;
}

double TextWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(RenderFont(font)).horizontalAdvance(text) / UnitsPerMm;
}

} // namespace QRMetrics
