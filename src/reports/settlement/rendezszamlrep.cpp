/*
 * Builds the screen report of the settled and unsettled invoices on the partner, item and VAT
 * tables. The constructor ties the item table to the partner table by PID, so the sub-detail band
 * prints only the current partner's items, and the destructor unties it. Band handlers fill the
 * label captions just before each band prints: items from the current item row, the partner footer
 * from the partner row, the summary from m_total, which the report's BeforePrint zeroes and each
 * printed partner footer adds to.
 */
#include "reports/settlement/rendezszamlrep.h"

#include "reports/settlement/rendszamlaoutput.h"

#include "reports/frame/layoutlabels.h"

#include "platform/report/qrmetrics.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;
constexpr double LineStep = 4;

// The cells of RendSzamlaItemCells; the date under the due date takes the second column.
constexpr TLayoutColumn Columns[] = {
    {0, 24, Qt::AlignLeft, false},       // BSZ
    {24, 20, Qt::AlignHCenter, false},   // Eskelt, TDat under it
    {0, 0, Qt::AlignLeft, false},        // TDat: under Eskelt
    {46, 40, Qt::AlignLeft, false},      // Megn
    {86, 24, Qt::AlignRight, true},      // Ert
    {110, 14, Qt::AlignRight, true},     // AfaSzaz
    {124, 24, Qt::AlignRight, true},     // Egy
    {150, 14, Qt::AlignHCenter, true},   // Keses
    {164, 26, Qt::AlignRight, true},     // Kamat
};
// Indexes into Columns and into the nine texts of RendSzamlaItemCells, which share one order.
constexpr int DueDateColumn = 1;
constexpr int SecondDateCell = 2;
constexpr int NameColumn = 3;
constexpr int VatPercentColumn = 5;
constexpr int BalanceColumn = 6;
constexpr int InterestColumn = 8;

QString Amount(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString Plain(double value)
{
    return FormatFloat(QStringLiteral("#0.00"), value);
}

} // namespace

TQRRendezSzaml::TQRRendezSzaml(TTable &partners, TTable &items, TTable &vat, const QString &title,
                               const QString &interval, const QString &companyName, const QString &taxNumber)
    : m_partners(partners), m_items(items), m_vat(vat), m_link(&partners)
{
    m_items.SetMasterSource(&m_link);
    m_items.SetMasterFields(QStringLiteral("PID"));
    m_report.DataSet = &partners;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    // Zeroed before every print, so printing the report again does not add the balances onto the
    // previous total.
    m_report.BeforePrint = [this](TQuickRep &, bool &) { m_total = 0; };
    BuildPageHeader(title, interval, companyName, taxNumber);
    BuildItems();
    BuildEnds();
}

// The tables are references held from outside; unlinking keeps the item table from following the
// partner table once the layout is gone.
TQRRendezSzaml::~TQRRendezSzaml()
{
    m_items.SetMasterSource(nullptr);
}

void TQRRendezSzaml::BuildPageHeader(const QString &title, const QString &interval, const QString &companyName,
                                     const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, m_report, BodyWidth, QStringLiteral("Program:  Kelvar WIN32"), QStringLiteral("Nfolyo.db"),
                 DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    AddTitles(*header, m_report, BodyWidth, 15, {QStringLiteral("NAPLÓFŐKÖNYV"), title});
    AddCentred(*header, 27, BodyWidth, interval);
    AddCompanyLine(*header, 33, 110, companyName, taxNumber);
    header->AddRule(0, 39, BodyWidth);
    const QFont bold = Bold(m_report.Font);
    static const QStringList captions = {
        QStringLiteral("Bizonylatszám"), QStringLiteral("Es. kelt"), QString(),
        QStringLiteral("Megnevezés"),    QStringLiteral("Érték"),    QStringLiteral("ÁFA %"),
        QStringLiteral("Egyenleg"),      QStringLiteral("K.nap"),    QStringLiteral("Késedelmi k.")};
    // The third caption is empty because the second date has no column of its own; its caption is
    // placed under the due date's one line lower.
    for (int column = 0; column < captions.size(); ++column) {
        if (column != SecondDateCell)
            AddInColumn(*header, Columns[column], 41, captions[column])->Font = bold;
    }
    AddInColumn(*header, Columns[DueDateColumn], 41 + LineStep, QStringLiteral("Telj.dat."))->Font = bold;
    // Closes the two-line caption block at 41 + 2 x 4 + 1 = 50 mm from the band top.
    header->AddRule(0, 41 + 2 * LineStep + 1, BodyWidth);
}

void TQRRendezSzaml::BuildItems()
{
    // Two lines per item, 8 mm: the due date on the first, the performance or settlement date on
    // the second.
    TQRSubDetail *detail = m_report.AddSubDetail(QStringLiteral("QRSubDetail2"), 2 * LineStep, &m_items);
    QList<TQRLabel *> cells;
    for (int column = 0; column < int(std::size(Columns)); ++column) {
        // The second date takes the due date's column one LineStep lower, since its own entry has
        // zero width.
        cells << (column == SecondDateCell ? AddCell(*detail, Columns[DueDateColumn], LineStep)
                                           : AddCell(*detail, Columns[column], 0));
    }
    detail->BeforePrint = [this, cells](TQRBand &, bool &) {
        QStringList texts = RendSzamlaItemCells(m_items);
        // The screen shows the percent and the interest without thousands separators, and no
        // interest on an item that is not late.
        texts[VatPercentColumn] = Plain(m_items.FieldByName(QStringLiteral("AfaSzaz"))->AsFloat());
        const TField *interest = m_items.FieldByName(QStringLiteral("Kamat"));
        texts[InterestColumn] = interest->IsNull() ? QString() : Plain(interest->AsFloat());
        for (int cell = 0; cell < cells.size(); ++cell)
            cells[cell]->Caption = texts.value(cell);
    };
    TQRBand *footer = detail->AddGroupFooter(QStringLiteral("QRBand2"), 8);
    const QFont bold = Bold(m_report.Font);
    footer->AddRule(0, 0.5, BodyWidth);
    TQRLabel *name = AddInColumn(*footer, Columns[NameColumn], 2);
    TQRLabel *balance = AddCell(*footer, Columns[BalanceColumn], 2);
    name->Font = bold;
    balance->Font = bold;
    // The bold name spans from the name column to the balance column, 124 - 46 = 78 mm, over the
    // amount and percent columns that the footer leaves empty.
    name->Width = Columns[BalanceColumn].Left - Columns[NameColumn].Left;
    footer->AddRule(0, 7, BodyWidth);
    footer->BeforePrint = [this, name, balance](TQRBand &, bool &) {
        name->Caption = m_partners.FieldByName(QStringLiteral("PNev"))->AsString();
        balance->Caption = Amount(m_partners.FieldByName(QStringLiteral("Egy"))->AsFloat());
    };
    footer->AfterPrint = [this](TQRBand &, bool printed) {
        // Only a footer that actually printed counts, so the grand total is the sum of the
        // balances shown.
        if (printed)
            m_total += m_partners.FieldByName(QStringLiteral("Egy"))->AsFloat();
    };
}

QStringList TQRRendezSzaml::VatLines()
{
    QStringList lines;
    for (m_vat.First(); !m_vat.Eof(); m_vat.Next()) {
        // The percent is padded to 6 and the amount to 20 characters, so in the memo's fixed-width
        // font the amounts line up; the walk leaves the VAT cursor at its end.
        lines << Amount(m_vat.FieldByName(QStringLiteral("AfaSzaz"))->AsFloat()).rightJustified(6)
                     + QStringLiteral("  ÁFA kulcsú tartozás:      ")
                     + Amount(m_vat.FieldByName(QStringLiteral("Ert"))->AsFloat()).rightJustified(20);
    }
    return lines;
}

void TQRRendezSzaml::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("QRBand4"), 20);
    const QFont bold = Bold(m_report.Font);
    summary->AddRule(0, 1, BodyWidth, true);
    AddInColumn(*summary, Columns[NameColumn], 3, QStringLiteral("Összesen:"))->Font = bold;
    TQRLabel *total = AddCell(*summary, Columns[BalanceColumn], 3);
    total->Font = bold;
    summary->AddRule(0, 8, BodyWidth, true);
    TQRMemo *vat = summary->AddMemo(Columns[NameColumn].Left, 10);
    vat->Font = QFont(QStringLiteral("Courier New"), 8, QFont::Bold);
    TQRLabel *end = AddListEnd(*summary, 12, BodyWidth);
    summary->BeforePrint = [this, total, vat, end](TQRBand &, bool &) {
        total->Caption = Amount(m_total);
        vat->Lines = VatLines();
        // The end line moves down one line height per VAT line, e.g. three lines put it at 12 mm
        // plus three line heights, so it stays below the memo.
        end->Top = 12 + vat->Lines.size() * QRMetrics::LineHeight(vat->Font);
    };
    AddContinuationFooter(m_report, m_partners, BodyWidth);
}
