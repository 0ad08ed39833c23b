/*
 * Builds the screen layout as report bands over the result table. The page header band holds the
 * program line, the titles, the company line and bold captions between two rules. The detail band
 * fills its eight labels from the current result row before each print, and after each print it
 * adds the row's Kamat to m_interestTotal. The summary band shows that total with rules and the
 * list end. The report's BeforePrint zeroes the total, so each run over the rows sums afresh.
 */
#include "reports/settlement/folyobizszerrep.h"

#include "reports/settlement/folyobizszeroutput.h"

#include "reports/frame/layoutlabels.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;

// Left edge and width in mm, alignment and a flag, one entry per cell of FolyoBizSzerRowCells in
// its order, so one index names the same column in the captions, the detail and the summary.
constexpr TLayoutColumn Columns[] = {
    {0, 22, Qt::AlignLeft, false},       // BSZ
    {22, 20, Qt::AlignHCenter, false},   // Eskelt
    {42, 20, Qt::AlignHCenter, false},   // TDat
    {64, 44, Qt::AlignLeft, false},      // Megn
    {108, 22, Qt::AlignRight, true},     // Ert
    {130, 22, Qt::AlignRight, true},     // Egy
    {155, 15, Qt::AlignHCenter, true},   // Keses
    {170, 20, Qt::AlignRight, true},     // Kamat
};
// The index of the Kamat entry; the summary's total sits in this column.
constexpr int InterestColumn = 7;

} // namespace

TQRFolyoBizSzer::TQRFolyoBizSzer(TTable &result, const QString &title, const QString &companyName,
                                 const QString &taxNumber)
    : m_result(result)
{
    m_report.DataSet = &result;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    // Without this reset, a second run of the same report would add onto the first run's total.
    m_report.BeforePrint = [this](TQuickRep &, bool &) { m_interestTotal = 0; };
    BuildPageHeader(title, companyName, taxNumber);
    BuildDetail();
    BuildEnds();
}

void TQRFolyoBizSzer::BuildPageHeader(const QString &title, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    // Vertical places in the header band are in mm: the titles at 15, the company line at 29, and
    // rules at 35 and 42 around the captions at 37.
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), QStringLiteral("Nfolyo.db"),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15, {QStringLiteral("NAPLÓFŐKÖNYV"), title});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    static const QStringList captions = {
        QStringLiteral("Biz. szám"), QStringLiteral("Es. kelt."), QStringLiteral("Telj. dat."),
        QStringLiteral("Megnevezés"), QStringLiteral("Érték"),    QStringLiteral("Egyenleg"),
        QStringLiteral("Kés. nap"),  QStringLiteral("Kés. kamat")};
    const QFont bold = Bold(m_report.Font);
    for (int column = 0; column < captions.size(); ++column)
        AddInColumn(*header, Columns[column], 37, captions[column])->Font = bold;
    header->AddRule(0, 42, BodyWidth);
}

void TQRFolyoBizSzer::BuildDetail()
{
    TQRBand *detail = m_report.AddDetail(QStringLiteral("Detail"), 4);
    QList<TQRLabel *> cells;
    for (const TLayoutColumn &column : Columns)
        cells << AddCell(*detail, column, 0);
    // The label list is captured by value. The band prints at the result's current row, so the
    // texts come from the row being printed, with an empty interest cell on rows without Keses.
    detail->BeforePrint = [this, cells](TQRBand &, bool &) {
        const QStringList texts = FolyoBizSzerRowCells(m_result, true);
        for (int column = 0; column < cells.size(); ++column)
            cells[column]->Caption = texts.value(column);
    };
    // Only a row that was actually printed is counted, so the total matches what the pages show.
    detail->AfterPrint = [this](TQRBand &, bool printed) {
        if (printed)
            m_interestTotal += m_result.FieldByName(QStringLiteral("Kamat"))->AsFloat();
    };
}

void TQRFolyoBizSzer::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("Summary"), 16);
    summary->AddRule(0, 1, BodyWidth, true);
    const QFont bold = Bold(m_report.Font);
    AddInColumn(*summary, Columns[3], 3, QStringLiteral("Összesen:"))->Font = bold;
    TQRLabel *total = AddCell(*summary, Columns[InterestColumn], 3);
    total->Font = bold;
    // The caption is set when the summary prints, after every detail row has added its interest.
    summary->BeforePrint = [this, total](TQRBand &, bool &) {
        total->Caption = FormatFloat(QStringLiteral("#0.00"), m_interestTotal);
    };
    summary->AddRule(0, 8, BodyWidth, true);
    AddListEnd(*summary, 11, BodyWidth);
    // Added to the report, not to the summary band.
    AddContinuationFooter(m_report, m_result, BodyWidth);
}
