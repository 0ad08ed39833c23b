/*
 * Builds the screen report of the cash and bank book over the result table. It has a page header
 * with the titles and the two column lists, a detail band bound to the table's fields, and a
 * summary with the interval's totals. The totals are not summed up front. Instead, the detail
 * band's BeforePrint adds each printed row into the object's three fields, and the summary band
 * reads them. The report's BeforePrint zeroes those fields, so each run starts fresh. Positions
 * and widths are in millimetres on a landscape page.
 */
#include "reports/cashbook/qrpbanal.h"

#include "reports/cashbook/pbanaloutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// This is the printable width used by the rules, the titles and the list end.
constexpr double BodyWidth = 277;
constexpr double AmountWidth = 30;

struct TColumn
{
    const char *Field;
    const char *Caption;
    double Left;
    double Width;
    bool Amount;
};

// Holds the left edges and widths in mm. The order matters: BuildDetail and BuildEnds address the
// Megn column, the amount columns and the BEgy column as Columns[4] to Columns[8].
constexpr TColumn Columns[] = {
    {"Dat", "Dátum", 0, 14, false},
    {"FSZ", "E.O.", 14, 12, false},
    {"BSZ", "Biz. szám", 26, 30, false},
    {"Megj", "Megjegyzés", 56, 32, false},
    {"Megn", "Megnevezés", 88, 64, false},
    {"Nov", "Növekedés", 152, AmountWidth, true},
    {"Csok", "Csökkenés", 182, AmountWidth, true},
    {"Egy", "Egyenleg", 212, AmountWidth, true},
    {"BEgy", "Biz. össz", 247, AmountWidth, true},
};

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

} // namespace

TQRPBAnal::TQRPBAnal(TTable &result, const TPBanalParam &params, const QString &companyName,
                     const QString &taxNumber)
    : m_result(result)
{
    m_report.DataSet = &result;
    m_report.Orientation = QPageLayout::Landscape;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    // Resets the running totals at each run of the report, since the detail band only ever adds to
    // them.
    m_report.BeforePrint = [this](TQuickRep &, bool &) {
        m_increase = 0;
        m_decrease = 0;
        m_closing = 0;
    };
    BuildPageHeader(params, companyName, taxNumber);
    BuildDetail();
    BuildEnds();
}

void TQRPBAnal::BuildPageHeader(const TPBanalParam &params, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"),
                 PBAnalDatabases(params.Ev) + QStringLiteral("; "),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15,
              {QStringLiteral("NAPLÓFŐKÖNYV"),
               PBAnalIntervalText(params) + QStringLiteral("   ") + PBAnalKindText(params)});
    AddCompanyLine(*header, 29, 150, companyName, taxNumber);
    header->AddLabel(0, 34, QStringLiteral("Egyenleget növelő oszlopok:"));
    header->AddLabel(45, 34, params.NoveloOszlopok);
    header->AddLabel(150, 34, QStringLiteral("Egyenleget csökkentő oszlopok:"));
    header->AddLabel(195, 34, params.CsokkentoOszlopok);
    header->AddRule(0, 39, BodyWidth);
    const QFont captionFont = Bold(m_report.Font);
    for (const TColumn &column : Columns) {
        // Amount captions are right-aligned within the column width so they line up with the
        // right-aligned figures below them.
        TQRLabel *caption = column.Amount
            ? AddRightAligned(*header, column.Left, 41, column.Width, QString::fromUtf8(column.Caption))
            : header->AddLabel(column.Left, 41, QString::fromUtf8(column.Caption));
        caption->Font = captionFont;
    }
    header->AddRule(0, 46, BodyWidth);
}

void TQRPBAnal::BuildDetail()
{
    TQRBand *detail = m_report.AddDetail(QStringLiteral("Detail"), 4);
    // BEgy gets a plain label instead of a data-bound text, so that a null value can print as
    // empty rather than as a formatted number.
    TQRLabel *documentTotal = AddFigure(*detail, Columns[8].Left, 0, AmountWidth);
    for (const TColumn &column : Columns) {
        // This column is skipped here because it is printed through documentTotal.
        if (QLatin1String(column.Field) == QLatin1String("BEgy"))
            continue;
        TQRDBText *text = detail->AddDBText(column.Left, 0, &m_result, QString::fromLatin1(column.Field));
        text->Width = column.Width;
        if (column.Amount) {
            text->Alignment = Qt::AlignRight;
            text->DisplayMask = QStringLiteral(",#0.00");
        }
    }
    // An unset document total prints empty.
    detail->BeforePrint = [this, documentTotal](TQRBand &, bool &) {
        m_increase += m_result.FieldByName(QStringLiteral("Nov"))->AsFloat();
        m_decrease += m_result.FieldByName(QStringLiteral("Csok"))->AsFloat();
        // Closing keeps the balance of the last printed row, overwritten row by row.
        m_closing = m_result.FieldByName(QStringLiteral("Egy"))->AsFloat();
        const TField *total = m_result.FieldByName(QStringLiteral("BEgy"));
        documentTotal->Caption = total->IsNull() ? QString() : AmountText(total->AsFloat());
    };
}

void TQRPBAnal::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("Summary"), 14);
    summary->AddRule(0, 0, BodyWidth);
    // The caption sits in the Megn column and the three totals under Nov, Csok and Egy; no
    // document total is printed.
    summary->AddLabel(Columns[4].Left, 1, QStringLiteral("Időszak összesen:"));
    TQRLabel *increase = AddFigure(*summary, Columns[5].Left, 1, AmountWidth);
    TQRLabel *decrease = AddFigure(*summary, Columns[6].Left, 1, AmountWidth);
    TQRLabel *closing = AddFigure(*summary, Columns[7].Left, 1, AmountWidth);
    // The captions are filled when the summary prints, after every detail band has added its row.
    summary->BeforePrint = [this, increase, decrease, closing](TQRBand &, bool &) {
        increase->Caption = AmountText(m_increase);
        decrease->Caption = AmountText(m_decrease);
        closing->Caption = AmountText(m_closing);
    };
    AddListEnd(*summary, 8, BodyWidth);
    AddContinuationFooter(m_report, m_result, BodyWidth);
}
