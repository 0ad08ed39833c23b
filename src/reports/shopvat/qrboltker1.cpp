/*
 * Builds the screen layout of the interval details in code: a page header with captions, a
 * sub-detail band of items from the detail table, a group footer per total row and a summary. The
 * detail table is linked to the total table on AFA and AFAKEY for the layout's lifetime, so
 * stepping through the totals steps the items with them. Rate totals are read from the current
 * total row. Grand totals build up in m_totals from each printed footer; they are reset before
 * every print and shown in the summary.
 */
#include "reports/shopvat/qrboltker1.h"

#include "reports/shopvat/boltkeroutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;

struct TColumn
{
    const char *Caption;
    const char *Field;
    double Left;
    double Width;  // 0: left-aligned, otherwise right-aligned in this width
};

// Under the captions in this order: date, document, text, net, percent, VAT, gross.
constexpr TColumn Columns[] = {
    {"Telj.dat.", "TDat", 0, 0},        {"Bizonylatszám", "Bszam", 19, 0}, {"Megnevezés", "Megn", 45, 0},
    {"ÁFA alap", "Alap", 96, 24},       {"ÁFA %", "AFA", 120, 14},        {"ÁFA", "AFAer", 134, 26},
    {"Bruttó érték", "Brutto", 160, 30},
};
// Places the ratio figure under the net column.
constexpr int NetColumn = 3;
// Runs parallel to SummedColumns: Alap goes under column 3, AFAer under 5 and Brutto under 6, the
// same order as m_totals.
constexpr const char *Summed[3] = {"Alap", "AFAer", "Brutto"};
constexpr int SummedColumns[3] = {3, 5, 6};

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

TQRBoltKer1::TQRBoltKer1(TTable &result, TTable &detail, const TBoltiKiskerListaParam &params,
                         const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_source(&result)
{
    // The master link makes the item table follow the current total row's rate and key; the
    // destructor undoes it, so the table works unlinked afterwards.
    m_detail.SetMasterSource(&m_source);
    m_detail.SetMasterFields(QStringLiteral("AFA;AFAKEY"));
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    // Runs before each print, so preparing the report a second time does not add to the previous
    // totals.
    qRepo.BeforePrint = [this](TQuickRep &, bool &) {
        for (double &total : m_totals)
            total = 0;
    };
    BuildPageHeader(params, companyName, taxNumber);
    BuildItems();
    BuildSummary(params);
}

TQRBoltKer1::~TQRBoltKer1()
{
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TQRBoltKer1::BuildPageHeader(const TBoltiKiskerListaParam &params, const QString &companyName,
                                  const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("QRBand1"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), BoltKerDatabases(params.Ev, false),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, qRepo, BodyWidth, 15, {QStringLiteral("NAPLÓFŐKÖNYV"), BoltKerTitle(params)});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    for (const TColumn &column : Columns) {
        const QString caption = QString::fromUtf8(column.Caption);
        // Numeric captions are right-aligned within their width; for example, "ÁFA alap" ends at
        // 96 + 24 = 120 mm, and the last column ends at 160 + 30 = 190, the body width.
        TQRLabel *label = column.Width == 0 ? header->AddLabel(column.Left, 37, caption)
                                            : AddRightAligned(*header, column.Left, 37, column.Width, caption);
        label->Font = Bold(qRepo.Font);
    }
    header->AddRule(0, 42, BodyWidth);
}

void TQRBoltKer1::BuildItems()
{
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("QRSubDetail2"), 4, &m_detail);
    // Keeps the sub-detail printing even when a rate and key has no items, so its group still
    // appears.
    items->PrintIfEmpty = true;
    for (const TColumn &column : Columns) {
        TQRDBText *text = items->AddDBText(column.Left, 0, &m_detail, QLatin1String(column.Field));
        if (column.Width != 0) {
            text->Width = column.Width;
            text->Alignment = Qt::AlignRight;
            // Every right-aligned column, the percent included, gets two decimals.
            text->DisplayMask = QStringLiteral(",#0.00");
        }
    }

    TQRBand *footer = items->AddGroupFooter(QStringLiteral("QRBand2"), 8);
    footer->AddRule(0, 0.5, BodyWidth);
    footer->AddLabel(Columns[2].Left, 2, QStringLiteral("ÁFA alap összesen:"));
    TQRLabel *totals[3];
    for (int i = 0; i < 3; ++i) {
        const TColumn &column = Columns[SummedColumns[i]];
        totals[i] = AddFigure(*footer, column.Left, 2, column.Width);
        totals[i]->Font = Bold(qRepo.Font);
    }
    footer->AddRule(0, 6.5, BodyWidth);
    // The array of label pointers is copied into the closure, so it stays valid after this method
    // returns; each footer shows the current total row's sums.
    footer->BeforePrint = [this, totals](TQRBand &, bool &) {
        for (int i = 0; i < 3; ++i)
            totals[i]->Caption = AmountText(m_result.FieldByName(QLatin1String(Summed[i]))->AsFloat());
    };
    // Only footers that were actually printed add to the grand totals.
    footer->AfterPrint = [this](TQRBand &, bool printed) {
        if (!printed)
            return;
        for (int i = 0; i < 3; ++i)
            m_totals[i] += m_result.FieldByName(QLatin1String(Summed[i]))->AsFloat();
    };
}

void TQRBoltKer1::BuildSummary(const TBoltiKiskerListaParam &params)
{
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("QRBand4"), 18);
    summary->AddRule(0, 0.5, BodyWidth);
    summary->AddLabel(Columns[2].Left, 2, QStringLiteral("Összesen:"))->Font = Bold(qRepo.Font);
    TQRLabel *totals[3];
    for (int i = 0; i < 3; ++i) {
        const TColumn &column = Columns[SummedColumns[i]];
        totals[i] = AddFigure(*summary, column.Left, 2, column.Width);
        totals[i]->Font = Bold(qRepo.Font);
    }
    summary->AddLabel(Columns[2].Left, 7,
                      QStringLiteral("Bolti kisker. (ÁFA/Bruttó*") + FormatFloat(QStringLiteral("0.000"), params.Koef)
                          + QStringLiteral("):"));
    const TColumn &net = Columns[NetColumn];
    AddFigure(*summary, net.Left, 7, net.Width, FormatFloat(QStringLiteral(",#0.0000"), params.Eredmeny[0]));
    // Filled from m_totals when the summary prints, after every footer has added its row.
    summary->BeforePrint = [this, totals](TQRBand &, bool &) {
        for (int i = 0; i < 3; ++i)
            totals[i]->Caption = AmountText(m_totals[i]);
    };
    AddListEnd(*summary, 13, BodyWidth);
    AddContinuationFooter(qRepo, m_result, BodyWidth);
}
