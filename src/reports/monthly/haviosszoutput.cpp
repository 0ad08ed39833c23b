/*
 * Turns the computed result and detail tables into the summary's HTML, text and PDF output, and
 * supplies the titles, captions and cells the printed report also uses. All three writers walk the
 * tables through ForEachHaviOsszLine, which passes each result line's type to one callback and
 * then runs a second callback for each detail row filed under that line's number. Each writer maps
 * the row types to its own rows, rules and texts. The cumulative column is shown when
 * params.Gongyolt is set, and the caption and cell lists then grow by one entry.
 */
#include "reports/monthly/haviosszoutput.h"

#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// The list layouts of the HTML and text writers: name, interval and cumulative amounts, or
// name and interval amount.
constexpr int CumulativeLayout = 2;
// The layout is passed to every HTML and text writer call, so captions, rows and rules share one
// column set.
constexpr int IntervalLayout = 1;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// These are the values stored into the PDF row definitions' style and alignment fields.
constexpr qint16 RegularStyle = 0;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignLeft = 0;
constexpr qint16 AlignCentre = 1;
constexpr qint16 AlignRight = 2;
// Indexes of the two PDF row definitions that DefinePdfRows fills.
constexpr int LineRow = 1;
constexpr int TextRow = 2;

QString Year(const THaviOsszParameterek &params)
{
    // The year is zero-padded to four digits: 2024 gives "2024" and 24 gives "0024".
    return QStringLiteral("%1").arg(params.Ev, 4, 10, QLatin1Char('0'));
}

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString Field(const TTable &table, const QString &name)
{
    return table.FieldByName(name)->AsString();
}

int Layout(bool cumulative)
{
    return cumulative ? CumulativeLayout : IntervalLayout;
}

QStringList Cells(const QString &name, const TTable &table, bool cumulative)
{
    // Two cells, or three with the cumulative amount, matching the caption count of
    // HaviOsszCaptions.
    QStringList cells{name, AmountText(table.FieldByName(QStringLiteral("Ertek"))->AsFloat())};
    if (cumulative)
        cells << AmountText(table.FieldByName(QStringLiteral("Gongy"))->AsFloat());
    return cells;
}

} // namespace

QString HaviOsszTitlePrefix(const THaviOsszParameterek &params)
{
    if (!params.Havi)
        return Year(params) + QStringLiteral(".  ") + params.DatumTol + QLatin1Char('-') + params.DatumIg;
    if (params.Gongyolt)
        return Year(params) + QLatin1Char('.') + params.HonapIg + QLatin1Char('.');
    return Year(params) + QStringLiteral(".  ") + params.HonapTol + QLatin1Char('-') + params.HonapIg;
}

QString HaviOsszDatabases(const THaviOsszParameterek &params)
{
    return QLatin1Char('N') + Year(params) + (params.Havi ? QStringLiteral("nap.db") : QStringLiteral("arc.db"));
}

TListingHead HaviOsszFileHead(const THaviOsszParameterek &params, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = HaviOsszTitlePrefix(params) + QStringLiteral("  HAVI ÖSSZESÍTŐ");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = HaviOsszDatabases(params);
    return head;
}

QStringList HaviOsszCaptions(bool cumulative)
{
    if (cumulative)
        return {QStringLiteral("Megnevezés"), QStringLiteral("Havi összesen"), QStringLiteral("Göngyölt összesen")};
    return {QStringLiteral("Megnevezés"), QStringLiteral("Intervallum összesen")};
}

QStringList HaviOsszLineCells(const TTable &result, bool cumulative)
{
    return Cells(Field(result, QStringLiteral("H04")), result, cumulative);
}

QStringList HaviOsszDetailCells(const TTable &detail, bool cumulative)
{
    return Cells(QStringLiteral("- ") + Field(detail, QStringLiteral("FSZ")) + QStringLiteral("  ")
                     + Field(detail, QStringLiteral("H04")),
                 detail, cumulative);
}

void ForEachHaviOsszLine(TTable &result, TTable &detail, const std::function<void(const QString &type)> &line,
                         const std::function<void()> &detailRow)
{
    for (result.First(); !result.Eof(); result.Next()) {
        line(Field(result, QStringLiteral("H02")));
        const int number = result.FieldByName(QStringLiteral("H00"))->AsInteger();
        // The range keeps the detail rows to this line's own; the H00;FSZ index returns them in
        // code order.
        detail.SetRange({number}, {number});
        for (detail.First(); !detail.Eof(); detail.Next())
            detailRow();
    }
    // The range is lifted only once, after the last line, so the detail table is left with all its
    // rows visible.
    detail.CancelRange();
}

void WriteHaviOsszHtml(QIODevice &file, TTable &result, TTable &detail, const THaviOsszParameterek &params,
                       const TListingHead &head)
{
    // The flag is read after the computation, which clears it for a daily run.
    const bool cumulative = params.Gongyolt;
    const int layout = Layout(cumulative);
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Havi összesítő"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, HaviOsszCaptions(cumulative), layout);
    ForEachHaviOsszLine(
        result, detail,
        [&](const QString &type) {
            const QString text = Field(result, QStringLiteral("H04"));
            // Here E is a total row, S a data row, U a blank row, A a rule, and B, K and J left,
            // centred and right text. Any other type writes nothing.
            if (type == QLatin1String("E"))
                TNListak::WriteHtmlTotalRow(file, HaviOsszLineCells(result, cumulative), layout);
            else if (type == QLatin1String("S"))
                TNListak::WriteHtmlDataRow(file, HaviOsszLineCells(result, cumulative), layout, true);
            else if (type == QLatin1String("U"))
                TNListak::WriteHtmlBlankRow(file, layout);
            else if (type == QLatin1String("A"))
                TNListak::WriteHtmlRule(file);
            else if (type == QLatin1String("B"))
                TNListak::WriteHtmlLeftText(file, text);
            else if (type == QLatin1String("K"))
                TNListak::WriteHtmlCenterText(file, text);
            else if (type == QLatin1String("J"))
                TNListak::WriteHtmlRightText(file, text);
        },
        [&] { TNListak::WriteHtmlDataRow(file, HaviOsszDetailCells(detail, cumulative), layout, false); });
    TNListak::WriteHtmlEnd(file);
}

void WriteHaviOsszText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                       const THaviOsszParameterek &params, const TListingHead &head)
{
    const bool cumulative = params.Gongyolt;
    const int layout = Layout(cumulative);
    // Printer control is switched on before the first page header and off after the closing lines.
    lists.WritePrinterControl(file, true);
    // This block goes under the pager's page header: a rule, the captions and a rule, which are
    // three of the TextBlockLines.
    TTextPager pager(lists, file, layout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, HaviOsszCaptions(cumulative), layout);
        lists.WriteTextRuleLine(file, layout);
    });
    pager.Start();
    ForEachHaviOsszLine(
        result, detail,
        [&](const QString &type) {
            const QString text = Field(result, QStringLiteral("H04"));
            // Text output does not set totals apart: E and S both write a plain data row, and A
            // draws a double rule.
            if (type == QLatin1String("E") || type == QLatin1String("S"))
                pager.WriteDataRow(HaviOsszLineCells(result, cumulative));
            else if (type == QLatin1String("U"))
                pager.WriteLine([&] { lists.WriteTextBlankLine(file, layout); });
            else if (type == QLatin1String("A"))
                pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); });
            else if (type == QLatin1String("B"))
                pager.WriteLine([&] { lists.WriteTextLeftLine(file, text, layout); });
            else if (type == QLatin1String("K"))
                pager.WriteLine([&] { lists.WriteTextCenterLine(file, text, layout); });
            else if (type == QLatin1String("J"))
                pager.WriteLine([&] { lists.WriteTextRightLine(file, text, layout); });
            // Progress advances once per result line, not per detail row.
            KozosWinTools->StepProgress(1);
        },
        [&] { pager.WriteDataRow(HaviOsszDetailCells(detail, cumulative)); });
    lists.WriteTextEnd(file, layout);
    lists.WritePrinterControl(file, false);
}

namespace {

// Row definition 1: an empty first column, the name and the amounts; captions bold, cells
// regular, 8 pt. Row definition 2: one full-width text column.
void DefinePdfRows(TPDFReport &report, bool cumulative)
{
    // For main lines column 1 is an indent with no width, and the detail rows widen it. The widths
    // add up to 100 in both variants: 0+60+20+20 or 0+60+40.
    TPdfRowDef &line = report.RowDefs[LineRow];
    line.ColCount = cumulative ? 4 : 3;
    line.WidthPct[1] = 0;
    line.WidthPct[2] = 60;
    line.Texts[1] = QString();
    line.Texts[2] = QStringLiteral("Megnevezés");
    if (cumulative) {
        line.WidthPct[3] = 20;
        line.WidthPct[4] = 20;
        line.Texts[3] = QStringLiteral("Havi összesen");
        line.Texts[4] = QStringLiteral("Göngyölt összesen");
        line.Align[4] = AlignRight;
    } else {
        line.WidthPct[3] = 40;
        line.Texts[3] = QStringLiteral("Intervallum összesen");
    }
    line.Align[3] = AlignRight;
    line.DataSize = 8;
    line.DataStyle = BoldStyle;
    line.HeaderSize = 8;
    line.HeaderStyle = RegularStyle;
    line.RuleUnder = true;
    // Text lines use one full-width column, and the alignment is set for each line.
    TPdfRowDef &text = report.RowDefs[TextRow];
    text.ColCount = 1;
    text.WidthPct[1] = 100;
    text.HeaderSize = 8;
    text.RuleUnder = false;
}

void SetLineCells(TPdfRowDef &line, const QStringList &cells, qint16 style)
{
    // Texts 1..4 hold the captions and Texts 21..24 the cells of columns 1..4. Column 1 stays
    // empty, columns 2..4 take cells 0..2, and a missing third cell gives an empty text.
    for (int column = 1; column <= 4; ++column) {
        line.Texts[20 + column] = column == 1 ? QString() : cells.value(column - 2);
        // The style override is set on all four columns, so a bold E line does not leave the next
        // line bold.
        line.HeaderStyleOv[column] = style;
    }
}

} // namespace

void WriteHaviOsszPdf(TPDFReport &report, TTable &result, TTable &detail, const THaviOsszParameterek &params)
{
    const bool cumulative = params.Gongyolt;
    report.Header.Cim = QStringLiteral("Naplófőkönyv");
    report.Header.Alap = HaviOsszDatabases(params);
    report.Header.AddCondition(HaviOsszTitlePrefix(params) + QStringLiteral(" havi összesítő"));
    report.PrintMainHeader();
    DefinePdfRows(report, cumulative);
    TPdfRowDef &line = report.RowDefs[LineRow];
    TPdfRowDef &text = report.RowDefs[TextRow];
    // Captions print only with the first line row; rules and text lines leave them due.
    bool captionsDue = true;
    const auto printLine = [&] {
        report.PrintRow(LineRow, captionsDue);
        captionsDue = false;
    };
    ForEachHaviOsszLine(
        result, detail,
        [&](const QString &type) {
            // Every line first gets regular cells, and an E line then rewrites them bold.
            SetLineCells(line, HaviOsszLineCells(result, cumulative), RegularStyle);
            if (type == QLatin1String("E")) {
                SetLineCells(line, HaviOsszLineCells(result, cumulative), BoldStyle);
                printLine();
            } else if (type == QLatin1String("S")) {
                printLine();
            } else if (type == QLatin1String("U")) {
                // A blank line prints a row of single spaces and then moves down a further 5.
                for (int column = 1; column <= 4; ++column)
                    line.Texts[20 + column] = QStringLiteral(" ");
                printLine();
                report.MoveDown(5);
            } else if (type == QLatin1String("A")) {
                // The rule gets a MoveDown of 1 above and below it.
                report.MoveDown(1);
                report.DrawRule(100, 0);
                report.MoveDown(1);
            } else if (type == QLatin1String("B") || type == QLatin1String("K") || type == QLatin1String("J")) {
                text.Align[1] = type == QLatin1String("B") ? AlignLeft
                                : type == QLatin1String("K") ? AlignCentre
                                                             : AlignRight;
                // Only the first cell of the text row is used.
                text.Texts[21] = Field(result, QStringLiteral("H04"));
                report.PrintRow(TextRow, false);
            }
        },
        [&] {
            // A detail row is indented by moving 10 from the name column into column 1. The widths
            // are then set back to 0 and 60 so the next main line prints unindented. Captions
            // never print here.
            line.WidthPct[1] = 10;
            line.WidthPct[2] = 50;
            SetLineCells(line, HaviOsszDetailCells(detail, cumulative), RegularStyle);
            report.PrintRow(LineRow, false);
            line.WidthPct[1] = 0;
            line.WidthPct[2] = 60;
        });
}
