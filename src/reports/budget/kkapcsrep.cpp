/*
 * Builds the screen report of the budget linkage on the result table. It has a page header, a
 * detail band per result row, a sub-detail of month lines from the detail table linked by ID, and
 * a group footer with three totals. The detail band sets m_firstLine and the first month line
 * clears it, so a definition's name prints once. The destructor undoes the master link, so the
 * detail table no longer follows the result table after the report is gone.
 */
#include "reports/budget/kkapcsrep.h"

#include "reports/budget/koltskapcsoutput.h"

#include "reports/frame/layoutlabels.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;
constexpr double LabelLeft = 80;
constexpr double AmountLeft = 140;
constexpr double AmountWidth = 50;
// The height of one line; the totals footer is five lines tall: a hyphen line, three totals and a
// closing hyphen line.
constexpr double LineStep = 4;
const QString Hyphens(128, QLatin1Char('-'));

} // namespace

TfrmKKapcsRep::TfrmKKapcsRep(TTable &result, TTable &detail, const TKKapcsParameterek &params,
                             const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_resultSource(&result)
{
    m_report.DataSet = &result;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    BuildPageHeader(params, companyName, taxNumber);
    BuildLines();
    TQRBand *summary = m_report.AddSummary(QStringLiteral("SummaryBand1"), 8);
    AddListEnd(*summary, 3, BodyWidth);
    AddContinuationFooter(m_report, m_result, BodyWidth);
}

TfrmKKapcsRep::~TfrmKKapcsRep()
{
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TfrmKKapcsRep::BuildPageHeader(const TKKapcsParameterek &params, const QString &companyName,
                                    const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeaderBand1"), 0);
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), KoltsKapcsDatabases(params),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"), KoltsKapcsScreenPeriod(params) + QStringLiteral("  KÖLTSÉGVETÉSI KAPCSOLAT")});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    header->AddLabel(0, 36, QStringLiteral("Megnevezés"))->Font = Bold(m_report.Font);
    AddRightAligned(*header, AmountLeft, 36, AmountWidth, QStringLiteral("Érték"))->Font = Bold(m_report.Font);
    header->AddRule(0, 41, BodyWidth);
}

// An empty band per result row; under it the month lines, printed once with the name alone
// when the definition has none.
void TfrmKKapcsRep::BuildLines()
{
    TQRBand *row = m_report.AddDetail(QStringLiteral("DetailBand1"), 0);
    // Every result row resets the flag before its lines print.
    row->BeforePrint = [this](TQRBand &, bool &) { m_firstLine = true; };
    m_detail.SetMasterSource(&m_resultSource);
    // The detail rows whose ID equals the current result row's ID form that row's lines.
    m_detail.SetMasterFields(QStringLiteral("ID"));
    TQRSubDetail *lines = m_report.AddSubDetail(QStringLiteral("QRSubDetail2"), LineStep, &m_detail);
    // A definition without detail rows still prints one line, showing only its name.
    lines->PrintIfEmpty = true;
    TQRLabel *name = lines->AddLabel(0, 0);
    TQRLabel *month = lines->AddLabel(LabelLeft, 0);
    TQRLabel *amount = AddFigure(*lines, AmountLeft, 0, AmountWidth);
    lines->BeforePrint = [this, name, month, amount](TQRBand &, bool &) {
        // For a definition with months 0..3, the first line shows its name, "Nyitó érték:" and an
        // amount, and the next three show only a month label and an amount.
        const bool empty = m_detail.IsEmpty();
        name->Caption = m_firstLine ? m_result.FieldByName(QStringLiteral("Megn"))->AsString() : QString();
        month->Caption = empty ? QString() : m_detail.FieldByName(QStringLiteral("Megn"))->AsString();
        amount->Caption = empty ? QString() : KoltsKapcsAmount(m_detail.FieldByName(QStringLiteral("Ertek"))->AsFloat());
        m_firstLine = false;
    };
    BuildTotals(*lines);
}

void TfrmKKapcsRep::BuildTotals(TQRSubDetail &lines)
{
    TQRBand *footer = lines.AddGroupFooter(QStringLiteral("GroupFooterBand1"), 5 * LineStep);
    footer->AddLabel(0, 0, Hyphens);
    QList<TQRLabel *> captions;
    QList<TQRLabel *> amounts;
    for (int line = 1; line <= 3; ++line) {
        captions << footer->AddLabel(LabelLeft, line * LineStep);
        amounts << AddFigure(*footer, AmountLeft, line * LineStep, AmountWidth);
    }
    footer->AddLabel(0, 4 * LineStep, Hyphens);
    footer->BeforePrint = [this, captions, amounts](TQRBand &, bool &) {
        // Totals are recomputed from the current result row when the footer prints; each line
        // takes its caption from column 1 and its amount from column 2, and value() gives an empty
        // text where a line has fewer columns.
        const QList<QStringList> totals = KoltsKapcsTotals(m_result, TKoltsKapcsRoute::Screen);
        for (qsizetype line = 0; line < totals.size(); ++line) {
            captions[line]->Caption = totals[line].value(1);
            amounts[line]->Caption = totals[line].value(2);
        }
    };
}
