/*
 * Builds the print layouts of the work-number extract on report bands over shared tables. The base
 * class fills the page header, the end line and the continuation footer around a master table.
 * Through LinkDetail it ties one detail table to the master's current row and unties it again on
 * destruction. TQRMunksz1 walks the result rows and may list each column's detail rows under it.
 * TQRMunksz2 and TQRMunksz3 walk the work-number table and list the result rows or the detail
 * items linked to it on M01.
 */
#include "reports/worknumber/munkszrep.h"

#include "reports/frame/layoutlabels.h"
#include "reports/worknumber/munkszdata.h"
#include "reports/worknumber/munkszoutput.h"

#include "platform/report/qrmetrics.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

#include <algorithm>

namespace {

// AmountLeft plus AmountWidth is 150 + 40 = 190, so every amount and the last caption end flush
// with the body's right edge.
constexpr double BodyWidth = 190;
constexpr double LineHeight = 4.5;
constexpr double AmountLeft = 150;
constexpr double AmountWidth = 40;
constexpr double HeaderLabelWidth = 35;
const QString AmountMask = QStringLiteral(",#0.00");

// The listed work numbers split into lines that fit from left to the body's right edge.
QStringList WrappedWorkNumbers(const QFont &font, double left, const QString &text)
{
    QStringList lines;
    QString line;
    // The work-number text ends in ", ", so the split leaves an empty last part; SkipEmptyParts
    // drops it. For example, "A1, B2, " gives the pieces "A1, " and "B2, ".
    for (const QString &part : text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QString piece = part + QStringLiteral(", ");
        // The width test counts the piece's trailing ", ". The non-empty guard puts a piece wider
        // than the space on a line of its own instead of emitting an empty line.
        if (!line.isEmpty() && QRMetrics::TextWidth(font, line + piece) > BodyWidth - left) {
            lines << line;
            line.clear();
        }
        line += piece;
    }
    // Flushes the last line. An empty text yields no lines.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Any table passed in must have an Ert field.
TQRDBText *AddAmount(TQRBand &band, double top, TTable &table)
{
    TQRDBText *amount = band.AddDBText(AmountLeft, top, &table, QStringLiteral("Ert"));
    amount->Width = AmountWidth;
    amount->Alignment = Qt::AlignRight;
    amount->DisplayMask = AmountMask;
    return amount;
}

// A work number's heading, bold between two rules.
void AddWorkNumberBand(TQuickRep &report, TTable &workNumbers)
{
    // Band height 8: the rules sit at 0.5 and 7 and the bold texts at 2 between them.
    TQRBand *band = report.AddDetail(QStringLiteral("QRGroupMsz"), 8);
    band->AddRule(0, 0.5, BodyWidth);
    const QFont bold = Bold(report.Font);
    band->AddDBText(0, 2, &workNumbers, QStringLiteral("M01"))->Font = bold;
    band->AddDBText(30, 2, &workNumbers, QStringLiteral("M02"))->Font = bold;
    band->AddRule(0, 7, BodyWidth);
}

} // namespace

// The header is laid out from fixed tops (15, 21, 28, 33, 38) down to a rule whose top depends on
// how many lines the work numbers wrap into. m_link wraps the master so a detail table can follow
// it.
TQRMunksz::TQRMunksz(TTable &master, const TMunkszLayoutHead &head, const QStringList &captions,
                     const QList<double> &lefts)
    : m_master(master), m_link(&master)
{
    m_report.DataSet = &master;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), head.Databases,
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15, {QStringLiteral("NAPLÓFŐKÖNYV")});
    QFont titleFont = Bold(m_report.Font);
    titleFont.setItalic(true);
    titleFont.setPointSize(10);
    AddCentred(*header, 21, BodyWidth, head.Title)->Font = titleFont;
    AddCompanyLine(*header, 28, 110, head.CompanyName, head.TaxNumber);
    header->AddLabel(0, 33, QStringLiteral("Oszlop intervallum:"));
    header->AddLabel(HeaderLabelWidth, 33, head.ColumnInterval);
    header->AddLabel(0, 38, QStringLiteral("Munkaszámok:"));
    TQRMemo *workNumbers = header->AddMemo(HeaderLabelWidth, 38);
    // The wrap starts at the memo's left of 35, so each line fits in the remaining 155.
    workNumbers->Lines = WrappedWorkNumbers(workNumbers->Font, HeaderLabelWidth, head.WorkNumbers);
    // At least one line is reserved even with no work numbers. For example, 3 lines of height 4
    // give 38 + 12 + 1 = 51; the captions then sit at 53 and the closing rule at 58.
    const double ruleTop = 38 + std::max<qsizetype>(1, workNumbers->Lines.size()) * QRMetrics::LineHeight(workNumbers->Font) + 1;
    header->AddRule(0, ruleTop, BodyWidth);
    const QFont bold = Bold(m_report.Font);
    // lefts is indexed in step with captions, so it needs at least as many entries. The last
    // caption is moved to the amount column and right-aligned whatever its left.
    for (int column = 0; column < captions.size(); ++column) {
        TQRLabel *caption = header->AddLabel(lefts[column], ruleTop + 2, captions[column]);
        caption->Font = bold;
        if (column == captions.size() - 1) {
            caption->Left = AmountLeft;
            caption->Width = AmountWidth;
            caption->Alignment = Qt::AlignRight;
        }
    }
    header->AddRule(0, ruleTop + 7, BodyWidth);
    TQRBand *summary = m_report.AddSummary(QStringLiteral("Summary"), 8);
    AddListEnd(*summary, 2, BodyWidth);
    AddContinuationFooter(m_report, master, BodyWidth);
}

TQRMunksz::~TQRMunksz()
{
    // Detaches the linked table so it no longer points at m_link, which is destroyed with this
    // object.
    if (m_linked) {
        m_linked->SetMasterSource(nullptr);
        m_linked->SetMasterFields(QString());
    }
}

void TQRMunksz::LinkDetail(TTable &detail, const QString &masterField)
{
    detail.SetMasterSource(&m_link);
    detail.SetMasterFields(masterField);
    // The table is remembered so the destructor can undo the link.
    m_linked = &detail;
}

TQRMunksz1::TQRMunksz1(TTable &result, TTable &detail, int kind, const TMunkszLayoutHead &head)
    : TQRMunksz(result, head, {QStringLiteral("Oszlop\\Megnevezés"), QStringLiteral("Érték")}, {0, 0})
{
    // Detail bands print in the order they are added, so the double rule comes before each column
    // line.
    TQRBand *doubleRule = m_report.AddDetail(QStringLiteral("QRBandRule"), 2);
    doubleRule->AddRule(0, 0.5, BodyWidth, true);
    doubleRule->BeforePrint = [this](TQRBand &, bool &print) {
        // Prints nothing above the first row or above a column longer than two characters.
        print = !m_first && IsMainColumn(m_master.FieldByName(QStringLiteral("Oszl"))->AsString());
    };
    TQRBand *column = m_report.AddDetail(QStringLiteral("QRGroupOszl"), LineHeight);
    TQRLabel *qrlOszl = column->AddLabel(0, 0);
    qrlOszl->Width = AmountLeft;
    TQRDBText *amount = AddAmount(*column, 0, result);
    // Caption and font are set per row. A main column gives "01  Name" in bold, label and amount
    // alike. A longer code gives "      - 0101  Name" in regular weight.
    column->BeforePrint = [this, qrlOszl, amount](TQRBand &, bool &) {
        const QString code = m_master.FieldByName(QStringLiteral("Oszl"))->AsString();
        const QString name = m_master.FieldByName(QStringLiteral("Megn"))->AsString();
        const bool main = IsMainColumn(code);
        qrlOszl->Caption = (main ? QString() : QStringLiteral("      - ")) + code + QStringLiteral("  ") + name;
        QFont font = m_report.Font;
        font.setBold(main);
        qrlOszl->Font = font;
        amount->Font = font;
    };
    // Resetting at the start of each run of the report keeps the rule off the first row again on a
    // repeated run.
    m_report.BeforePrint = [this](TQuickRep &, bool &) { m_first = true; };
    // Cleared only after the first column line prints, so the rule check for the second row
    // already sees false.
    column->AfterPrint = [this](TQRBand &, bool) { m_first = false; };
    // Other kinds leave detail unlinked and add no sub-detail band.
    if (kind != MunkszKind::ColumnDetails)
        return;
    // Only detail rows whose Oszl matches the current result row print under it.
    LinkDetail(detail, QStringLiteral("Oszl"));
    TQRSubDetail *workNumbers = m_report.AddSubDetail(QStringLiteral("QRSubDetail1"), LineHeight, &detail);
    workNumbers->AddDBText(10, 0, &detail, QStringLiteral("Msz"));
    workNumbers->AddDBText(40, 0, &detail, QStringLiteral("Megn"));
    AddAmount(*workNumbers, 0, detail);
}

TQRMunksz2::TQRMunksz2(TTable &workNumbers, TTable &result, const TMunkszLayoutHead &head)
    : TQRMunksz(workNumbers, head, {QStringLiteral("Munkaszám"), QStringLiteral("Érték")}, {0, 0})
{
    // The heading band belongs to the master, so a work number with no linked rows still prints
    // its heading.
    AddWorkNumberBand(m_report, workNumbers);
    LinkDetail(result, QStringLiteral("M01"));
    TQRSubDetail *columns = m_report.AddSubDetail(QStringLiteral("QRSubDetail1"), LineHeight, &result);
    columns->AddDBText(10, 0, &result, QStringLiteral("Oszl"));
    columns->AddDBText(30, 0, &result, QStringLiteral("OMegn"));
    AddAmount(*columns, 0, result);
}

namespace {

// Nine positions: the work-number caption, the seven item fields, then the amount. They match the
// nine captions of TQRMunksz3.
const QList<double> ItemLefts = {0, 30, 38, 46, 56, 66, 90, 132, AmountLeft};

} // namespace

TQRMunksz3::TQRMunksz3(TTable &workNumbers, TTable &detail, const TMunkszLayoutHead &head)
    : TQRMunksz(workNumbers, head,
                {QStringLiteral("Munkaszám"), QStringLiteral("Hó"), QStringLiteral("Nap"), QStringLiteral("T.o."),
                 QStringLiteral("K.o."), QStringLiteral("Bizonylatszám"), QStringLiteral("Megnevezés"),
                 QStringLiteral("Megjegyzés"), QStringLiteral("Érték")},
                ItemLefts)
{
    AddWorkNumberBand(m_report, workNumbers);
    LinkDetail(detail, QStringLiteral("M01"));
    TQRSubDetail *items = m_report.AddSubDetail(QStringLiteral("QRSubDetail1"), LineHeight, &detail);
    const QStringList fields = {"Ho", "Nap", "Tart", "Kov", "Bszam", "Megn", "Megj"};
    for (int field = 0; field < fields.size(); ++field)
        items->AddDBText(ItemLefts[field + 1], 0, &detail, fields[field]);
    AddAmount(*items, 0, detail);
}
