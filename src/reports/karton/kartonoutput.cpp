/*
 * Turns the result table's rows into the three-line form shared by every route and writes them as
 * HTML, text or PDF. KartonRowLines reads the table's current row. Each writer steps the table
 * from First to Eof, so it leaves the cursor at the end and advances the progress once per row.
 * The caption block comes from KartonCaptionLines in its file variant. The text writer gives that
 * block to a TTextPager as the page-top block, and the PDF writer turns it into the captions of
 * row definition 1.
 */
#include "reports/karton/kartonoutput.h"

#include "reports/frame/textpager.h"

#include "database/records/fokszamadat.h"
#include "database/context/kozoswintools.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layout 3 of the HTML and text writers: a name column and five amount columns.
constexpr int ListLayout = 3;
// The page header (15 lines), a rule, the three caption lines and a rule.
constexpr int TextBlockLines = 20;
// Five amounts on each of three lines cover periods 0..14, one per TurnoverField index.
constexpr int AmountsPerLine = 5;
constexpr int LinesPerRow = 3;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString FileTitle(int year)
{
    // The year is padded to four digits, so 2024 gives "2024.  00 - 14.  KARTON".
    return QStringLiteral("%1.  00 - 14.  KARTON").arg(year, 4, 10, QLatin1Char('0'));
}

template<typename WriteLine>
void ForEachResultLine(TTable &result, WriteLine writeLine)
{
    for (result.First(); !result.Eof(); result.Next()) {
        for (const QStringList &line : KartonRowLines(result))
            writeLine(line);
        KozosWinTools->StepProgress(1);
    }
}

} // namespace

QList<QStringList> KartonCaptionLines(TKartonRoute route)
{
    const bool screen = route == TKartonRoute::Screen;
    const QString name = QStringLiteral("Megnevezés");
    // Each inner list is one printed line: a name cell and five captions matching the periods on
    // the same line of KartonRowLines, with Nyitó for period 0 and the two Záró captions for
    // periods 13 and 14.
    return {
        {QString(), QStringLiteral("Nyitó"), QStringLiteral("Január"), QStringLiteral("Február"),
         QStringLiteral("Március"), QStringLiteral("Április")},
        {screen ? name : QString(), QStringLiteral("Május"), QStringLiteral("Június"),
         QStringLiteral("Július"), QStringLiteral("Augusztus"), QStringLiteral("Szeptember")},
        {screen ? QString() : name, QStringLiteral("Október"), QStringLiteral("November"),
         QStringLiteral("December"), QStringLiteral("Záró 13. hó"),
         screen ? QStringLiteral("Záró 14. hó") : QStringLiteral("Záró 14.hó")},
    };
}

QString KartonRowName(const QString &code, const QString &name)
{
    // The code is trimmed first, so "31  " counts as two characters and shows the bare name, while
    // "311" shows "  - " before the name.
    return code.trimmed().size() > 2 ? QStringLiteral("  - ") + name : name;
}

QList<QStringList> KartonRowLines(const TTable &result)
{
    QList<QStringList> lines;
    for (int line = 0; line < LinesPerRow; ++line) {
        QStringList cells;
        cells << (line == 0 ? KartonRowName(result.FieldByName(QStringLiteral("FSZ"))->AsString(),
                                            result.FieldByName(QStringLiteral("Megn"))->AsString())
                            : QString());
        for (int i = 0; i < AmountsPerLine; ++i) {
            const int period = line * AmountsPerLine + i;
            cells << AmountText(result.FieldByName(TurnoverField(period))->AsFloat());
        }
        lines << cells;
    }
    return lines;
}

QString KartonDatabases(int year)
{
    return QStringLiteral("N%1nap.db").arg(year, 4, 10, QLatin1Char('0'));
}

TListingHead KartonFileHead(int year, const QString &taxNumber)
{
    // Starts from the company's common head and replaces only the title, the main title and the
    // databases.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = FileTitle(year);
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = KartonDatabases(year);
    return head;
}

void WriteKartonHtml(QIODevice &file, TTable &result, const TListingHead &head)
{
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Karton"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    for (const QStringList &captions : KartonCaptionLines(TKartonRoute::File))
        TNListak::WriteHtmlColumnHeaders(file, captions, ListLayout);
    ForEachResultLine(result, [&](const QStringList &line) {
        TNListak::WriteHtmlDataRow(file, line, ListLayout, true);
    });
    TNListak::WriteHtmlEnd(file);
}

void WriteKartonText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head)
{
    TTextPager pager(lists, file, ListLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, ListLayout);
        for (const QStringList &captions : KartonCaptionLines(TKartonRoute::File))
            lists.WriteTextColumnHeaders(file, captions, ListLayout);
        lists.WriteTextRuleLine(file, ListLayout);
    });
    pager.Start();
    for (result.First(); !result.Eof(); result.Next()) {
        // Asks the pager to keep the next three lines together, so that an account's lines are not
        // split over two pages.
        pager.KeepTogether(LinesPerRow);
        for (const QStringList &line : KartonRowLines(result))
            pager.WriteDataRow(line);
        KozosWinTools->StepProgress(1);
    }
    lists.WriteTextEnd(file, ListLayout);
}

namespace {

// Row definition 1: the name on 30 % of the width, five right-aligned amounts of 14 %, the
// caption block as its captions in bold, at the top of every page. (The Header* fields set the
// data texts' font, the Data* fields the captions'.)
void DefineKartonPdfRow(TPdfRowDef &row)
{
    row.ColCount = 1 + AmountsPerLine;
    row.WidthPct[1] = 30;
    for (int column = 2; column <= row.ColCount; ++column) {
        row.WidthPct[column] = 14;
        row.Align[column] = AlignRight;
    }
    const QList<QStringList> captions = KartonCaptionLines(TKartonRoute::File);
    // Each column's caption joins that column's cell from the three caption lines with newlines;
    // column 2 gets Nyitó, Május and Október on three lines.
    for (int column = 1; column <= row.ColCount; ++column) {
        QStringList lines;
        for (const QStringList &caption : captions)
            lines << caption.value(column - 1);
        row.Texts[column] = lines.join(QLatin1Char('\n'));
    }
    row.HeaderSize = 8;
    row.HeaderStyle = RegularStyle;
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.RepeatHeaders = true;
    row.RuleUnder = true;
}

void SetPdfLine(TPDFReport &report, const QStringList &cells)
{
    // Data texts go in slots 21 onward of row definition 1, one per column, which leaves the
    // caption texts in slots 1 to 6; missing cells become empty strings.
    TPdfRowDef &row = report.RowDefs[1];
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

// An account's lines stay on one page: when they do not fit, the page ends before them and
// the next one begins with the captions.
void KeepOnOnePage(TPDFReport &report, const QList<QStringList> &lines)
{
    double height = 0;
    for (const QStringList &line : lines) {
        SetPdfLine(report, line);
        // Each line is loaded before it is measured, so the height reflects its own texts. The
        // last line stays loaded, and the caller loads every line again before printing.
        height += report.RowDataHeight(1);
    }
    if (report.CurrentY - height < report.BottomMargin)
        report.MoveDown(height);
}

} // namespace

void WriteKartonPdf(TPDFReport &report, TTable &result, int year)
{
    report.Header.Cim = QStringLiteral("Karton");
    report.Header.Alap = KartonDatabases(year);
    report.Header.AddCondition(QStringLiteral("%1.  00 - 14.").arg(year, 4, 10, QLatin1Char('0')));
    report.PrintMainHeader();
    DefineKartonPdfRow(report.RowDefs[1]);
    // The first account opens the block under the main header, below the captions.
    bool first = true;
    for (result.First(); !result.Eof(); result.Next()) {
        const QList<QStringList> lines = KartonRowLines(result);
        // Later accounts are measured before printing, so that all three of their lines land on
        // one page.
        if (!first)
            KeepOnOnePage(report, lines);
        for (const QStringList &line : lines) {
            SetPdfLine(report, line);
            // The second argument is true only for the very first line printed.
            report.PrintRow(1, first);
            first = false;
        }
    }
    // Closes the list with a rule after the last row.
    report.DrawRule(100, 0);
}
