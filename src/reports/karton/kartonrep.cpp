/*
 * Builds the screen layout of the ledger card as TQuickRep bands bound to the result table,
 * measured in millimetres. The constructor sets the data set and the font, then adds the page
 * header with the caption block, the detail band and the closing bands. In the detail band, the
 * name label is filled per record in BeforePrint, while the fifteen amounts are data fields read
 * straight from the table.
 */
#include "reports/karton/kartonrep.h"

#include "reports/karton/kartonoutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/records/fokszamadat.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

namespace {

// The name column and five amount columns fill the body exactly: 55 + 5 × 27 = 190.
constexpr double BodyWidth = 190;
constexpr double NameWidth = 55;
constexpr double AmountWidth = 27;
constexpr double LineStep = 4;
constexpr int AmountsPerLine = 5;
constexpr int LinesPerRow = 3;

double AmountLeft(int column)
{
    // Column 0 starts at 55 and column 4 at 163, so the last column ends at 190.
    return NameWidth + column * AmountWidth;
}

} // namespace

TKartonRep::TKartonRep(TTable &result, int year, const QString &companyName, const QString &taxNumber)
    : m_result(result)
{
    m_report.DataSet = &result;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    BuildPageHeader(year, companyName, taxNumber);
    BuildDetail();
    BuildEnds();
}

void TKartonRep::BuildPageHeader(int year, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), KartonDatabases(year),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"),
               QStringLiteral("%1. 00 - 14  KARTON").arg(year, 4, 10, QLatin1Char('0'))});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    BuildCaptionBlock(*header, 37);
    // The lower rule sits under the three caption lines: 37 + 3 × 4 + 1 = 50.
    header->AddRule(0, 37 + LinesPerRow * LineStep + 1, BodyWidth);
}

void TKartonRep::BuildCaptionBlock(TQRBand &band, double top)
{
    const QList<QStringList> captions = KartonCaptionLines(TKartonRoute::Screen);
    for (int line = 0; line < captions.size(); ++line) {
        // The caption lines fall at 37, 41 and 45.
        const double y = top + line * LineStep;
        band.AddLabel(0, y, captions[line].value(0));
        for (int column = 0; column < AmountsPerLine; ++column)
            AddRightAligned(band, AmountLeft(column), y, AmountWidth, captions[line].value(column + 1));
    }
}

void TKartonRep::BuildDetail()
{
    // Three 4 mm lines plus a 1 mm gap give 13 mm per result row.
    TQRBand *detail = m_report.AddDetail(QStringLiteral("Detail"), LinesPerRow * LineStep + 1);
    TQRLabel *name = detail->AddLabel(0, 0);
    // Runs before each detail print, so the label shows the current record's name with the indent
    // prefix from KartonRowName.
    detail->BeforePrint = [this, name](TQRBand &, bool &) {
        name->Caption = KartonRowName(m_result.FieldByName(QStringLiteral("FSZ"))->AsString(),
                                      m_result.FieldByName(QStringLiteral("Megn"))->AsString());
    };
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period) {
        const int line = period / AmountsPerLine;
        TQRDBText *amount = detail->AddDBText(AmountLeft(period % AmountsPerLine), line * LineStep,
                                              &m_result, TurnoverField(period));
        amount->Width = AmountWidth;
        amount->Alignment = Qt::AlignRight;
        amount->DisplayMask = QStringLiteral(",#0.00");
    }
}

void TKartonRep::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("Summary"), 8);
    AddListEnd(*summary, 3, BodyWidth);
    AddContinuationFooter(m_report, m_result, BodyWidth);
}
