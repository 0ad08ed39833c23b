#pragma once

#include "platform/report/qrprinter.h"

#include <QSize>

class TChartScene;

// The size a graph's chart is laid out at, in pixels: the printable area of its page
// (277 × 190 mm) at 96 per inch. A metafile holds the chart at this size too.
inline constexpr QSize GraphChartSize(1047, 718);

// The page of a graph: A4 landscape with 10 mm margins, the chart filling the printable area,
// prepared for the preview and the printer.
TQRPrinter GraphPage(const TChartScene &scene);
