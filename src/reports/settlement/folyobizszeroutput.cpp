/*
 * Writes the result table out on the HTML, text and PDF routes. Each route walks the table from
 * its first row and turns the current row into eight cells through FolyoBizSzerRowCells. It adds
 * the row's Kamat to a running total and ends with a total line that holds only a caption under
 * the name column and the sum under the interest column. HTML and text share one set of captions
 * and the head from FolyoBizSzerFileHead; the PDF route defines row 1 of the report once and
 * rewrites its data cells for each row. The total sums Kamat of every row, whether or not that
 * row's interest cell is shown.
 */
#include "reports/settlement/folyobizszeroutput.h"

#include "reports/frame/textpager.h"

#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layouts 7 (HTML) and 11 (text) of the writers: eight columns.
constexpr int HtmlLayout = 7;
constexpr int TextLayout = 11;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// Sizes the total line's cell list and the PDF width table, so it must match the number of cells
// FolyoBizSzerRowCells returns.
constexpr int ColumnCount = 8;
// Zero-based cell positions of Megn and Kamat; the PDF route adds one to them, since its row
// arrays count columns from 1.
constexpr int NameCell = 3;
constexpr int InterestCell = 7;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;

// In the order of the cells FolyoBizSzerRowCells returns, so caption i stands over cell i.
const QStringList FileCaptions = {
    QStringLiteral("BIZ.SZÁM"), QStringLiteral("ES.KELT"),   QStringLiteral("TELJ.DAT"),
    QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ÉRTÉK"),   QStringLiteral("EGYENLEG"),
    QStringLiteral("K.NAP"),    QStringLiteral("K.KAMAT")};

// Only Ert and Egy use this format with the ','; Kamat and the interest total go through
// InterestText.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

QString InterestText(double value)
{
    return FormatFloat(QStringLiteral("#0.00"), value);
}

double Interest(const TTable &result)
{
    return result.FieldByName(QStringLiteral("Kamat"))->AsFloat();
}

// All eight cells start as empty strings, and only the name and interest cells are filled: a total
// of 12.5 is formatted into cells[7], while cells[3] carries the caption.
QStringList TotalCells(double total)
{
    QStringList cells(ColumnCount);
    cells[NameCell] = QStringLiteral("ÖSSZESEN");
    cells[InterestCell] = InterestText(total);
    return cells;
}

} // namespace

// The leading space lets FolyoBizSzerTitle put the text straight after the year's dot; e.g. false,
// true gives " SZÁLLÍTÓK - RENDEZETT SZÁMLÁK".
QString FolyoBizSzerKindText(bool vevo, bool rendezett)
{
    return (vevo ? QStringLiteral(" VEVŐK -") : QStringLiteral(" SZÁLLÍTÓK -"))
        + (rendezett ? QStringLiteral(" RENDEZETT SZÁMLÁK") : QStringLiteral(" RENDEZETLEN SZÁMLÁK"));
}

// The year is padded to four digits with zeros; 2006, true, false gives "2006. VEVŐK - RENDEZETLEN
// SZÁMLÁK".
QString FolyoBizSzerTitle(int year, bool vevo, bool rendezett)
{
    return QStringLiteral("%1.").arg(year, 4, 10, QLatin1Char('0')) + FolyoBizSzerKindText(vevo, rendezett);
}

// Starts from the company head built for the tax number and overrides only its titles and its
// database name.
TListingHead FolyoBizSzerFileHead(const QString &title, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = title;
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = QStringLiteral("Nfolyo.db");
    return head;
}

// An empty date gives an empty cell instead of a formatted value.
QString FolyoBizSzerDateText(const TTable &result, const QString &field)
{
    const TField *date = result.FieldByName(field);
    return date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime());
}

// Without emptyWithout, or when Keses holds a value, Kamat is formatted as it stands.
QString FolyoBizSzerInterestText(const TTable &result, bool emptyWithout)
{
    if (emptyWithout && result.FieldByName(QStringLiteral("Keses"))->IsNull())
        return QString();
    return InterestText(Interest(result));
}

QStringList FolyoBizSzerRowCells(const TTable &result, bool emptyInterest)
{
    return {result.FieldByName(QStringLiteral("BSZ"))->AsString(),
            FolyoBizSzerDateText(result, QStringLiteral("Eskelt")),
            FolyoBizSzerDateText(result, QStringLiteral("TDat")),
            result.FieldByName(QStringLiteral("Megn"))->AsString(),
            AmountText(result.FieldByName(QStringLiteral("Ert"))->AsFloat()),
            AmountText(result.FieldByName(QStringLiteral("Egy"))->AsFloat()),
            result.FieldByName(QStringLiteral("Keses"))->AsString(),
            FolyoBizSzerInterestText(result, emptyInterest)};
}

// The file routes pass false to FolyoBizSzerRowCells, so every row shows a formatted interest,
// even one without days late.
void WriteFolyoBizSzerHtml(QIODevice &file, TTable &result, const TListingHead &head)
{
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Rendezett, rendezetlen számlák"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, FileCaptions, HtmlLayout);
    double total = 0;
    // Starts at First whatever the cursor's position, and leaves the table at its end.
    for (result.First(); !result.Eof(); result.Next()) {
        TNListak::WriteHtmlDataRow(file, FolyoBizSzerRowCells(result, false), HtmlLayout, true);
        total += Interest(result);
    }
    TNListak::WriteHtmlTotalRow(file, TotalCells(total), HtmlLayout);
    TNListak::WriteHtmlEnd(file);
}

void WriteFolyoBizSzerText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head)
{
    // The lambda writes the rule, the captions and the rule that follow the page header;
    // TextBlockLines gives the pager the height of the whole block.
    TTextPager pager(lists, file, TextLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextColumnHeaders(file, FileCaptions, TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
    });
    // Start has to come before the first row. Rows and rules go through the pager; only the list
    // end is written to the file directly.
    pager.Start();
    double total = 0;
    for (result.First(); !result.Eof(); result.Next()) {
        pager.WriteDataRow(FolyoBizSzerRowCells(result, false));
        total += Interest(result);
    }
    // The total line is framed by double rules that are written through the pager, like the rows.
    const auto doubleRule = [&] { lists.WriteTextDoubleRuleLine(file, TextLayout); };
    pager.WriteLine(doubleRule);
    pager.WriteDataRow(TotalCells(total));
    pager.WriteLine(doubleRule);
    lists.WriteTextEnd(file, TextLayout);
}

namespace {

// Row definition 1: eight columns on 97 % of the width, the last four right-aligned; bold
// captions with a rule under them.
void DefineFolyoBizSzerPdfRow(TPdfRowDef &row)
{
    static const QStringList captions = {
        QStringLiteral("Bizonylatszám"), QStringLiteral("Es.kelt"), QStringLiteral("Telj.dat."),
        QStringLiteral("Megnevezés"),    QStringLiteral("Érték."),  QStringLiteral("Egyenleg."),
        QStringLiteral("K.nap"),         QStringLiteral("Kés.k.")};
    // The widths add up to 97, the share of the page the row uses.
    static const double widths[ColumnCount] = {13, 10, 10, 30, 9, 9, 6, 10};
    row.ColCount = ColumnCount;
    for (int column = 1; column <= ColumnCount; ++column) {
        row.WidthPct[column] = widths[column - 1];
        row.Texts[column] = captions[column - 1];
        row.Align[column] = column > 4 ? AlignRight : 0;
    }
    row.HeaderSize = 8;
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.RuleUnder = true;
}

// Data cells sit at Texts[21] to Texts[28], beside the captions at 1 to 8; a missing cell gives an
// empty string through value().
void SetPdfCells(TPdfRowDef &row, const QStringList &cells)
{
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
}

} // namespace

void WriteFolyoBizSzerPdf(TPDFReport &report, TTable &result, const QString &kindText)
{
    report.Header.Cim = QStringLiteral("Rendezett, rendezetlen számlák");
    report.Header.Alap = QStringLiteral("Nfolyo.db");
    report.Header.AddCondition(kindText);
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[1];
    DefineFolyoBizSzerPdfRow(row);
    double total = 0;
    bool first = true;
    // first is true only for the first PrintRow; on an empty result it is still true when the
    // total row prints.
    for (result.First(); !result.Eof(); result.Next()) {
        SetPdfCells(row, FolyoBizSzerRowCells(result, true));
        report.PrintRow(1, first);
        first = false;
        total += Interest(result);
    }
    report.DrawRule(100, 0);
    report.MoveDown(1);
    // Set only after the data rows have printed, so the bold of columns 4 and 8 (name and
    // interest) first takes effect on the total row.
    row.HeaderStyleOv[NameCell + 1] = BoldStyle;
    row.HeaderStyleOv[InterestCell + 1] = BoldStyle;
    SetPdfCells(row, TotalCells(total));
    report.PrintRow(1, first);
    report.MoveDown(1);
    report.DrawRule(100, 0);
}
