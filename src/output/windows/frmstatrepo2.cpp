/*
 * Lays out and fills the landscape per-journal count on qrstat2. The constructor builds a page
 * header, one detail band per row of the summary table, and a closing summary band. While the
 * pages are prepared, each printed journal row adds its item and document counts, month by month,
 * into m_items and m_documents. The summary band shows those sums. Prepare zeroes them first, so
 * the layout can be prepared again without counting the rows twice.
 */
#include "frmstatrepo2.h"

#include "output/lists/ulproc.h"
#include "output/windows/statpageheader.h"

#include "platform/report/qrmetrics.h"
#include "platform/tableengine/table.h"

namespace {

// Landscape A4: the journal's name, then one column per month.
constexpr double FirstMonthLeft = 62;
constexpr double MonthWidth = 15;
constexpr double NumberWidth = 13;
constexpr double PageNumberLeft = 240;
constexpr double ColumnCaptionTop = 26;

// Left edge in mm of a month's column: month 0 at 62, month 3 at 62 + 3 × 15 = 107, and month 13
// at 257.
double MonthLeft(int month)
{
    return FirstMonthLeft + month * MonthWidth;
}

template<typename Item>
Item *RightAligned(Item *item)
{
    // Numbers are 13 mm wide inside the 15 mm month step, so neighbouring columns keep 2 mm
    // between them.
    item->Width = NumberWidth;
    item->Alignment = Qt::AlignRight;
    return item;
}

// A count of a month.
template<typename Item>
Item *Count(Item *item)
{
    item->Figure = true;
    return RightAligned(item);
}

} // namespace

TfrmStatRepo2::TfrmStatRepo2(TTable &summary, const QString &year)
    : m_summary(summary)
{
    qrstat2.Orientation = QPageLayout::Landscape;
    qrstat2.DataSet = &m_summary;
    CreatePageHeader(year);
    CreateJournalBand();
    CreateSummary();
}

void TfrmStatRepo2::Prepare()
{
    m_items.fill(0);
    m_documents.fill(0);
    qrstat2.Prepare();
}

void TfrmStatRepo2::CreatePageHeader(const QString &year)
{
    TQRBand *header = qrstat2.AddPageHeader(QStringLiteral("PageHeader"), 42);
    m_pageNumber = TStatPageHeader::Add(*header, QStringLiteral("Rögzítési kimutatás naplónként"), year,
                                        PageNumberLeft);
    // A journal takes two lines, and the offsets are one font line high rather than fixed
    // millimetres, so the second caption and the second count row sit just below the first.
    const double line = QRMetrics::LineHeight(header->Font);
    header->AddLabel(0, ColumnCaptionTop, QStringLiteral("Napló"));
    // Column captions are the month numbers padded to two digits (00, 01 and so on), right-aligned
    // over the counts.
    for (int month = 0; month < TStat::MonthCount; ++month)
        RightAligned(header->AddLabel(MonthLeft(month), ColumnCaptionTop, LeadingZeros(QString::number(month), 2)));
    // The two lines of each journal, in the order they follow.
    header->AddLabel(0, ColumnCaptionTop + line, QStringLiteral("Rögzített tétel DB / Hónap"));
    header->AddLabel(0, ColumnCaptionTop + 2 * line, QStringLiteral("Rögzített bizonylat DB / Hónap"));
    header->BeforePrint = [this](TQRBand &, bool &) {
        m_pageNumber->Caption = TStatPageHeader::PageNumberText(qrstat2.PageNumber());
    };
}

void TfrmStatRepo2::CreateJournalBand()
{
    TQRBand *journal = qrstat2.AddDetail(QStringLiteral("JournalBand"), 10);
    const double line = QRMetrics::LineHeight(journal->Font);
    journal->AddDBText(0, 0, &m_summary, QStringLiteral("naplonev"));
    for (int month = 0; month < TStat::MonthCount; ++month) {
        const double left = MonthLeft(month);
        // Field names come from TStat::CountField: 'T' picks the month's item count on the first
        // line, 'B' the document count one line lower.
        Count(journal->AddDBText(left, 0, &m_summary, TStat::CountField(u'T', month)));
        Count(journal->AddDBText(left, line, &m_summary, TStat::CountField(u'B', month)));
    }
    // Totals grow only for rows that actually printed, so the summary matches what the pages show.
    journal->AfterPrint = [this](TQRBand &, bool printed) {
        if (printed)
            AddToTotals();
    };
}

void TfrmStatRepo2::AddToTotals()
{
    for (int month = 0; month < TStat::MonthCount; ++month) {
        m_items[month] += m_summary.FieldByName(TStat::CountField(u'T', month))->AsInteger();
        m_documents[month] += m_summary.FieldByName(TStat::CountField(u'B', month))->AsInteger();
    }
}

void TfrmStatRepo2::CreateSummary()
{
    TQRBand *summary = qrstat2.AddSummary(QStringLiteral("SummaryBand"), 12);
    const double line = QRMetrics::LineHeight(summary->Font);
    summary->AddLabel(0, 2, QStringLiteral("Összesen"));
    for (int month = 0; month < TStat::MonthCount; ++month) {
        m_itemTotals[month] = Count(summary->AddLabel(MonthLeft(month), 2));
        m_documentTotals[month] = Count(summary->AddLabel(MonthLeft(month), 2 + line));
    }
    // The total labels are created empty and get their captions just before the summary prints,
    // after every journal row has been added.
    summary->BeforePrint = [this](TQRBand &, bool &) { ShowTotals(); };
}

void TfrmStatRepo2::ShowTotals()
{
    for (int month = 0; month < TStat::MonthCount; ++month) {
        m_itemTotals[month]->Caption = QString::number(m_items[month]);
        m_documentTotals[month]->Caption = QString::number(m_documents[month]);
    }
}
