/*
 * Puts a drawn chart on screen or into a metafile. Show first clears the previous file name and,
 * for a metafile, asks for one; it then lays the chart out once at the graph size and either hands
 * the prepared page to Preview or paints the scene into the file. Preview and AskMetafileName can
 * be replaced; the constructor sets their defaults.
 */
#include "graphoutput.h"

#include "graphpage.h"

#include "database/context/messageservice.h"
#include "output/windows/qrprew.h"
#include "platform/charts/chartscene.h"
#include "platform/metafile/wmffile.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>

namespace {

constexpr int PreviewZoom = 50;

QString AskWmfFileName()
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Mentés"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Windows metafájl (*.wmf)"));
    dialog.setDefaultSuffix(QStringLiteral("wmf"));
    // Empty when the dialog is rejected or returns no file; Show takes empty as a cancel.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
}

} // namespace

TGraphOutput::TGraphOutput()
    : Preview([](const TQRPrinter &pages) { ShowPreviewAtZoom(pages, PreviewZoom); }),
      AskMetafileName(AskWmfFileName)
{
}

bool TGraphOutput::Show(const TChartSpec &chart)
{
    WmfFileName.clear();
    if (Destination == TGraphDestination::Metafile) {
        // Asked before the chart is laid out, so a cancel does no drawing work.
        WmfFileName = AskMetafileName();
        if (WmfFileName.isEmpty())
            return false;
    }
    const TChartScene scene(chart, GraphChartSize);
    if (Destination == TGraphDestination::Screen) {
        Preview(GraphPage(scene));
        return true;
    }
    // The scene paints itself into the metafile at the same size it was laid out at.
    if (WriteWmfFile(WmfFileName, GraphChartSize, [&scene](QPainter &painter) { scene.Paint(painter); }))
        return true;
    MessageService().ShowText(QStringLiteral("A grafikont nem sikerült a(z) %1 fájlba írni!").arg(WmfFileName),
                              TMessageIcon::Warning);
    return false;
}
