/*
 * Builds the on-screen layout of the VAT register. The group table drives the report. Through
 * m_source, a master link on ID limits the item table to the current group, and the sub-detail
 * band prints those items. Each group footer shows the group's total and stores it as payable or
 * reclaimable, and the summary prints their difference as the balance. The report's BeforePrint
 * zeroes both stored totals, so each preparation starts clean.
 */
#include "reports/vatregister/frmafanyilvrep.h"

#include "reports/vatregister/afanyilvdata.h"
#include "reports/vatregister/afanyilvoutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;
// The amount column runs from 156 to 190, ending at BodyWidth.
constexpr double AmountLeft = 156;
constexpr double AmountWidth = 34;

struct TColumn
{
    const char *Caption;
    double Left;
};

// Only the left-aligned text columns; the amount column is placed separately.
constexpr TColumn Columns[] = {
    {"Tét.", 0}, {"Dátum", 12}, {"Bizonylatszám", 28}, {"Megnevezés", 58}, {"Megjegyzés", 112},
};

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

TfrmAFANyilvRep::TfrmAFANyilvRep(TTable &result, TTable &detail, const TAFANyilvantartasParam &params,
                                 const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_source(&result)
{
    // The link is set before the bands are built, so the sub-detail sees only the current group's
    // items.
    m_detail.SetMasterSource(&m_source);
    m_detail.SetMasterFields(QStringLiteral("ID"));
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    qRepo.BeforePrint = [this](TQuickRep &, bool &) {
        m_payable = 0;
        m_reclaimable = 0;
    };
    BuildPageHeader(params, companyName, taxNumber);
    BuildGroups();
    BuildEnds();
}

TfrmAFANyilvRep::~TfrmAFANyilvRep()
{
    // The detail table outlives this layout, but m_source is destroyed with it, so the link must
    // be removed here.
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TfrmAFANyilvRep::BuildPageHeader(const TAFANyilvantartasParam &params, const QString &companyName,
                                      const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), AfaNyilvDatabases(params.Ev),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, qRepo, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"),
               AfaNyilvInterval(params) + QStringLiteral("   ÁFA NYILVÁNTARTÁS LISTÁZÁSA")});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    for (const TColumn &column : Columns)
        header->AddLabel(column.Left, 37, QString::fromUtf8(column.Caption))->Font = Bold(qRepo.Font);
    AddRightAligned(*header, AmountLeft, 37, AmountWidth, QStringLiteral("Érték"))->Font = Bold(qRepo.Font);
    header->AddRule(0, 42, BodyWidth);
}

void TfrmAFANyilvRep::BuildGroups()
{
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("SubDetail"), 4, &m_detail);
    items->AddDBText(Columns[0].Left, 0, &m_detail, QStringLiteral("Srsz"));
    items->AddDBText(Columns[1].Left, 0, &m_detail, QStringLiteral("Ho"));
    // The day prints 5 mm right of the month inside the date column.
    items->AddDBText(Columns[1].Left + 5, 0, &m_detail, QStringLiteral("Nap"));
    items->AddDBText(Columns[2].Left, 0, &m_detail, QStringLiteral("Bszam"));
    items->AddDBText(Columns[3].Left, 0, &m_detail, QStringLiteral("Megn"));
    items->AddDBText(Columns[4].Left, 0, &m_detail, QStringLiteral("Megj"));
    TQRDBText *amount = items->AddDBText(AmountLeft, 0, &m_detail, QStringLiteral("Ertek"));
    amount->Width = AmountWidth;
    amount->Alignment = Qt::AlignRight;
    amount->DisplayMask = QStringLiteral(",#0.00");

    TQRBand *footer = items->AddGroupFooter(QStringLiteral("qrResultTblGrFooter"), 8);
    footer->AddRule(0, 0.5, BodyWidth, true);
    TQRLabel *caption = footer->AddLabel(Columns[4].Left, 2);
    caption->Font = Bold(qRepo.Font);
    TQRLabel *total = AddFigure(*footer, AmountLeft, 2, AmountWidth);
    total->Font = Bold(qRepo.Font);
    footer->AddRule(0, 6.5, BodyWidth, true);
    // The footer reads the group table's current record, which is the group whose items were just
    // printed.
    footer->BeforePrint = [this, caption, total](TQRBand &, bool &) {
        const int group = m_result.FieldByName(QStringLiteral("ID"))->AsInteger();
        const double sum = m_result.FieldByName(QStringLiteral("Egy"))->AsFloat();
        (group == AfaNyilvGroup::Payable ? m_payable : m_reclaimable) = sum;
        caption->Caption = AfaNyilvGroupCaption(group);
        total->Caption = AmountText(sum);
    };
}

void TfrmAFANyilvRep::BuildEnds()
{
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("Summary"), 12);
    summary->AddLabel(Columns[4].Left, 1, QStringLiteral("ÁFA egyenleg"))->Font = Bold(qRepo.Font);
    TQRLabel *difference = AddFigure(*summary, AmountLeft, 1, AmountWidth);
    difference->Font = Bold(qRepo.Font);
    summary->BeforePrint = [this, difference](TQRBand &, bool &) {
        // A missing group keeps its zero from the report's BeforePrint; for example, payable 1000
        // alone prints 1000.
        difference->Caption = AmountText(m_payable - m_reclaimable);
    };
    AddListEnd(*summary, 7, BodyWidth);
    // The continuation footer follows the group table, not the item table.
    AddContinuationFooter(qRepo, m_result, BodyWidth);
}
