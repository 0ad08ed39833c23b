/*
 * Builds the A4 screen report of the register from the partner and item tables. Each partner row
 * of the result table gets a sub-detail band of its items, linked by PID, and a footer with its
 * totals. The page header shows the titles, the company, the listed columns and the captions. A
 * single column table, chosen by the source, positions the captions, the item fields and the
 * totals, so all three line up. In the summary list the item band is suppressed and the footer
 * line carries the partner's name and tax number instead.
 */
#include "reports/vevoszall/qrvevoszall.h"

#include "reports/vevoszall/vevoszalloutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

#include <vector>

namespace {

// Width in mm of every rule, title and footer line.
constexpr double BodyWidth = 190;

// Columns with a null Field are filled in BeforePrint from the partner row and are not bound to
// the item table.
struct TColumn
{
    const char *Caption;
    const char *Field;  // of the item table; null for the partner's name and tax number
    double Left;
    double Width;
    Qt::Alignment Alignment;
};

// Index 0 is the name, 1 the tax number and 4 the base amount in both tables. Indexes 6 (VAT) and
// 7 (gross) exist only in the analytics table of 8 columns, and BuildTotals uses them only in that
// case.
const std::vector<TColumn> &Columns(bool archive)
{
    static const std::vector<TColumn> archiveColumns = {
        {"Megnevezés", nullptr, 0, 50, Qt::AlignLeft},     {"Adószám", nullptr, 50, 30, Qt::AlignLeft},
        {"Telj.dat.", "TDat", 82, 20, Qt::AlignHCenter},   {"Bizonylatszám", "Bszam", 106, 30, Qt::AlignLeft},
        {"Nettó", "AFAalap", 150, 40, Qt::AlignRight},
    };
    static const std::vector<TColumn> vatColumns = {
        {"Megnevezés", nullptr, 0, 42, Qt::AlignLeft},     {"Adószám", nullptr, 42, 25, Qt::AlignLeft},
        {"Telj.dat.", "TDat", 67, 18, Qt::AlignHCenter},   {"Bizonylatszám", "Bszam", 87, 25, Qt::AlignLeft},
        {"ÁFA alap", "AFAalap", 112, 24, Qt::AlignRight},  {"ÁFA %", "AFA", 136, 12, Qt::AlignRight},
        {"ÁFA", "AFAert", 148, 20, Qt::AlignRight},        {"Bruttó érték", "Brutto", 168, 22, Qt::AlignRight},
    };
    return archive ? archiveColumns : vatColumns;
}

// Thousands grouping with two decimals, e.g. 1234.5 gives "1,234.50" in the locale's separators.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

// Through m_source and PID, the item table shows only the items of the current result row, and
// qRepo makes one pass per result row. The report-level BeforePrint resets the last shown name and
// tax number, so each new print starts by showing the first partner in full.
TQRVevoSzall::TQRVevoSzall(TTable &result, TTable &detail, const TVevoSzallParam &params, const QString &companyName,
                           const QString &taxNumber)
    : m_result(result), m_detail(detail), m_source(&result), m_archive(params.Archivbol)
{
    m_detail.SetMasterSource(&m_source);
    m_detail.SetMasterFields(QStringLiteral("PID"));
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    qRepo.BeforePrint = [this](TQuickRep &, bool &) {
        m_shownName.clear();
        m_shownTax.clear();
    };
    BuildPageHeader(params, companyName, taxNumber);
    BuildItems(params);
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("Summary"), 8);
    AddListEnd(*summary, 2, BodyWidth);
    AddContinuationFooter(qRepo, m_result, BodyWidth);
}

// Undoes the master link so that the item table is no longer restricted to one partner once the
// layout is gone.
TQRVevoSzall::~TQRVevoSzall()
{
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TQRVevoSzall::BuildPageHeader(const TVevoSzallParam &params, const QString &companyName,
                                   const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), VevoSzallDatabases(params),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, qRepo, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"), VevoSzallInterval(params) + QStringLiteral("   VEVŐ - SZÁLLÍTÓ NYILVÁNTARTÁS")});
    AddCompanyLine(*header, 29, 110, companyName, taxNumber);
    header->AddLabel(0, 34, m_archive ? QStringLiteral("Nem ÁFA oszlopok:") : QStringLiteral("ÁFA oszlopok:"));
    header->AddLabel(30, 34, params.OszlopLista);
    header->AddRule(0, 39, BodyWidth);
    for (const TColumn &column : Columns(m_archive)) {
        TQRLabel *label = header->AddLabel(column.Left, 41, QString::fromUtf8(column.Caption));
        label->Width = column.Width;
        label->Alignment = column.Alignment;
        label->Font = Bold(qRepo.Font);
    }
    header->AddRule(0, 46, BodyWidth);
}

// Only the label positions are taken from columns 0 and 1; their captions are set per item.
// Columns 2 and up are bound to the item table, and the right-aligned numbers get a mask. The VAT
// percent has no grouping.
void TQRVevoSzall::BuildItems(const TVevoSzallParam &params)
{
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("QRSubDetail2"), 4, &m_detail);
    if (params.Reszletes) {
        const std::vector<TColumn> &columns = Columns(m_archive);
        TQRLabel *name = items->AddLabel(columns[0].Left, 0);
        TQRLabel *tax = items->AddLabel(columns[1].Left, 0);
        for (size_t i = 2; i < columns.size(); ++i) {
            TQRDBText *text = items->AddDBText(columns[i].Left, 0, &m_detail, QLatin1String(columns[i].Field));
            text->Width = columns[i].Width;
            text->Alignment = columns[i].Alignment;
            if (columns[i].Alignment == Qt::AlignRight)
                text->DisplayMask = QLatin1String(columns[i].Field) == QLatin1String("AFA") ? QStringLiteral("#0.00")
                                                                                             : QStringLiteral(",#0.00");
        }
        // A name or tax number equal to the last one shown is left blank. For example, a partner
        // with three items shows its name only on the first. The last shown values are reset only
        // when the whole report starts, so an item that continues a partner on a new page does not
        // repeat the name.
        items->BeforePrint = [this, name, tax](TQRBand &, bool &) {
            const QString partnerName = m_result.FieldByName(QStringLiteral("PNev"))->AsString();
            const QString partnerTax = m_result.FieldByName(QStringLiteral("PAdo"))->AsString();
            name->Caption = partnerName == m_shownName ? QString() : partnerName;
            tax->Caption = partnerTax == m_shownTax ? QString() : partnerTax;
            m_shownName = partnerName;
            m_shownTax = partnerTax;
        };
    } else {
        // Summary list: zero height plus print = false make the items take no space, while the
        // group footer still prints once per partner.
        items->Height = 0;
        items->BeforePrint = [](TQRBand &, bool &print) { print = false; };
    }
    BuildTotals(params, *items);
}

void TQRVevoSzall::BuildTotals(const TVevoSzallParam &params, TQRSubDetail &items)
{
    const std::vector<TColumn> &columns = Columns(m_archive);
    const bool detailed = params.Reszletes;
    const QFont font = detailed ? Bold(qRepo.Font) : qRepo.Font;
    // The analytics footer is taller because its VAT total sits on a second line at 6 mm.
    TQRBand *footer = items.AddGroupFooter(QStringLiteral("QRBand2"), m_archive ? 8 : 12);
    if (detailed)
        footer->AddRule(0, 0.5, BodyWidth, true);
    // Detailed: an "Összesen:" line between a double rule above and one below. Summary: the
    // caption and tax labels receive the partner's name and tax number in BeforePrint. Archive
    // summary lines have no rules at all.
    TQRLabel *caption = footer->AddLabel(columns[0].Left, 2, detailed ? QStringLiteral("Összesen:") : QString());
    caption->Font = font;
    TQRLabel *tax = footer->AddLabel(columns[1].Left, 2);
    tax->Font = font;
    struct TTotal
    {
        const char *Field;
        TQRLabel *Label;
    };
    std::vector<TTotal> totals;
    const auto addTotal = [&](const char *field, const TColumn &column, double top) {
        TQRLabel *label = AddFigure(*footer, column.Left, top, column.Width);
        label->Font = font;
        totals.push_back({field, label});
    };
    addTotal("AFAalap", columns[4], 2);
    if (!m_archive) {
        addTotal("Brutto", columns[7], 2);
        addTotal("AFAert", columns[6], 6);
    }
    if (detailed || !m_archive)
        footer->AddRule(0, m_archive ? 6.5 : 10.5, BodyWidth, true);
    // The totals come from the current result row, where the computation has already summed the
    // partner's amounts.
    footer->BeforePrint = [this, detailed, caption, tax, totals](TQRBand &, bool &) {
        if (!detailed) {
            caption->Caption = m_result.FieldByName(QStringLiteral("PNev"))->AsString();
            tax->Caption = m_result.FieldByName(QStringLiteral("PAdo"))->AsString();
        }
        for (const TTotal &total : totals)
            total.Label->Caption = AmountText(m_result.FieldByName(QLatin1String(total.Field))->AsFloat());
    };
}
