/*
 * Turns the computed result and detail tables of the "Gazdasági események" listing into HTML, text
 * and PDF output. WalkGazdEs is the single pass all three share: for each result row it restricts
 * the detail table to that row's ID and hands each detail row to the visitor's Item. It then
 * passes the row's totals to GroupTotal and steps the progress bar. The writers differ only in
 * their visitors and in how cells and totals are laid out. GazdEsItemCells builds an item's cells
 * for each route, and the head, interval and database-name helpers supply the titles.
 */
#include "gazdesoutput.h"

#include "textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

#include <optional>

namespace {

// Layouts of the HTML writer: the items with and without the serial (10, 11), the totals
// chronologically (6) and by column (2); of the text writer: the items (8, 4), the totals (6,
// 9).
constexpr int HtmlSerialLayout = 10;
constexpr int HtmlPlainLayout = 11;
constexpr int HtmlMonthTotalLayout = 6;
constexpr int HtmlColumnTotalLayout = 2;
constexpr int TextSerialLayout = 8;
constexpr int TextPlainLayout = 4;
constexpr int TextMonthTotalLayout = 6;
constexpr int TextColumnTotalLayout = 9;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// A ListaTipus of 0 selects the order by month; any other value is treated as the order by column.
constexpr int Chronological = 0;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString Field(const TTable &table, const char *name)
{
    // The named field has to exist, because the result of FieldByName is used without a check.
    return table.FieldByName(QLatin1String(name))->AsString();
}

double Amount(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsFloat();
}

QStringList FileCaptions(bool withSerial)
{
    // Megjegyzés shares a caption with Pbiz., and Bizszám with Hivsz., matching the joined cells
    // GazdEsItemCells builds for text and HTML.
    QStringList captions = {"Dátum", "T.o.", "K.o", "Megjegyzés/Pbiz.", "Bizszám/Hivsz.", "Megnevezés", "Érték",
                            "Bizonylat össz."};
    if (withSerial)
        captions.prepend(QStringLiteral("Sorszám"));
    return captions;
}

bool IsChronological(const TGazdasagiEsemeny &params)
{
    return params.ListaTipus == Chronological;
}

} // namespace

QString GazdEsInterval(const TGazdasagiEsemeny &params)
{
    // Year and months are zero-padded to four and two digits: year 987 with months 1 to 3 gives
    // "0987.  01-03".
    return QStringLiteral("%1.  %2-%3")
        .arg(params.Ev, 4, 10, QLatin1Char('0'))
        .arg(params.HonapTol, 2, 10, QLatin1Char('0'))
        .arg(params.HonapIg, 2, 10, QLatin1Char('0'));
}

QString GazdEsDatabases(int year)
{
    // Year 987 gives "N0987arc.db".
    return QStringLiteral("N%1arc.db").arg(year, 4, 10, QLatin1Char('0'));
}

TListingHead GazdEsFileHead(const TGazdasagiEsemeny &params, const QString &taxNumber)
{
    // Only the tax number and the date come from the company head; the titles and the database
    // name are set here.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = GazdEsInterval(params) + QStringLiteral("  GAZDASÁGI ESEMÉNYEK LISTÁJA");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = GazdEsDatabases(params.Ev);
    return head;
}

bool GazdEsWithSerial(const TGazdasagiEsemeny &params)
{
    // The serial column appears only in the order by month, and only when Sorszam is set.
    return IsChronological(params) && params.Sorszam;
}

QStringList GazdEsItemCells(const TTable &detail, bool withSerial, TGazdEsCells route)
{
    QStringList cells;
    // When present, the serial cell comes first, matching the column prepended by FileCaptions and
    // DefineItemRow.
    if (withSerial)
        cells << Field(detail, "Srsz");
    // Month and day share one cell, joined by a space.
    cells << Field(detail, "Ho") + QLatin1Char(' ') + Field(detail, "Nap") << Field(detail, "To")
          << Field(detail, "Ko");
    // PDF keeps the four reference fields in separate columns; HTML joins each pair with two
    // spaces and text with a hyphen, so those two routes have two cells fewer.
    if (route == TGazdEsCells::Pdf) {
        cells << Field(detail, "Megj") << Field(detail, "PBI") << Field(detail, "Bszam") << Field(detail, "HIV");
    } else {
        const QString joiner = route == TGazdEsCells::Html ? QStringLiteral("  ") : QStringLiteral("-");
        cells << Field(detail, "Megj") + joiner + Field(detail, "PBI")
              << Field(detail, "Bszam") + joiner + Field(detail, "HIV");
    }
    // The last two cells are the item's value and the document total, both formatted by
    // AmountText.
    cells << Field(detail, "Megn") << AmountText(Amount(detail, "Ertek")) << AmountText(Amount(detail, "Biz"));
    return cells;
}

void WalkGazdEs(TTable &result, TTable &detail, const TGazdasagiEsemeny &params, const TGazdEsVisitor &visitor)
{
    const bool chronological = IsChronological(params);
    // In the order by month, page breaks follow UjLapHonap; otherwise they follow UjLapOszlop.
    const bool breaks = chronological ? params.UjLapHonap : params.UjLapOszlop;
    // Empty until the first item, so the very first item never asks for a new page.
    std::optional<QString> previous;
    for (result.First(); !result.Eof(); result.Next()) {
        const QString group = Field(result, "ID");
        // The detail table is limited to the rows keyed by this group's ID and opened up again in
        // full after the group.
        detail.SetRange({group}, {group});
        for (detail.First(); !detail.Eof(); detail.Next()) {
            // In the order by month, a break comes with each change of Ho; by column, with each
            // change of group, at that group's first item. For example, with month breaks, items
            // of months 3, 3 and 4 pass false, false and true.
            const QString key = chronological ? Field(detail, "Ho") : group;
            visitor.Item(breaks && previous && *previous != key);
            previous = key;
        }
        detail.CancelRange();
        visitor.GroupTotal({Field(result, "Megn"), Amount(result, "hbev"), Amount(result, "hkiad"),
                            Amount(result, "intbev"), Amount(result, "intkiad")});
        // One progress step per result row, not per item.
        KozosWinTools->StepProgress(1);
    }
}

void WriteGazdEsHtml(QIODevice &file, TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
                     const TListingHead &head)
{
    const bool withSerial = GazdEsWithSerial(params);
    const int layout = withSerial ? HtmlSerialLayout : HtmlPlainLayout;
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Gazdasági események listája"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, FileCaptions(withSerial), layout);
    // HTML ignores the new-page flag: each item is one data row.
    WalkGazdEs(result, detail, params, {
        .Item = [&](bool) {
            TNListak::WriteHtmlDataRow(file, GazdEsItemCells(detail, withSerial, TGazdEsCells::Html), layout, true);
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // A group in the order by month gets two total rows, the month's amounts and the
            // running ones; a group by column gets one row with its name and value.
            if (IsChronological(params)) {
                TNListak::WriteHtmlTotalRow(file,
                                            {"Hónap összesen bevétel", AmountText(totals.Income),
                                             "Hónap összesen kiadás", AmountText(totals.Expense)},
                                            HtmlMonthTotalLayout);
                TNListak::WriteHtmlTotalRow(file,
                                            {"Int.  összesen bevétel", AmountText(totals.RunningIncome),
                                             "Int.  összesen kiadás", AmountText(totals.RunningExpense)},
                                            HtmlMonthTotalLayout);
            } else {
                TNListak::WriteHtmlTotalRow(file,
                                            {totals.Name, QStringLiteral("Összérték:  ") + AmountText(totals.Income),
                                             QString()},
                                            HtmlColumnTotalLayout);
            }
        },
    });
    TNListak::WriteHtmlEnd(file);
}

void WriteGazdEsText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                     const TGazdasagiEsemeny &params, const TListingHead &head)
{
    const bool withSerial = GazdEsWithSerial(params);
    const int layout = withSerial ? TextSerialLayout : TextPlainLayout;
    // The block written under every page header is a rule, the captions and a rule; these three
    // lines plus the 15 header lines make TextBlockLines.
    TTextPager pager(lists, file, layout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, FileCaptions(withSerial), layout);
        lists.WriteTextRuleLine(file, layout);
    });
    // Total lines go through the pager with their own layout, so they too are counted and break
    // pages.
    const auto line = [&](const QStringList &cells, int cellsLayout) {
        pager.WriteLine([&] { lists.WriteTextDataRow(file, cells, cellsLayout); });
    };
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); }); };
    // WritePrinterControl with true before the first header and with false after the end line
    // brackets the whole output.
    lists.WritePrinterControl(file, true);
    pager.Start();
    WalkGazdEs(result, detail, params, {
        .Item = [&](bool newPage) {
            // A forced break comes before the item, so the item opens the new page under its
            // header.
            if (newPage)
                pager.BreakPage();
            pager.WriteDataRow(GazdEsItemCells(detail, withSerial, TGazdEsCells::Text));
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // Each group's totals are framed by double rules, and each rule takes one counted
            // line.
            doubleRule();
            if (IsChronological(params)) {
                line({"Hónap összesen bevétel:", AmountText(totals.Income), "Hónap összesen kiadás:",
                      AmountText(totals.Expense)},
                     TextMonthTotalLayout);
                line({"Int.  összesen bevétel:", AmountText(totals.RunningIncome), "Int.  összesen kiadás:",
                      AmountText(totals.RunningExpense)},
                     TextMonthTotalLayout);
            } else {
                line({totals.Name, "Összérték:", AmountText(totals.Income)}, TextColumnTotalLayout);
            }
            doubleRule();
        },
    });
    lists.WriteTextEnd(file, layout);
    lists.WritePrinterControl(file, false);
}

namespace {

// Row definition 1: the items over the full width, the two amounts right-aligned; captions
// bold with a rule under them, all 8 point. (The Data* fields set the captions' font, the
// Header* fields the cells'.)
void DefineItemRow(TPdfRowDef &row, bool withSerial)
{
    QStringList captions = {"Dátum", "T.o.", "K.o", "Megjegyzés", "Pbiz.", "Bizszám", "Hivsz.", "Megnevezés", "Érték",
                            "Bizonylat össz."};
    QList<double> widths = {6, 6, 6, 10, 10, 10, 10, 12, 10, 10};
    if (withSerial) {
        captions.prepend(QStringLiteral("Sorszám"));
        widths.prepend(10);
    } else {
        // Without the serial, the date column widens from 6 to 10 and the name column from 12 to
        // 18; both width sets total 100 percent.
        widths = {10, 6, 6, 10, 10, 10, 10, 18, 10, 10};
    }
    row.ColCount = qint16(captions.size());
    // Columns are numbered from 1, and the last two, the amounts, are right-aligned: with 11
    // columns these are columns 10 and 11.
    for (int column = 1; column <= row.ColCount; ++column) {
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = widths[column - 1];
        row.Align[column] = column > row.ColCount - 2 ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

// Row definition 2: the totals in four columns of a quarter, the amounts right-aligned, bold.
void DefineTotalRow(TPdfRowDef &row)
{
    row.ColCount = 4;
    for (int column = 1; column <= 4; ++column) {
        row.WidthPct[column] = 25;
        // The even columns, 2 and 4, hold the amounts and are right-aligned.
        row.Align[column] = column % 2 == 0 ? AlignRight : 0;
    }
    row.HeaderSize = 8;
    row.HeaderStyle = BoldStyle;
}

void PrintCells(TPDFReport &report, int definition, const QStringList &cells, bool withCaptions)
{
    TPdfRowDef &row = report.RowDefs[definition];
    // Cell texts go in the slots from 21 on, while the captions stay in slots 1 to ColCount; a
    // missing cell gives an empty text.
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
    report.PrintRow(definition, withCaptions);
}

} // namespace

void WriteGazdEsPdf(TPDFReport &report, TTable &result, TTable &detail, const TGazdasagiEsemeny &params)
{
    const bool withSerial = GazdEsWithSerial(params);
    report.Header.Cim = QStringLiteral("Gazdasági események listája");
    report.Header.Alap = GazdEsDatabases(params.Ev);
    report.Header.AddCondition(GazdEsInterval(params));
    report.PrintMainHeader();
    DefineItemRow(report.RowDefs[1], withSerial);
    DefineTotalRow(report.RowDefs[2]);
    // Captions go with the first item row and with the first item after each page added here; all
    // other item rows print without them.
    bool captions = true;
    WalkGazdEs(result, detail, params, {
        .Item = [&](bool newPage) {
            if (newPage) {
                report.AddPage();
                captions = true;
            }
            PrintCells(report, 1, GazdEsItemCells(detail, withSerial, TGazdEsCells::Pdf), captions);
            captions = false;
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // Group totals sit between two rules drawn the same way, each with one line of space
            // on its inner side.
            report.DrawRule(100, 0);
            report.MoveDown(1);
            if (IsChronological(params)) {
                PrintCells(report, 2,
                           {"Hónap összesen bevétel", AmountText(totals.Income), "Hónap összesen kiadás",
                            AmountText(totals.Expense)},
                           false);
                PrintCells(report, 2,
                           {"Int.  összesen bevétel", AmountText(totals.RunningIncome), "Int.  összesen kiadás",
                            AmountText(totals.RunningExpense)},
                           false);
            } else {
                // In the order by column, the two cells fill columns 1 and 2, and columns 3 and 4
                // stay empty.
                PrintCells(report, 2, {totals.Name, QStringLiteral("Összérték:  ") + AmountText(totals.Income)}, false);
            }
            report.MoveDown(1);
            report.DrawRule(100, 0);
        },
    });
}
