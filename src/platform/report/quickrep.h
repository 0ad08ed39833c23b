#pragma once

#include "platform/report/qrband.h"
#include "platform/report/qrprinter.h"
#include "platform/tableengine/datetime.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;

// A banded layout on A4, positions in mm. Prepare walks the dataset and lays the bands out
// into pages: page header at the top of each page, per record the detail bands and then each
// sub-detail (group header, its rows, group footer), the summary after the last record, and
// the page footer at the bottom of each page. Events fire in that order while preparing.
// Neighbouring texts of a band's line are kept apart as QRTextSpacing::KeepApart says.
class TQuickRep
{
public:
    TQuickRep() = default;
    TQuickRep(const TQuickRep &) = delete;
    TQuickRep &operator=(const TQuickRep &) = delete;

    // The master dataset: the detail bands print once per record. None: no records.
    TDataSet *DataSet = nullptr;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins{10, 10, 10, 10};  // mm
    // The font new bands get.
    QFont Font{QStringLiteral("Arial"), 10};

    // Setting printReport to false prepares no page at all.
    std::function<void(TQuickRep &sender, bool &printReport)> BeforePrint;

    TQRBand *AddPageHeader(const QString &name, double height);
    TQRBand *AddDetail(const QString &name, double height);
    TQRSubDetail *AddSubDetail(const QString &name, double height, TDataSet *dataSet);
    TQRBand *AddSummary(const QString &name, double height);
    TQRBand *AddPageFooter(const QString &name, double height);

    // Builds every page anew without showing any.
    void Prepare();
    // The prepared pages, for the preview and the printer.
    const TQRPrinter &QRPrinter() const { return m_printer; }

    // While preparing: the number the current page shows.
    int PageNumber() const { return m_pageNumber; }
    // The day Prepare started.
    TDateTime ReportDate() const { return m_reportDate; }

private:
    TQRBand *AddBand(TQRBandType type, const QString &name, double height);
    void PrintBandsOf(TQRBandType type);
    void PrintRecord();
    void PrintSubDetail(TQRSubDetail &subDetail);
    void PrintBand(TQRBand &band);
    void PlaceBand(TQRBand &band, double top, double height);
    void StartPage(bool resetPageNumber);
    void FinishPage();
    double BandHeight(const TQRBand &band) const;
    double FooterReserve() const;
    double BodyBottom() const;

    std::vector<std::unique_ptr<TQRBand>> m_bands;
    std::vector<std::unique_ptr<TQRSubDetail>> m_subDetails;

    TQRPrinter m_printer;
    int m_pageNumber = 0;
    TDateTime m_reportDate = 0;
    double m_y = 0;            // where the next band goes, mm from the top of the page
    bool m_pageHasBody = false;  // a band other than the page header is on the current page
};
