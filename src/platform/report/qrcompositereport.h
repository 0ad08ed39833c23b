#pragma once

#include "platform/report/qrprinter.h"

#include <vector>

class TQuickRep;

// Several layouts printed as one document: Prepare prepares each layout in the order added
// and hands on one list of pages, each layout from a new page. Every layout numbers its own
// pages from 1, as it would alone. The pages take the orientation of the first layout.
class TQRCompositeReport
{
public:
    void Clear() { m_reports.clear(); }
    void Add(TQuickRep &report) { m_reports.push_back(&report); }

    void Prepare();
    // The pages of every layout, for the preview and the printer.
    const TQRPrinter &QRPrinter() const { return m_printer; }

private:
    std::vector<TQuickRep *> m_reports;
    TQRPrinter m_printer;
};
