#include "qrcompositereport.h"

#include "quickrep.h"

// Rebuilds the combined pages: each layout is prepared in order and its pages appended.
void TQRCompositeReport::Prepare()
{
    // Portrait when nothing was added.
    m_printer = TQRPrinter(m_reports.empty() ? QPageLayout::Portrait : m_reports.front()->Orientation);
    for (TQuickRep *report : m_reports) {
        report->Prepare();
        m_printer.AppendPages(report->QRPrinter());
    }
}
