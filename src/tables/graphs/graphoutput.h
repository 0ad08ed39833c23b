#pragma once

#include <QString>
#include <functional>

class TQRPrinter;
struct TChartSpec;

// Where "&Lista" puts a drawn graph: the items of "Képernyőre" and "WMF fájlba".
enum class TGraphDestination { Screen = 0, Metafile = 1 };

// What the graph window does with a drawn chart (ShowGraph): lays it out at the graph size and
// shows its A4 landscape page in the preview at zoom 50, or asks for a file name and writes the
// chart there as a Windows metafile of that size. A cancelled file dialog writes nothing and
// shows nothing; a metafile that cannot be written says so and leaves an existing file alone.
class TGraphOutput
{
public:
    TGraphOutput();

    TGraphDestination Destination = TGraphDestination::Screen;
    // Shows the prepared page; by default the listings' preview, modal.
    std::function<void(const TQRPrinter &pages)> Preview;
    // The save dialog ("Windows metafájl|*.wmf"); empty when cancelled.
    std::function<QString()> AskMetafileName;
    // The metafile chosen for the last drawing; empty when none was.
    QString WmfFileName;

    // False when nothing was shown or written.
    bool Show(const TChartSpec &chart);
};
