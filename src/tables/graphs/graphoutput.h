#pragma once

#include <QString>
#include <functional>

class TQRPrinter;
struct TChartSpec;

// Where "&Lista" puts a drawn graph: the items of "Képernyőre" and "WMF fájlba".
enum class TGraphDestination { Screen = 0, Metafile = 1 };

// What the graph window does with a drawn chart (ShowGraph): lays it out at the graph size and
// shows its A4 landscape page in the preview at zoom 50.
class TGraphOutput
{
public:
    TGraphOutput();

    TGraphDestination Destination = TGraphDestination::Screen;
    // Shows the prepared page; by default the listings' preview, modal.
    std::function<void(const TQRPrinter &pages)> Preview;

    // False when nothing was shown or written.
    bool Show(const TChartSpec &chart);
};
