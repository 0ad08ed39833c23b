/*
 * Turns the register's result and detail tables into HTML, plain-text and PDF listings.
 * WalkVevoSzall is the one walk every route shares: it goes over the result table's partners in
 * their current order, passes each partner's items through a TVevoSzallItems reader in the
 * detailed list, and then gives a total line. Each writer supplies Item and Total callbacks that
 * lay those cells out in its own format. Archivbol picks five cells per item from the archive or
 * eight from the VAT analytics, and with them the captions, layouts and column widths.
 */
#include "reports/vevoszall/vevoszalloutput.h"

#include "reports/frame/textpager.h"
#include "reports/vevoszall/vevoszallitems.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/text/stringhelpers.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layouts of the HTML writer: archive items (12), VAT items and totals (13), archive totals
// (9); of the text writer: archive (13), VAT analytics (14).
constexpr int HtmlArchiveLayout = 12;
constexpr int HtmlVatLayout = 13;
constexpr int HtmlArchiveTotalLayout = 9;
constexpr int TextArchiveLayout = 13;
constexpr int TextVatLayout = 14;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

// Amounts get thousands grouping and two decimals; an item's percent uses "#0.00" instead, with no
// grouping.
QString Amount(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

// The cells of a total line under the item columns: the caption (and tax number), the base,
// and from the VAT analytics VAT and gross.
QStringList TotalCells(const TVevoSzallTotal &total, bool archive)
{
    // The date and document columns stay empty, so the base lands in the fifth cell under the
    // items' base column, and VAT and gross land in the seventh and eighth.
    QStringList cells{total.Caption, total.TaxNumber, QString(), QString(), Amount(total.Base)};
    if (!archive)
        cells << QString() << Amount(total.Vat) << Amount(total.Gross);
    return cells;
}

} // namespace

QString VevoSzallInterval(const TVevoSzallParam &params)
{
    // The year is padded to four digits and followed by the two month bounds joined by a hyphen,
    // as in the header's example.
    return QStringLiteral("%1.  ").arg(params.Ev, 4, 10, QLatin1Char('0')) + TwoDigits(params.HonapTol)
        + QLatin1Char('-') + TwoDigits(params.HonapIg);
}

QString VevoSzallDatabases(const TVevoSzallParam &params)
{
    // "arc" for the archive source and "ana" for the VAT analytics, so year 2024 from the archive
    // gives "N2024arc.db".
    return QStringLiteral("N%1%2.db").arg(params.Ev, 4, 10, QLatin1Char('0')).arg(params.Archivbol ? "arc" : "ana");
}

TListingHead VevoSzallFileHead(const TVevoSzallParam &params, const QString &taxNumber)
{
    // Starts from the company head for the tax number and replaces only the title, main title and
    // database line.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = VevoSzallInterval(params) + QStringLiteral("  VEVŐ - SZÁLLÍTÓ NYILVÁNTARTÁS");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = VevoSzallDatabases(params);
    return head;
}

// The amounts start at the fifth caption in both sources, matching the item cells and TotalCells.
QStringList VevoSzallCaptions(bool archive)
{
    if (archive)
        return {"Megnevezés", "Adószám", "Telj.dat.", "Bizonylatszám", "Netó"};
    return {"Megnevezés", "Adószám", "Telj.dat.", "Bizonylatszám", "ÁFA alap", "ÁFA %", "ÁFA", "Bruttó érték"};
}

void WalkVevoSzall(TTable &result, TTable &detail, const TVevoSzallParam &params, const TVevoSzallVisitor &visitor)
{
    // Drops any range left on the detail table, so the reader's pages can reach every partner's
    // items.
    detail.CancelRange();
    // One reader serves the whole walk: in code order it keeps paging forward, and in any other
    // order it seeks each partner.
    TVevoSzallItems items(detail, params.Archivbol);
    // Kept outside the loop so the blanking of a repeated name or tax number carries across
    // partners; they are set only when an item is shown, so the summary never uses them.
    QString shownName, shownTax;
    for (result.First(); !result.Eof(); result.Next()) {
        const int code = result.FieldByName(QStringLiteral("PID"))->AsInteger();
        const QString name = result.FieldByName(QStringLiteral("PNev"))->AsString();
        const QString tax = result.FieldByName(QStringLiteral("PAdo"))->AsString();
        if (params.Reszletes) {
            items.Visit(code, [&](const TVevoSzallItem &item) {
                // Two items of partner "A" in a row show "A" and its tax number on the first and
                // empty cells on the second.
                QStringList cells{name == shownName ? QString() : name, tax == shownTax ? QString() : tax, item.Date,
                                  item.Document, Amount(item.Base)};
                if (!params.Archivbol)
                    cells << FormatFloat(QStringLiteral("#0.00"), item.Percent) << Amount(item.Vat)
                          << Amount(item.Gross);
                shownName = name;
                shownTax = tax;
                visitor.Item(cells);
            });
        }
        // The detailed list closes each partner with "Összesen" and no tax number, and the summary
        // gives one line per partner with its name and tax number. The amounts come from the
        // result row, not from summing the items.
        visitor.Total({params.Reszletes ? QStringLiteral("Összesen") : name, params.Reszletes ? QString() : tax,
                       result.FieldByName(QStringLiteral("AFAalap"))->AsFloat(),
                       result.FieldByName(QStringLiteral("AFAert"))->AsFloat(),
                       result.FieldByName(QStringLiteral("Brutto"))->AsFloat()});
        // One progress step per partner, after its total line.
        KozosWinTools->StepProgress(1);
    }
}

void WriteVevoSzallHtml(QIODevice &file, TTable &result, TTable &detail, const TVevoSzallParam &params,
                        const TListingHead &head)
{
    const bool archive = params.Archivbol;
    // The layout number picks the column arrangement used by both the header and the item rows.
    const int layout = archive ? HtmlArchiveLayout : HtmlVatLayout;
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Vevő - Szállító nyilvántartás"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, VevoSzallCaptions(archive), layout);
    WalkVevoSzall(result, detail, params, {
        .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, layout, true); },
        .Total = [&](const TVevoSzallTotal &total) {
            if (archive) {
                // An archive total has its own two-cell layout: the caption and the base.
                TNListak::WriteHtmlTotalRow(file, {total.Caption, Amount(total.Base)}, HtmlArchiveTotalLayout);
                return;
            }
            // Empty cells pad the VAT total so that base, VAT and gross fall under their item
            // columns.
            TNListak::WriteHtmlTotalRow(file,
                                        {total.Caption, QString(), QString(), QString(), Amount(total.Base), QString(),
                                         Amount(total.Vat), Amount(total.Gross)},
                                        HtmlVatLayout);
        },
    });
    TNListak::WriteHtmlEnd(file);
}

// No condensed-print switch lines: the lines fit the page as they stand.
void WriteVevoSzallText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                        const TVevoSzallParam &params, const TListingHead &head)
{
    const bool archive = params.Archivbol;
    const int layout = archive ? TextArchiveLayout : TextVatLayout;
    const QStringList captions = VevoSzallCaptions(archive);
    // The callback repeats the rule, captions and rule after each page header, so the captions
    // appear on every page.
    TTextPager pager(lists, file, layout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, captions, layout);
        lists.WriteTextRuleLine(file, layout);
    });
    // The double rule goes through the pager, so it counts as a line and can start a new page.
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); }); };
    pager.Start();
    WalkVevoSzall(result, detail, params, {
        .Item = [&](const QStringList &cells) { pager.WriteDataRow(cells); },
        .Total = [&](const TVevoSzallTotal &total) {
            // In the summary the totals are the only rows, so they follow one another without
            // rules.
            if (!params.Reszletes) {
                pager.WriteDataRow(TotalCells(total, archive));
                return;
            }
            // In the detailed list, double rules frame each partner's total and separate it from
            // the next partner's items.
            doubleRule();
            pager.WriteDataRow(TotalCells(total, archive));
            doubleRule();
        },
    });
    lists.WriteTextEnd(file, TextVatLayout);
}

namespace {

// Row definition 1: the columns of the source over the full width, the amounts right-aligned;
// captions bold with a rule under them, all 8 point. (The Data* fields set the captions' font,
// the Header* fields the cells'.)
void DefineVevoSzallPdfRow(TPdfRowDef &row, bool archive)
{
    // Widths are given per column as a percent of the width and are indexed from 1 below.
    static const double archiveWidths[] = {25, 15, 15, 25, 20};
    static const double vatWidths[] = {20, 10, 8, 12, 10, 10, 10, 10};
    const QStringList captions = VevoSzallCaptions(archive);
    row.ColCount = int(captions.size());
    for (int column = 1; column <= row.ColCount; ++column) {
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = archive ? archiveWidths[column - 1] : vatWidths[column - 1];
        // Columns 5 onward hold amounts (base, percent, VAT and gross) and are right-aligned; the
        // text columns use 0.
        row.Align[column] = column >= 5 ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

void SetPdfCells(TPdfRowDef &row, const QStringList &cells)
{
    // Cells go into Texts 21 to 29, apart from the captions in 1 to 8. QStringList::value returns
    // an empty string past the list's end, so a five-cell row clears the slots a longer row
    // filled.
    for (int column = 1; column <= 9; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

} // namespace

void WriteVevoSzallPdf(TPDFReport &report, TTable &result, TTable &detail, const TVevoSzallParam &params)
{
    const bool archive = params.Archivbol;
    report.Header.Cim = QStringLiteral("Vevő - szállító nyílvántartás");
    report.Header.Alap = VevoSzallDatabases(params);
    report.Header.AddCondition(VevoSzallInterval(params));
    report.PrintMainHeader();
    // Row definition 1 prints the captions, the items and the totals; only HeaderStyle changes
    // between them.
    TPdfRowDef &row = report.RowDefs[1];
    DefineVevoSzallPdfRow(row, archive);
    // True only for the first PrintRow call.
    bool first = true;
    const auto print = [&] {
        report.PrintRow(1, first);
        first = false;
    };
    WalkVevoSzall(result, detail, params, {
        .Item = [&](const QStringList &cells) {
            SetPdfCells(row, cells);
            print();
        },
        .Total = [&](const TVevoSzallTotal &total) {
            // Unlike TotalCells, the PDF leaves the tax-number cell empty even in the summary.
            QStringList cells{total.Caption, QString(), QString(), QString(), Amount(total.Base)};
            if (!archive)
                cells << QString() << Amount(total.Vat) << Amount(total.Gross);
            SetPdfCells(row, cells);
            // The total prints bold between rules and a line of space on each side, then the style
            // returns to regular for the next partner's items.
            row.HeaderStyle = BoldStyle;
            report.DrawRule(100, 0);
            report.MoveDown(1);
            print();
            report.MoveDown(1);
            report.DrawRule(100, 0);
            row.HeaderStyle = RegularStyle;
        },
    });
}
