#include "graphoutput.h"

#include "graphpage.h"

#include "output/windows/qrprew.h"
#include "platform/charts/chartscene.h"

namespace {

constexpr int PreviewZoom = 50;

} // namespace

TGraphOutput::TGraphOutput()
    : Preview([](const TQRPrinter &pages) { ShowPreviewAtZoom(pages, PreviewZoom); })
{
}

bool TGraphOutput::Show(const TChartSpec &chart)
{
    const TChartScene scene(chart, GraphChartSize);
    Preview(GraphPage(scene));
    return true;
}
