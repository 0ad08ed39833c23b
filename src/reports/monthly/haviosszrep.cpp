/*
 * Lays out the printed summary as bands: a page header, a detail band over the result table, an
 * optional sub-detail band over the detail table tied to it by H00, a summary band and a page
 * footer. The page header carries the program name, databases, date, titles, company and captions.
 * Positions are given in layout units and converted to millimetres by Mm. Each band's BeforePrint
 * handler fills its reused labels from the current row. The summary band marks the last page so
 * the footer can say whether the list continues, and the cumulative captions and amounts depend on
 * m_cumulative, taken from params.Gongyolt at construction.
 */
#include "reports/monthly/haviosszrep.h"

#include "reports/monthly/haviosszoutput.h"

#include "database/context/reportparams.h"
#include "platform/report/qrmetrics.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

#include <cmath>

namespace {

// The layout's line is 752 units; the page's printable width is 190 mm.
constexpr double LayoutUnits = 752;
constexpr double PrintableMm = 190;
constexpr double LineHeight = 18;
constexpr double AmountWidth = 120;
constexpr double NameLeft = 120;
constexpr double RuleLeft = 119;
constexpr double RuleWidth = 514;

double Mm(double units)
{
    // For example, 376 units give 95 mm, and the line height of 18 units gives about 4.5 mm.
    return units * PrintableMm / LayoutUnits;
}

TQRLabel *AddLabel(TQRBand &band, double left, double top, const QString &caption = QString())
{
    return band.AddLabel(Mm(left), Mm(top), caption);
}

TQRLabel *AddCentred(TQRBand &band, double top, const QString &caption)
{
    TQRLabel *label = AddLabel(band, 0, top, caption);
    // The label spans the whole printable width, so it is centred on the page.
    label->Width = PrintableMm;
    label->Alignment = Qt::AlignHCenter;
    return label;
}

// A right-aligned label ending at `right`.
TQRLabel *AddRightEnding(TQRBand &band, double right, double top)
{
    // The label starts AmountWidth units before its end, so an end at 630 gives a label over
    // 510..630 units.
    TQRLabel *label = AddLabel(band, right - AmountWidth, top);
    label->Width = Mm(AmountWidth);
    label->Alignment = Qt::AlignRight;
    return label;
}

// An amount ending at `right`.
TQRLabel *AddAmount(TQRBand &band, double right, double top)
{
    TQRLabel *label = AddRightEnding(band, right, top);
    label->Figure = true;
    return label;
}

QString Amount(const TTable &table, const QString &field)
{
    return FormatFloat(QStringLiteral(",#0.00"), table.FieldByName(field)->AsFloat());
}

// Where the amounts end: the cumulative variant moves them left to make room.
struct TAmountEnds
{
    double Interval;
    double Cumulative;
};

TAmountEnds AmountEnds(bool cumulative)
{
    // Without the cumulative column its labels still sit at 724 but keep empty captions.
    return cumulative ? TAmountEnds{507, 628} : TAmountEnds{630, 724};
}

} // namespace

TfrmHaviOsszRep::TfrmHaviOsszRep(TTable &result, TTable &detail, const THaviOsszParameterek &params,
                                 const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_resultSource(&result), m_cumulative(params.Gongyolt)
{
    // The report iterates the result table, printing the detail band for each row.
    m_report.DataSet = &result;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    BuildPageHeader(params, companyName, taxNumber);
    BuildDetail();
    // Only a detailed run fills the detail table, and only then is its band added.
    if (params.Reszletes)
        BuildSubDetail();
    BuildEnds();
}

TfrmHaviOsszRep::~TfrmHaviOsszRep()
{
    // The detail table outlives this form, so its link to the member m_resultSource is cut before
    // that source is destroyed.
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TfrmHaviOsszRep::BuildPageHeader(const THaviOsszParameterek &params, const QString &companyName,
                                      const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeaderBand1"), 0);
    QFont bold = m_report.Font;
    bold.setBold(true);
    AddLabel(*header, 0, 0, QStringLiteral("Kelvar Win32"))->Font = bold;
    TQRLabel *pageNumber = AddRightEnding(*header, LayoutUnits, 0);
    // The handler runs per page, so the label shows that page's number, e.g. "3.oldal".
    header->BeforePrint = [this, pageNumber](TQRBand &, bool &) {
        pageNumber->Caption = QString::number(m_report.PageNumber()) + QStringLiteral(".oldal");
    };
    AddLabel(*header, 0, 20, QStringLiteral("Adatbázisok:"));
    AddLabel(*header, 130, 20, HaviOsszDatabases(params));
    AddLabel(*header, 0, 36, QStringLiteral("Lista készítés dátuma:"));
    AddLabel(*header, 130, 36, DateTimeUtil::DateTimeToStr(DateTimeUtil::Now()));
    QFont title = m_report.Font;
    title.setPointSize(10);
    title.setBold(true);
    AddCentred(*header, 58, QStringLiteral("NAPLÓFŐKÖNYV"))->Font = title;
    title.setItalic(true);
    AddCentred(*header, 80, HaviOsszTitlePrefix(params) + QStringLiteral("   HAVI ÖSSZESÍTŐ"))->Font = title;
    AddLabel(*header, 0, 108, QStringLiteral("Könyvelt cég neve:"));
    AddLabel(*header, 130, 108, companyName)->Font = bold;
    AddLabel(*header, 420, 108, QStringLiteral("Adónyilvántartási szám:"));
    AddLabel(*header, 580, 108, taxNumber)->Font = bold;
    // The rules span 119..633 units, from just left of the names to past the last amount in either
    // variant.
    header->AddRule(Mm(RuleLeft), Mm(130), Mm(RuleWidth));
    AddLabel(*header, NameLeft, 136, QStringLiteral("Megnevezés"))->Font = bold;
    const TAmountEnds ends = AmountEnds(m_cumulative);
    TQRLabel *interval = AddRightEnding(*header, ends.Interval, 136);
    interval->Caption = m_cumulative ? QStringLiteral("Havi összesen") : QStringLiteral("Intervallum összesen");
    interval->Font = bold;
    if (m_cumulative) {
        TQRLabel *cumulative = AddRightEnding(*header, ends.Cumulative, 136);
        cumulative->Caption = QStringLiteral("Göngyölt összesen");
        cumulative->Font = bold;
    }
    header->AddRule(Mm(RuleLeft), Mm(154), Mm(RuleWidth));
}

void TfrmHaviOsszRep::BuildDetail()
{
    TQRBand *detail = m_report.AddDetail(QStringLiteral("DetailBand1"), Mm(LineHeight));
    TQRLabel *rule = AddLabel(*detail, RuleLeft, 0);
    TQRLabel *name = AddLabel(*detail, NameLeft, 0);
    const TAmountEnds ends = AmountEnds(m_cumulative);
    TQRLabel *amount = AddAmount(*detail, ends.Interval, 0);
    TQRLabel *cumulative = AddAmount(*detail, ends.Cumulative, 0);
    detail->BeforePrint = [this, rule, name, amount, cumulative](TQRBand &, bool &) {
        const QString type = m_result.FieldByName(QStringLiteral("H02"))->AsString();
        // Every row shares these labels, so each print clears what the previous row set and puts
        // the name back at its column.
        rule->Caption.clear();
        amount->Caption.clear();
        cumulative->Caption.clear();
        name->Caption = m_result.FieldByName(QStringLiteral("H04"))->AsString();
        name->Left = Mm(NameLeft);
        if (type == QLatin1String("A")) {
            // A rule line shows 128 dashes from RuleLeft, and its H04 text still prints.
            rule->Caption = QString(128, QLatin1Char('-'));
        } else if (type == QLatin1String("S") || type == QLatin1String("E")) {
            amount->Caption = Amount(m_result, QStringLiteral("Ertek"));
            if (m_cumulative)
                cumulative->Caption = Amount(m_result, QStringLiteral("Gongy"));
        } else {
            // Text lines stand on the underline's width: left, centred or ending with it.
            const double width = QRMetrics::TextWidth(name->Font, name->Caption) * LayoutUnits / PrintableMm;
            // The width is converted from mm back to layout units. A text 100 units wide gets
            // offset round(257 - 50) = 207 when centred and 414 when right-aligned, ending at 633.
            // B and U lines start at RuleLeft.
            const double offset = type == QLatin1String("K")   ? std::round(RuleWidth / 2 - width / 2)
                                  : type == QLatin1String("J") ? std::round(RuleWidth - width)
                                                               : 0;
            name->Left = Mm(RuleLeft + offset);
        }
    };
}

void TfrmHaviOsszRep::BuildSubDetail()
{
    // The detail table follows the result table's current row by H00, so the band prints only the
    // current line's sub-columns.
    m_detail.SetMasterSource(&m_resultSource);
    m_detail.SetMasterFields(QStringLiteral("H00"));
    TQRSubDetail *rows = m_report.AddSubDetail(QStringLiteral("QRSubDetail1"), Mm(LineHeight), &m_detail);
    // The name starts at 136 units, indented from the line names at 120.
    TQRLabel *name = AddLabel(*rows, 136, 0);
    const TAmountEnds ends = AmountEnds(m_cumulative);
    TQRLabel *amount = AddAmount(*rows, ends.Interval, 0);
    TQRLabel *cumulative = AddAmount(*rows, ends.Cumulative, 0);
    rows->BeforePrint = [this, name, amount, cumulative](TQRBand &, bool &) {
        const QStringList cells = HaviOsszDetailCells(m_detail, m_cumulative);
        name->Caption = cells.value(0);
        amount->Caption = cells.value(1);
        // In an interval run the third cell is missing, so the cumulative label stays empty.
        cumulative->Caption = cells.value(2);
    };
}

void TfrmHaviOsszRep::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("SummaryBand1"), 0);
    // The summary band prints after the last result row, so the flag is set before the footer of
    // the page it lands on.
    summary->BeforePrint = [this](TQRBand &, bool &) { m_lastPage = true; };
    TQRBand *footer = m_report.AddPageFooter(QStringLiteral("PageFooterBand1"), 6);
    TQRLabel *end = AddCentred(*footer, 4, QString());
    footer->BeforePrint = [this, end](TQRBand &, bool &) {
        end->Caption = m_lastPage ? QStringLiteral("*** Lista vége ***")
                                  : QStringLiteral("*** Folytatás a következő oldalon ***");
    };
}
