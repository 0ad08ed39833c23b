/*
 * Builds a report with one summary band holding the chart picture and returns its prepared pages.
 */
#include "graphpage.h"

#include "platform/charts/chartscene.h"
#include "platform/report/quickrep.h"

#include <QPageSize>

TQRPrinter GraphPage(const TChartScene &scene)
{
    TQuickRep report;
    report.Orientation = QPageLayout::Landscape;
    report.Margins = QMarginsF(10, 10, 10, 10);
    // A4 is 210 × 297 mm upright; transposed it is 297 × 210, and the 10 mm margins leave 277 ×
    // 190.
    const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Millimeter).transposed();
    const QSizeF area(page.width() - report.Margins.left() - report.Margins.right(),
                      page.height() - report.Margins.top() - report.Margins.bottom());
    TQRBand *chart = report.AddSummary(QStringLiteral("QRChart1"), area.height());
    chart->AddPicture(QRectF(QPointF(0, 0), area), scene.Picture());
    report.Prepare();
    return report.QRPrinter();
}
