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
    ForEachResultLine(result, [&](const QStringList &line) { pager.WriteDataRow(line); });
    lists.WriteTextEnd(file, ListLayout);
}

namespace {

// Row definition 1: the name on 30 % of the width, five right-aligned amounts of 14 %. Its
// captions stay empty; the caption block is printed as its data rows. (The Header* fields
// set the data texts' font.)
void DefineKartonPdfRow(TPdfRowDef &row)
{
    row.ColCount = 1 + AmountsPerLine;
    row.WidthPct[1] = 30;
    for (int column = 2; column <= row.ColCount; ++column) {
        row.WidthPct[column] = 14;
        row.Align[column] = AlignRight;
    }
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

void PrintPdfLine(TPDFReport &report, const QStringList &cells, bool withCaptions)
{
    TPdfRowDef &row = report.RowDefs[1];
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
    report.PrintRow(1, withCaptions);
}

} // namespace

void WriteKartonPdf(TPDFReport &report, TTable &result, int year)
{
    report.Header.Cim = QStringLiteral("Karton");
    report.Header.Alap = KartonDatabases(year);
    report.Header.AddCondition(QStringLiteral("%1.  00 - 14.").arg(year, 4, 10, QLatin1Char('0')));
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[1];
    DefineKartonPdfRow(row);
    row.HeaderStyle = BoldStyle;
    bool first = true;
    for (const QStringList &captions : KartonCaptionLines(TKartonRoute::File)) {
        PrintPdfLine(report, captions, first);
        first = false;
    }
    report.DrawRule(100, 0);
    row.HeaderStyle = RegularStyle;
    for (result.First(); !result.Eof(); result.Next()) {
        for (const QStringList &line : KartonRowLines(result))
            PrintPdfLine(report, line, false);
    }
    report.DrawRule(100, 0);
}
