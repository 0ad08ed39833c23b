/*
 * Turns the budget-linkage result and detail tables into the period texts, the file head and three
 * printed routes: HTML, paged text and PDF. Each writer walks the result rows through
 * ForEachKoltsKapcs, which narrows the detail table to the current definition before calling back
 * and lifts the range afterwards. Inside the callback the same two builders, KoltsKapcsLines and
 * KoltsKapcsTotals, give the cells, so the routes differ only in how they lay the cells out. The
 * text route goes through a TTextPager that repeats the rules and captions after each page header,
 * and the PDF route reuses one row definition, rewriting its cells and style before every printed
 * row.
 */
#include "reports/budget/koltskapcsoutput.h"

#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// List layout 2 of the HTML and text writers: a wide left column and two right-aligned ones.
constexpr int ListLayout = 2;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// The slot in report.RowDefs that DefinePdfRow fills and every PrintRow of the PDF route prints.
constexpr int PdfRow = 1;
// Style and alignment codes as the PDF row definition takes them: the totals are printed in
// BoldStyle, the month lines in RegularStyle.
constexpr qint16 RegularStyle = 0;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;

QString Year(const TKKapcsParameterek &params)
{
    // Zero-padded to four digits, so year 2024 gives "2024".
    return QStringLiteral("%1").arg(params.Ev, 4, 10, QLatin1Char('0'));
}

QString Month(const TKKapcsParameterek &params)
{
    // Zero-padded to two digits, so month 5 gives "05".
    return QStringLiteral("%1").arg(params.Honap, 2, 10, QLatin1Char('0'));
}

double Amount(const TTable &table, const QString &field)
{
    // Reads the field of whatever record the table is positioned on, so the caller must have moved
    // there first.
    return table.FieldByName(field)->AsFloat();
}

} // namespace

QString KoltsKapcsScreenPeriod(const TKKapcsParameterek &params)
{
    // The period always starts at 00, the opening value; Ev 2024 and Honap 5 give "2024. 00 - 05".
    return Year(params) + QStringLiteral(". 00 - ") + Month(params);
}

QString KoltsKapcsFilePeriod(const TKKapcsParameterek &params)
{
    return Year(params) + QStringLiteral(".  00 - ") + Month(params);
}

QString KoltsKapcsDatabases(const TKKapcsParameterek &params)
{
    return QLatin1Char('N') + Year(params) + QStringLiteral("nap.db");
}

TListingHead KoltsKapcsFileHead(const TKKapcsParameterek &params, const QString &taxNumber)
{
    // Starts from the company's head for the tax number and overrides only the title, the main
    // title and the database text.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = KoltsKapcsFilePeriod(params) + QStringLiteral("  KÖLTSÉGVETÉSI KAPCSOLATOK");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = KoltsKapcsDatabases(params);
    return head;
}

QString KoltsKapcsAmount(double value)
{
    // Every amount on every route goes through this one format, with grouped thousands and two
    // decimals.
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QStringList KoltsKapcsCaptions()
{
    return {QStringLiteral("Megnevezés"), QString(), QStringLiteral("Érték")};
}

QList<QStringList> KoltsKapcsLines(const TTable &result, TTable &detail)
{
    // The name comes from the current result row, which ForEachKoltsKapcs positions before calling
    // back.
    const QString name = result.FieldByName(QStringLiteral("Megn"))->AsString();
    QList<QStringList> lines;
    // The detail table is expected to be ranged to this definition, so only its months are read,
    // in Honap order; the name goes on the first line only, so three months give the name, then
    // two empty first cells.
    for (detail.First(); !detail.Eof(); detail.Next())
        lines.append({lines.isEmpty() ? name : QString(), detail.FieldByName(QStringLiteral("Megn"))->AsString(),
                      KoltsKapcsAmount(Amount(detail, QStringLiteral("Ertek")))});
    // A definition with no detail rows still prints one line bearing its name, so no chosen
    // definition drops out of the listing.
    if (lines.isEmpty())
        lines.append({name, QString(), QString()});
    return lines;
}

QList<QStringList> KoltsKapcsTotals(const TTable &result, TKoltsKapcsRoute route)
{
    // Tartozik is the charge minus the payment: a charge of 1000 and a payment of 400 give 600.
    const double charge = Amount(result, QStringLiteral("Tossz"));
    const double payment = Amount(result, QStringLiteral("TBef"));
    return {{QString(), QStringLiteral("Terhelés összesen:"), KoltsKapcsAmount(charge)},
            {QString(),
             route == TKoltsKapcsRoute::Screen ? QStringLiteral("Befizetett összesen:")
                                               : QStringLiteral("Befizetés összesen:"),
             KoltsKapcsAmount(payment)},
            {QString(), QStringLiteral("Tartozik:"), KoltsKapcsAmount(charge - payment)}};
}

void ForEachKoltsKapcs(TTable &result, TTable &detail, const std::function<void()> &definition)
{
    for (result.First(); !result.Eof(); result.Next()) {
        const int id = result.FieldByName(QStringLiteral("ID"))->AsInteger();
        // The detail table's primary index is ID;Honap, so a range on the ID alone selects all
        // months of this definition.
        detail.SetRange({id}, {id});
        definition();
    }
    // The range is lifted once after the walk, also when there are no result rows, leaving the
    // whole detail table visible again.
    detail.CancelRange();
}

void WriteKoltsKapcsHtml(QIODevice &file, TTable &result, TTable &detail, const TListingHead &head)
{
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Költségvetési kapcsolatok"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    // The captions are written once for the whole HTML page, not per definition.
    TNListak::WriteHtmlColumnHeaders(file, KoltsKapcsCaptions(), ListLayout);
    ForEachKoltsKapcs(result, detail, [&] {
        for (const QStringList &line : KoltsKapcsLines(result, detail))
            TNListak::WriteHtmlDataRow(file, line, ListLayout, true);
        for (const QStringList &total : KoltsKapcsTotals(result, TKoltsKapcsRoute::File))
            TNListak::WriteHtmlTotalRow(file, total, ListLayout);
    });
    TNListak::WriteHtmlEnd(file);
}

void WriteKoltsKapcsText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                         const TListingHead &head)
{
    // Condensed print is switched on before any text and off again after the end line.
    lists.WritePrinterControl(file, true);
    // The pager is told the block's line count and writes the rule, the captions and the rule
    // after each page header it starts.
    TTextPager pager(lists, file, ListLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, ListLayout);
        lists.WriteTextColumnHeaders(file, KoltsKapcsCaptions(), ListLayout);
        lists.WriteTextRuleLine(file, ListLayout);
    });
    pager.Start();
    // The double rule is written through the pager so that it counts toward the page length like a
    // data row.
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, ListLayout); }); };
    ForEachKoltsKapcs(result, detail, [&] {
        for (const QStringList &line : KoltsKapcsLines(result, detail))
            pager.WriteDataRow(line);
        doubleRule();
        for (const QStringList &total : KoltsKapcsTotals(result, TKoltsKapcsRoute::File))
            pager.WriteDataRow(total);
        doubleRule();
        // One progress step per definition printed.
        KozosWinTools->StepProgress(1);
    });
    lists.WriteTextEnd(file, ListLayout);
    lists.WritePrinterControl(file, false);
}

namespace {

// Row definition 1: name, month and amount on 40, 40 and 20 %, the amount right-aligned;
// captions bold, captions and cells 8 pt, a rule under the captions.
void DefinePdfRow(TPdfRowDef &row)
{
    // Caption texts sit in slots 1 to 3; SetCells puts the cell texts in slots 21 to 23.
    row.ColCount = 3;
    row.WidthPct[1] = 40;
    row.WidthPct[2] = 40;
    row.WidthPct[3] = 20;
    row.Align[3] = AlignRight;
    const QStringList captions = KoltsKapcsCaptions();
    for (int column = 1; column <= 3; ++column)
        row.Texts[column] = captions.value(column - 1);
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

void SetCells(TPdfRowDef &row, const QStringList &cells, qint16 style)
{
    // The style is set anew before every printed row: regular for month lines, bold for totals.
    row.HeaderStyle = style;
    // value() gives an empty text for a missing cell, so a short list still clears all three
    // slots.
    for (int column = 1; column <= 3; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

} // namespace

void WriteKoltsKapcsPdf(TPDFReport &report, TTable &result, TTable &detail, const TKKapcsParameterek &params)
{
    report.Header.Cim = QStringLiteral("Költségvetési kapcsolat");
    report.Header.Alap = KoltsKapcsDatabases(params);
    report.Header.AddCondition(KoltsKapcsFilePeriod(params));
    // The main header is printed once, before any row.
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[PdfRow];
    DefinePdfRow(row);
    // Only the first PrintRow of the whole report asks for the captions; every later row passes
    // false.
    bool captionsDue = true;
    ForEachKoltsKapcs(result, detail, [&] {
        for (const QStringList &line : KoltsKapcsLines(result, detail)) {
            SetCells(row, line, RegularStyle);
            report.PrintRow(PdfRow, captionsDue);
            captionsDue = false;
        }
        // A rule and a blank line separate a definition's month lines from its totals, and a blank
        // line and a rule close the totals.
        report.DrawRule(100, 0);
        report.MoveDown(1);
        for (const QStringList &total : KoltsKapcsTotals(result, TKoltsKapcsRoute::File)) {
            SetCells(row, total, BoldStyle);
            report.PrintRow(PdfRow, false);
        }
        report.MoveDown(1);
        report.DrawRule(100, 0);
    });
}
