#pragma once

#include <QFont>
#include <QString>

// Text is measured and drawn in units of 1/720 inch (a tenth of a point), whatever the device,
// so that a prepared page looks the same in the preview and on paper.
namespace QRMetrics {

inline constexpr double UnitsPerMm = 720.0 / 25.4;

// `font` sized in those units.
QFont RenderFont(const QFont &font);
// Height of one line of `font`, in mm.
double LineHeight(const QFont &font);
// Width of `text` in `font`, in mm.
double TextWidth(const QFont &font, const QString &text);

} // namespace QRMetrics
