/*
 * Lays a banded report out into pages of m_printer, positions in mm. Prepare starts a page, then
 * for each record prints the detail bands and then each sub-detail, then the summary, and closes
 * the last page. Every body band goes through PrintBand, which breaks to a new page when needed,
 * and then PlaceBand, which turns the band's items, rules and pictures into page operations.
 * StartPage and FinishPage put the page headers at the top and the page footers at the bottom.
 * Printing shares state across these calls: m_y, m_pageHasBody and m_pageNumber.
 */
#include "quickrep.h"

#include "qrmetrics.h"
#include "qrtextspacing.h"
#include "platform/tableengine/dataset.h"

#include <algorithm>

// Bands are kept in the order they were added, and PrintBandsOf walks that order, so several bands
// of one type print in that order. Each band is built with the report's Font as it is at this
// call.
TQRBand *TQuickRep::AddBand(TQRBandType type, const QString &name, double height)
{
    m_bands.push_back(std::make_unique<TQRBand>(type, name, height, Font));
    return m_bands.back().get();
}

TQRBand *TQuickRep::AddPageHeader(const QString &name, double height)
{
    return AddBand(TQRBandType::rbPageHeader, name, height);
}

TQRBand *TQuickRep::AddDetail(const QString &name, double height)
{
    return AddBand(TQRBandType::rbDetail, name, height);
}

// Sub-details are kept apart from m_bands, so PrintBandsOf never prints them; only PrintRecord
// does, once per master record.
TQRSubDetail *TQuickRep::AddSubDetail(const QString &name, double height, TDataSet *dataSet)
{
    m_subDetails.push_back(std::make_unique<TQRSubDetail>(name, height, Font, dataSet));
    return m_subDetails.back().get();
}

TQRBand *TQuickRep::AddSummary(const QString &name, double height)
{
    return AddBand(TQRBandType::rbSummary, name, height);
}

TQRBand *TQuickRep::AddPageFooter(const QString &name, double height)
{
    return AddBand(TQRBandType::rbPageFooter, name, height);
}

void TQuickRep::Prepare()
{
    // A fresh printer drops the pages of any earlier Prepare. With the page number at 0, the first
    // StartPage(false) numbers the first page 1.
    m_printer = TQRPrinter(Orientation);
    m_pageNumber = 0;
    m_reportDate = DateTimeUtil::Today();
    bool printReport = true;
    if (BeforePrint)
        BeforePrint(*this, printReport);
    // Returning here leaves the printer with no page at all, since it was reset above.
    if (!printReport)
        return;
    // A first page is always started, even with no records, so the summary and page footers print
    // on at least one page.
    StartPage(false);
    if (DataSet && DataSet->Active()) {
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            PrintRecord();
    }
    // The summary goes through PrintBand like any body band, so it too may move to a new page.
    PrintBandsOf(TQRBandType::rbSummary);
    FinishPage();
}

void TQuickRep::PrintBandsOf(TQRBandType type)
{
    for (const auto &band : m_bands) {
        if (band->BandType() == type)
            PrintBand(*band);
    }
}

void TQuickRep::PrintRecord()
{
    // Each sub-detail scans its own dataset from First for every master record.
    PrintBandsOf(TQRBandType::rbDetail);
    for (const auto &subDetail : m_subDetails)
        PrintSubDetail(*subDetail);
}

void TQuickRep::PrintSubDetail(TQRSubDetail &subDetail)
{
    // The group header prints even when the sub-detail's dataset is null, inactive or empty.
    if (subDetail.GroupHeader())
        PrintBand(*subDetail.GroupHeader());
    TDataSet *rows = subDetail.DataSet;
    bool printedAny = false;
    if (rows && rows->Active()) {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            PrintBand(subDetail);
            printedAny = true;
        }
    }
    // With PrintIfEmpty, the band is printed once with no row behind it when its dataset is null,
    // inactive or empty.
    if (!printedAny && subDetail.PrintIfEmpty)
        PrintBand(subDetail);
    if (subDetail.GroupFooter())
        PrintBand(*subDetail.GroupFooter());
}

namespace {

bool FireBeforePrint(TQRBand &band)
{
    // With no handler the band prints.
    bool printBand = true;
    if (band.BeforePrint)
        band.BeforePrint(band, printBand);
    return printBand;
}

void FireAfterPrint(TQRBand &band, bool printed)
{
    if (band.AfterPrint)
        band.AfterPrint(band, printed);
}

double WidestLine(const QFont &font, const QStringList &lines)
{
    // Empty list gives 0.
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, QRMetrics::TextWidth(font, line));
    return widest;
}

} // namespace

// A body band: on a new page when it asks for one or does not fit above the page footer. A
// band that does not fit even on a fresh page is printed there all the same.
void TQuickRep::PrintBand(TQRBand &band)
{
    // AfterPrint fires either way, with printed false when BeforePrint declined.
    const bool printed = FireBeforePrint(band);
    if (printed) {
        // A forced break happens only when a body band is already on the page, so a page holding
        // only its headers is reused. ResetPageNumber takes effect only on this break, not on a
        // break for lack of room.
        if (band.ForceNewPage && m_pageHasBody) {
            FinishPage();
            StartPage(band.ResetPageNumber);
        }
        double height = BandHeight(band);
        // The first body band of a page never breaks, so a band taller than the body prints there
        // anyway. For example, with a body bottom of 272 mm, m_y at 265 and a 10 mm band, 275 >
        // 272 gives a new page.
        if (m_pageHasBody && m_y + height > BodyBottom()) {
            FinishPage();
            StartPage(false);
            // Measured again after the break, since PrintedLines is handed the report, whose page
            // state has just changed.
            height = BandHeight(band);
        }
        PlaceBand(band, m_y, height);
        m_y += height;
        m_pageHasBody = true;
    }
    FireAfterPrint(band, printed);
}

void TQuickRep::StartPage(bool resetPageNumber)
{
    // Prepare sets the number to 0, so without a reset the pages count 1, 2, 3 and so on.
    m_pageNumber = resetPageNumber ? 1 : m_pageNumber + 1;
    m_printer.AddPage(m_pageNumber);
    // Page headers stack down from the top margin in the order they were added. They do not set
    // m_pageHasBody.
    m_y = Margins.top();
    m_pageHasBody = false;
    for (const auto &band : m_bands) {
        if (band->BandType() != TQRBandType::rbPageHeader)
            continue;
        const bool printed = FireBeforePrint(*band);
        if (printed) {
            const double height = BandHeight(*band);
            PlaceBand(*band, m_y, height);
            m_y += height;
        }
        FireAfterPrint(*band, printed);
    }
}

// The page footers stand together at the bottom margin.
void TQuickRep::FinishPage()
{
    // First pass: each footer's BeforePrint is asked exactly once. Declined footers get their
    // AfterPrint(false) at once, and only accepted ones add to the height of the block.
    std::vector<TQRBand *> footers;
    double total = 0;
    for (const auto &band : m_bands) {
        if (band->BandType() != TQRBandType::rbPageFooter)
            continue;
        if (FireBeforePrint(*band)) {
            footers.push_back(band.get());
            total += BandHeight(*band);
        } else {
            FireAfterPrint(*band, false);
        }
    }
    // The block ends at the bottom margin. For example, a page height of 297 with a 10 mm margin
    // and 15 mm of footers gives a top of 272.
    double top = m_printer.PageSizeMm().height() - Margins.bottom() - total;
    for (TQRBand *band : footers) {
        const double height = BandHeight(*band);
        PlaceBand(*band, top, height);
        top += height;
        FireAfterPrint(*band, true);
    }
}

void TQuickRep::PlaceBand(TQRBand &band, double top, double height)
{
    // Item, rule and picture positions are relative to the band; adding the left margin and the
    // band top makes them page mm.
    TQRPreparedBand placed{band.Name(), band.BandType(), top, height, {}, {}, {}};
    for (const auto &item : band.Items()) {
        const QStringList lines = item->PrintedLines(*this);
        const double lineHeight = QRMetrics::LineHeight(item->Font);
        // An item with no positive Width is as wide as its widest printed line in its font.
        const double width = item->Width > 0 ? item->Width : WidestLine(item->Font, lines);
        for (int i = 0; i < lines.size(); ++i) {
            // An empty line draws nothing but keeps its line slot, because the rectangle uses i *
            // lineHeight, so the lines after it keep their places.
            if (lines[i].isEmpty())
                continue;
            const QRectF rect(Margins.left() + item->Left, top + item->Top + i * lineHeight, width, lineHeight);
            placed.Texts.append(TQRTextOp{rect, lines[i], item->Font, item->Alignment, item->IsFigure()});
        }
    }
    // Spacing runs on this band's texts only, on the default surface (mm, scale 1), before rules
    // and pictures are added.
    QRTextSpacing::KeepApart(placed.Texts);
    for (const auto &rule : band.Rules()) {
        // A rule can give several horizontal lines, each at an offset below its Top and each
        // spanning Left to Left + Width.
        for (double offset : rule->LineOffsets()) {
            const double y = top + rule->Top + offset;
            const double left = Margins.left() + rule->Left;
            placed.Lines.append(TQRLineOp{QLineF(left, y, left + rule->Width, y)});
        }
    }
    for (const auto &picture : band.Pictures())
        placed.Pictures.append(TQRPictureOp{picture->Rect.translated(Margins.left(), top), picture->Picture});
    // The band goes on the last page, the one the latest StartPage added.
    m_printer.LastPage().Bands.append(placed);
}

double TQuickRep::BandHeight(const TQRBand &band) const
{
    // The designed Height is a minimum; the band grows to its lowest item line, rule or picture.
    // For example, an item at Top 2 with 3 lines of 4.5 mm needs 15.5, which beats a Height of 10.
    double height = band.Height;
    for (const auto &item : band.Items()) {
        const auto lines = item->PrintedLines(*this).size();
        height = std::max(height, item->Top + lines * QRMetrics::LineHeight(item->Font));
    }
    for (const auto &rule : band.Rules())
        height = std::max(height, rule->Top + rule->Height());
    for (const auto &picture : band.Pictures())
        height = std::max(height, picture->Rect.bottom());
    return height;
}

// Room kept for the page footers as they would print now.
double TQuickRep::FooterReserve() const
{
    // Every page footer is counted here without asking its BeforePrint, while FinishPage places
    // only the accepted ones.
    double reserve = 0;
    for (const auto &band : m_bands) {
        if (band->BandType() == TQRBandType::rbPageFooter)
            reserve += BandHeight(*band);
    }
    return reserve;
}

double TQuickRep::BodyBottom() const
{
    return m_printer.PageSizeMm().height() - Margins.bottom() - FooterReserve();
}
