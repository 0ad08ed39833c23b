/*
 * Builds the shop retail VAT report layout over the computation table. The page header and the
 * detail band are both laid out from the Columns table. Each printed detail row adds its amounts
 * into six running totals in m_totals, and the summary band shows those totals plus three VAT
 * figures taken straight from the params. The report's BeforePrint zeroes the totals, the detail
 * band's AfterPrint fills them, and the summary's BeforePrint formats them, so every preparation
 * of the report starts again from zero.
 */
#include "reports/shopvat/qrboltker2.h"

#include "reports/shopvat/boltkeroutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "database/text/stringhelpers.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// The full width of the rules, titles and header block, in the layout's millimetres.
constexpr double BodyWidth = 190;

// One entry drives three things: the header caption, the field shown in the detail band and,
// through Total, the summary slot it feeds.
struct TColumn
{
    const char *Caption;
    const char *Field;
    double Left;
    double Width;      // 0: left-aligned, otherwise right-aligned in this width
    int Total;         // which of the six totals it adds to; -1 none
    const char *Mask;  // the display format of a number; null for the caption
};

// Total indices 0 to 5 each appear exactly once, so every slot of the summary's label array gets a
// label. Koef has a mask but no width, so it prints left-aligned with three decimals and adds to
// no total.
constexpr TColumn Columns[] = {
    {"Megnevezés", "Szoveg", 0, 0, -1, nullptr},        {"TERMÉK: 5%", "Nulla", 44, 22, 0, ",#0.00"},
    {"TERMÉK: 15%", "Hat_tiz", 66, 22, 1, ",#0.00"},    {"TERMÉK: 20%", "H_ot", 88, 22, 2, ",#0.00"},
    {"Összes termék", "Termek", 110, 22, 3, ",#0.00"},  {"Értékesítés", "Ertek", 132, 22, 4, ",#0.00"},
    {"Koef.", "Koef", 156, 0, -1, "0.000"},             {"Mód. értékesít", "Mod_Ertek", 166, 24, 5, ",#0.00"},
};

// Uses the same mask as the amount columns, so totals look like the detail figures.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

TQRBoltKer2::TQRBoltKer2(TTable &result, const TBoltiKiskerListaParam &params, const QString &companyName,
                         const QString &taxNumber)
    : m_result(result)
{
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    // Zeroing at the start of each preparation stops a second preview or print from adding onto
    // the sums of the first.
    qRepo.BeforePrint = [this](TQuickRep &, bool &) { m_totals.fill(0); };
    BuildPageHeader(params, companyName, taxNumber);
    BuildRows();
    BuildSummary(params);
}

void TQRBoltKer2::BuildPageHeader(const TBoltiKiskerListaParam &params, const QString &companyName,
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
        // A column with width 0 is a plain label at Left. Any other column is right-aligned in
        // [Left, Left+Width]; for example "TERMÉK: 5%" ends at 44+22 = 66.
        TQRLabel *label = column.Width == 0 ? header->AddLabel(column.Left, 37, caption)
                                            : AddRightAligned(*header, column.Left, 37, column.Width, caption);
        label->Font = Bold(qRepo.Font);
    }
    header->AddRule(0, 42, BodyWidth);
}

void TQRBoltKer2::BuildRows()
{
    TQRBand *rows = qRepo.AddDetail(QStringLiteral("QRBand3"), 4);
    for (const TColumn &column : Columns) {
        // Field names are plain ASCII, hence QLatin1String; the captions carry accents and go
        // through fromUtf8.
        TQRDBText *text = rows->AddDBText(column.Left, 0, &m_result, QLatin1String(column.Field));
        if (column.Mask)
            text->DisplayMask = QLatin1String(column.Mask);
        if (column.Width != 0) {
            text->Width = column.Width;
            text->Alignment = Qt::AlignRight;
        }
    }
    // Runs after each detail band and reads the table's current record, which is the row just
    // printed. A band that was not printed adds nothing.
    rows->AfterPrint = [this](TQRBand &, bool printed) {
        if (!printed)
            return;
        for (const TColumn &column : Columns)
            if (column.Total >= 0)
                m_totals[size_t(column.Total)] += m_result.FieldByName(QLatin1String(column.Field))->AsFloat();
    };
}

void TQRBoltKer2::BuildSummary(const TBoltiKiskerListaParam &params)
{
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("QRBand4"), 28);
    summary->AddRule(0, 0.5, BodyWidth, true);
    summary->AddLabel(0, 2, QStringLiteral("Összesen:"))->Font = Bold(qRepo.Font);
    // Indexed by Total, not by column position. The lambda below copies the array of pointers, so
    // the labels are reached after this function returns.
    std::array<TQRLabel *, 6> totals{};
    for (const TColumn &column : Columns) {
        if (column.Total < 0)
            continue;
        // Placed at the column's own Left and Width, so each total lines up under its column;
        // Megnevezés and Koef get no total.
        totals[size_t(column.Total)] = AddFigure(*summary, column.Left, 2, column.Width);
        totals[size_t(column.Total)]->Font = Bold(qRepo.Font);
    }
    summary->BeforePrint = [this, totals](TQRBand &, bool &) {
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i]->Caption = AmountText(m_totals[i]);
    };
    // These three amounts come ready-made in params.Eredmeny and are not derived from the printed
    // rows.
    const QString lines[3][2] = {
        {QStringLiteral("A(z) ") + TwoDigits(params.Honap) + QStringLiteral("-ik hónapig fizetendő ÁFA:"),
         AmountText(params.Eredmeny[0])},
        {QStringLiteral("Eddig lekönyvelve:"), AmountText(params.Eredmeny[1])},
        {QStringLiteral("Könyvelendő:"), AmountText(params.Eredmeny[2])},
    };
    for (int i = 0; i < 3; ++i) {
        // Lines fall at 8, 12.5 and 17. Their amounts sit under the "Értékesítés" column (Left
        // 132, width 22).
        summary->AddLabel(0, 8 + 4.5 * i, lines[i][0]);
        AddFigure(*summary, Columns[4].Left, 8 + 4.5 * i, Columns[4].Width, lines[i][1])->Font = Bold(qRepo.Font);
    }
    // The end line at 23 lies inside the band's height of 28.
    AddListEnd(*summary, 23, BodyWidth);
    AddContinuationFooter(qRepo, m_result, BodyWidth);
}
