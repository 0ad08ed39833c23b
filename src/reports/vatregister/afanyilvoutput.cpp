/*
 * Renders the computed VAT register as HTML, as paged fixed-width text or as PDF, all on top of
 * one walk. WalkAfaNyilv goes through the group table and limits the item table to each group in
 * turn. For each group it hands the items and then the group total to a visitor, and at the end it
 * hands over the balance. Each writer supplies its own visitor callbacks. The shared helpers for
 * the interval, database name, head, captions and cells keep every format showing the same texts
 * and values.
 */
#include "reports/vatregister/afanyilvoutput.h"

#include "reports/vatregister/afanyilvdata.h"
#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layouts of the HTML writer: the items (8) and the total lines (9); of the text writer: the
// items (7) and the total lines (10).
constexpr int HtmlItemLayout = 8;
constexpr int HtmlTotalLayout = 9;
constexpr int TextItemLayout = 7;
constexpr int TextTotalLayout = 10;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// Must equal the number of Captions and of the cells from AfaNyilvItemCells.
constexpr int CellCount = 6;
// Style and alignment codes written into the PDF row definition.
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

// Built once on first use and shared by all three writers.
const QStringList &Captions()
{
    static const QStringList captions = {"Tét.", "Dátum", "Bizonylatszám", "Megnevezés", "Megjegyzés", "Érték"};
    return captions;
}

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString Balance()
{
    return QStringLiteral("ÁFA egyenleg");
}

} // namespace

// For example, Ev 2024 with months 1 to 5 gives "2024.  01-05"; each part is zero-padded.
QString AfaNyilvInterval(const TAFANyilvantartasParam &params)
{
    return QStringLiteral("%1.  %2-%3")
        .arg(params.Ev, 4, 10, QLatin1Char('0'))
        .arg(params.HonapTol, 2, 10, QLatin1Char('0'))
        .arg(params.HonapIg, 2, 10, QLatin1Char('0'));
}

QString AfaNyilvDatabases(int year)
{
    // The year is padded to four digits: 2024 gives "N2024arc.db".
    return QStringLiteral("N%1arc.db").arg(year, 4, 10, QLatin1Char('0'));
}

TListingHead AfaNyilvFileHead(const TAFANyilvantartasParam &params, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = AfaNyilvInterval(params) + QStringLiteral("  ÁFA NYILVÁNTARTÁS LISTÁZÁSA");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = AfaNyilvDatabases(params.Ev);
    return head;
}

QString AfaNyilvGroupCaption(int group)
{
    // Any value other than Payable gets the reclaimable caption.
    return group == AfaNyilvGroup::Payable ? QStringLiteral("Fizetendő ÁFA") : QStringLiteral("Visszaigényelhető ÁFA");
}

QStringList AfaNyilvItemCells(const TTable &detail)
{
    // The date cell joins month and day with a space, e.g. "03 15".
    return {detail.FieldByName(QStringLiteral("Srsz"))->AsString(),
            detail.FieldByName(QStringLiteral("Ho"))->AsString() + QLatin1Char(' ')
                + detail.FieldByName(QStringLiteral("Nap"))->AsString(),
            detail.FieldByName(QStringLiteral("Bszam"))->AsString(),
            detail.FieldByName(QStringLiteral("Megn"))->AsString(),
            detail.FieldByName(QStringLiteral("Megj"))->AsString(),
            AmountText(detail.FieldByName(QStringLiteral("Ertek"))->AsFloat())};
}

void WalkAfaNyilv(TTable &result, TTable &detail, const TAfaNyilvVisitor &visitor)
{
    double payable = 0;
    double reclaimable = 0;
    for (result.First(); !result.Eof(); result.Next()) {
        const int group = result.FieldByName(QStringLiteral("ID"))->AsInteger();
        const double total = result.FieldByName(QStringLiteral("Egy"))->AsFloat();
        // Limits the detail table to the rows whose leading index field ID equals this group.
        detail.SetRange({group}, {group});
        for (detail.First(); !detail.Eof(); detail.Next())
            visitor.Item(AfaNyilvItemCells(detail));
        // Lifting the range leaves the detail table whole for later readers.
        detail.CancelRange();
        (group == AfaNyilvGroup::Payable ? payable : reclaimable) = total;
        visitor.GroupTotal(AfaNyilvGroupCaption(group), total);
        // One progress step per group row.
        KozosWinTools->StepProgress(1);
    }
    visitor.Balance(payable - reclaimable);
}

void WriteAfaNyilvHtml(QIODevice &file, TTable &result, TTable &detail, const TListingHead &head)
{
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - ÁFA nyilvántartás listázása"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, Captions(), HtmlItemLayout);
    WalkAfaNyilv(result, detail, {
        .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlItemLayout, true); },
        .GroupTotal = [&](const QString &caption, double total) {
            TNListak::WriteHtmlTotalRow(file, {caption, AmountText(total)}, HtmlTotalLayout);
        },
        .Balance = [&](double balance) {
            TNListak::WriteHtmlTotalRow(file, {Balance(), AmountText(balance)}, HtmlTotalLayout);
        },
    });
    TNListak::WriteHtmlEnd(file);
}

// Every line of a total block is counted, each after its own page check.
void WriteAfaNyilvText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                       const TListingHead &head)
{
    // The pager reserves 18 lines for the head block and repeats rule, captions and rule at the
    // top of each page through this callback.
    TTextPager pager(lists, file, TextItemLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextItemLayout);
        lists.WriteTextColumnHeaders(file, Captions(), TextItemLayout);
        lists.WriteTextRuleLine(file, TextItemLayout);
    });
    const auto totalLine = [&](const QString &caption, double amount) {
        // Every total line goes through the pager, so it gets its own page-break check.
        pager.WriteLine([&] { lists.WriteTextDataRow(file, {caption, AmountText(amount)}, TextTotalLayout); });
    };
    // The double rule is also written through the pager and counts as a line.
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, TextItemLayout); }); };
    // Printer control is switched on before the first page and off after the end line.
    lists.WritePrinterControl(file, true);
    pager.Start();
    WalkAfaNyilv(result, detail, {
        .Item = [&](const QStringList &cells) { pager.WriteDataRow(cells); },
        .GroupTotal = [&](const QString &caption, double total) {
            // A group total takes three counted lines: rule, total line, rule.
            doubleRule();
            totalLine(caption, total);
            doubleRule();
        },
        .Balance = [&](double balance) { totalLine(Balance(), balance); },
    });
    lists.WriteTextEnd(file, TextItemLayout);
    lists.WritePrinterControl(file, false);
}

namespace {

// Row definition 1: six columns of the full width, the amount right-aligned; captions bold
// with a rule under them, all 8 point. (The Data* fields set the captions' font, the Header*
// fields the cells'.)
void DefineAfaNyilvPdfRow(TPdfRowDef &row)
{
    // The widths add up to 100 percent.
    static const double widths[CellCount] = {5, 10, 15, 30, 30, 10};
    row.ColCount = CellCount;
    for (int column = 1; column <= CellCount; ++column) {
        // The captions go in slots 1 to 6, and SetPdfCells puts the item cells in slots 21 to 26
        // of the same definition.
        row.Texts[column] = Captions()[column - 1];
        row.WidthPct[column] = widths[column - 1];
        row.Align[column] = column == CellCount ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

void SetPdfCells(TPdfRowDef &row, const QStringList &cells)
{
    // QStringList::value gives an empty string past the end, so a short list leaves the remaining
    // cells blank.
    for (int column = 1; column <= CellCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

// A total line in bold between two full-width rules.
void PrintPdfTotal(TPDFReport &report, const QString &caption, double amount)
{
    // Reuses row definition 1. The bold header style is switched on only for this line and set
    // back to regular afterwards, so the next items print regular.
    TPdfRowDef &row = report.RowDefs[1];
    SetPdfCells(row, {QString(), QString(), QString(), QString(), caption, AmountText(amount)});
    row.HeaderStyle = BoldStyle;
    report.DrawRule(100, 0);
    report.MoveDown(1);
    report.PrintRow(1, false);
    report.MoveDown(1);
    report.DrawRule(100, 0);
    row.HeaderStyle = RegularStyle;
}

} // namespace

void WriteAfaNyilvPdf(TPDFReport &report, TTable &result, TTable &detail, const TAFANyilvantartasParam &params)
{
    report.Header.Cim = QStringLiteral("ÁFA nyilvántartás listázása");
    report.Header.Alap = AfaNyilvDatabases(params.Ev);
    report.Header.AddCondition(AfaNyilvInterval(params));
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[1];
    DefineAfaNyilvPdfRow(row);
    bool first = true;
    WalkAfaNyilv(result, detail, {
        .Item = [&](const QStringList &cells) {
            SetPdfCells(row, cells);
            // true only for the first item of the whole listing, not for the first item of each
            // group.
            report.PrintRow(1, first);
            first = false;
        },
        .GroupTotal = [&](const QString &caption, double total) { PrintPdfTotal(report, caption, total); },
        .Balance = [&](double balance) { PrintPdfTotal(report, Balance(), balance); },
    });
}
