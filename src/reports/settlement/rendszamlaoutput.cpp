/*
 * Turns the three work tables into rows of nine cells and writes them as HTML, paged text or PDF.
 * VisitRendSzamla is the one walk: per partner its items and then its balance line, after all
 * partners the grand total and the VAT lines, each handed to a callback; the three writers differ
 * only in how they draw each kind of line. The file writers insert an empty column to make the ten
 * cells their layouts have, while the PDF row takes the nine as they are.
 */
#include "reports/settlement/rendszamlaoutput.h"

#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

namespace {

// Layouts 14 (HTML) and 15 (text) of the writers: ten columns.
constexpr int HtmlLayout = 14;
constexpr int TextLayout = 15;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// Nine cells per row; the name goes in the fourth and the balance in the seventh, the places of
// Megnevezés and Egyenleg.
constexpr int CellCount = 9;
constexpr int NameCell = 3;
constexpr int BalanceCell = 6;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

const QStringList FileCaptions = {
    QStringLiteral("Bizonylatszám"), QStringLiteral("Es.kelt"), QStringLiteral("Telj.dat."),
    QStringLiteral("Megnevezés"),    QStringLiteral("Érték"),   QStringLiteral("ÁFA %"),
    QStringLiteral("Egyenleg"),      QStringLiteral("K.nap"),   QStringLiteral("Kés.K.")};

QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

// An empty field gives an empty cell rather than a formatted zero date.
QString DateText(const TTable &table, const QString &field)
{
    const TField *date = table.FieldByName(field);
    return date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime());
}

// The ten cells of the writers' layouts: the eighth column (17 wide) stays empty and the days
// late and interest take the last two, so that the two never run together.
constexpr int EmptyFileColumn = 7;

QStringList FileCells(QStringList cells)
{
    cells.insert(EmptyFileColumn, QString());
    return cells;
}

} // namespace

QString RendSzamlaTitle(int partnerItem, int invoicesItem)
{
    static const QStringList partnerParts = {QStringLiteral("VEVŐK - "), QStringLiteral("SZÁLLÍTÓK - "),
                                             QStringLiteral("ELŐÍRÁS NÉLKÜLIEK - ")};
    static const QStringList invoiceParts = {QStringLiteral("RENDEZETT SZÁMLÁK"),
                                             QStringLiteral("RENDEZETLEN SZÁMLÁK"),
                                             QStringLiteral("RENDEZETT, RENDEZETLEN SZÁMLÁK")};
    // An index out of range gives an empty part; e.g. (1, 0) gives SZÁLLÍTÓK - RENDEZETT SZÁMLÁK.
    return partnerParts.value(partnerItem) + invoiceParts.value(invoicesItem);
}

QString RendSzamlaInterval(const TVevoSzallitoParam &params)
{
    // The unsettled list has only a state date, so a single date is shown instead of start - end.
    constexpr qint16 Unsettled = 2;
    if (params.Szamlak == Unsettled)
        return DateTimeUtil::DateToStr(params.DatumIg);
    return DateTimeUtil::DateToStr(params.DatumTol) + QStringLiteral(" - ") + DateTimeUtil::DateToStr(params.DatumIg);
}

TListingHead RendSzamlaFileHead(const QString &title, const QString &interval, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    // The interval first, then the list's title, on one line.
    head.Title = interval + QLatin1Char(' ') + title;
    head.Databases = QStringLiteral("Nfolyo.db");
    return head;
}

QStringList RendSzamlaItemCells(const TTable &items)
{
    // Same order as the captions of all three outputs; the amounts carry thousands separators.
    return {items.FieldByName(QStringLiteral("BSZ"))->AsString(),
            DateText(items, QStringLiteral("Eskelt")),
            DateText(items, QStringLiteral("TDat")),
            items.FieldByName(QStringLiteral("Megn"))->AsString(),
            AmountText(items.FieldByName(QStringLiteral("Ert"))->AsFloat()),
            AmountText(items.FieldByName(QStringLiteral("AfaSzaz"))->AsFloat()),
            AmountText(items.FieldByName(QStringLiteral("Egy"))->AsFloat()),
            items.FieldByName(QStringLiteral("Keses"))->AsString(),
            AmountText(items.FieldByName(QStringLiteral("Kamat"))->AsFloat())};
}

QStringList RendSzamlaTotalCells(const QString &text, double amount)
{
    // Nine empty cells with only the name and the amount filled, the shape of every partner, total
    // and VAT line.
    QStringList cells(CellCount);
    cells[NameCell] = text;
    cells[BalanceCell] = AmountText(amount);
    return cells;
}

QStringList RendSzamlaVatCells(const TTable &vat)
{
    // E.g. percent 27 gives 27.00 ÁFA kulcsú tartozás in the name cell and the owed amount in the
    // balance cell.
    return RendSzamlaTotalCells(AmountText(vat.FieldByName(QStringLiteral("AfaSzaz"))->AsFloat())
                                    + QStringLiteral(" ÁFA kulcsú tartozás"),
                                vat.FieldByName(QStringLiteral("Ert"))->AsFloat());
}

void VisitRendSzamla(const TRendSzamlaTables &tables, const TRendSzamlaVisitor &visitor)
{
    // Summed from the partner rows, so the grand total equals the sum of the balance lines
    // written.
    double total = 0;
    for (tables.Partners.First(); !tables.Partners.Eof(); tables.Partners.Next()) {
        const int code = tables.Partners.FieldByName(QStringLiteral("PID"))->AsInteger();
        // The item table is indexed on PID first, so the range holds just this partner's items, in
        // document number and insertion order.
        tables.Items.SetRange({code}, {code});
        for (tables.Items.First(); !tables.Items.Eof(); tables.Items.Next())
            visitor.Item(RendSzamlaItemCells(tables.Items));
        const double balance = tables.Partners.FieldByName(QStringLiteral("Egy"))->AsFloat();
        visitor.PartnerLine(
            RendSzamlaTotalCells(tables.Partners.FieldByName(QStringLiteral("PNev"))->AsString(), balance));
        total += balance;
        KozosWinTools->StepProgress(1);
    }
    // Lifted after the last partner so the item table is not left limited to that partner's rows.
    tables.Items.CancelRange();
    visitor.TotalLine(RendSzamlaTotalCells(QStringLiteral("Összesen"), total));
    for (tables.Vat.First(); !tables.Vat.Eof(); tables.Vat.Next())
        visitor.VatLine(RendSzamlaVatCells(tables.Vat));
}

void WriteRendSzamlaHtml(QIODevice &file, const TRendSzamlaTables &tables, const TListingHead &head)
{
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Rendezett, rendezetlen számlák"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlColumnHeaders(file, FileCells(FileCaptions), HtmlLayout);
    // Items become data rows; partner, total and VAT lines all become total rows.
    const auto row = [&](const QStringList &cells) {
        TNListak::WriteHtmlDataRow(file, FileCells(cells), HtmlLayout, true);
    };
    const auto total = [&](const QStringList &cells) {
        TNListak::WriteHtmlTotalRow(file, FileCells(cells), HtmlLayout);
    };
    VisitRendSzamla(tables, {.Item = row, .PartnerLine = total, .TotalLine = total, .VatLine = total});
    TNListak::WriteHtmlEnd(file);
}

void WriteRendSzamlaText(const TNListak &lists, QIODevice &file, const TRendSzamlaTables &tables,
                         const TListingHead &head)
{
    // The closure draws the caption block that TextBlockLines counts after the page header: a
    // rule, the captions and a rule.
    TTextPager pager(lists, file, TextLayout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextColumnHeaders(file, FileCells(FileCaptions), TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
    });
    pager.Start();
    const auto row = [&](const QStringList &cells) { pager.WriteDataRow(FileCells(cells)); };
    // Partner and grand total lines sit between double rules, written through the pager so it
    // counts them on the page.
    const auto block = [&](const QStringList &cells) {
        const auto doubleRule = [&] { lists.WriteTextDoubleRuleLine(file, TextLayout); };
        pager.WriteLine(doubleRule);
        pager.WriteDataRow(FileCells(cells));
        pager.WriteLine(doubleRule);
    };
    // VAT lines go out as plain rows under the total's closing rule.
    VisitRendSzamla(tables, {.Item = row, .PartnerLine = block, .TotalLine = block, .VatLine = row});
    lists.WriteTextEnd(file, TextLayout);
}

namespace {

// Row definition 1: nine columns over the full width, the fifth to ninth right-aligned; bold
// captions with a rule under them.
void DefineRendSzamlaPdfRow(TPdfRowDef &row)
{
    static const QStringList captions = {
        QStringLiteral("Bizonylatszám"), QStringLiteral("Es.kelt"),   QStringLiteral("Telj.dat."),
        QStringLiteral("Megnevezés"),    QStringLiteral("Érték."),    QStringLiteral("ÁFA %"),
        QStringLiteral("Egyenleg."),     QStringLiteral("K.nap"),     QStringLiteral("Kés.k.")};
    // Percent widths summing to 100, the full page width.
    static const double widths[CellCount] = {13, 10, 10, 24, 9, 9, 9, 6, 10};
    row.ColCount = CellCount;
    // The row definition's slots are 1-based.
    for (int column = 1; column <= CellCount; ++column) {
        row.WidthPct[column] = widths[column - 1];
        row.Texts[column] = captions[column - 1];
        row.Align[column] = column >= 5 ? AlignRight : 0;
    }
    row.HeaderSize = 8;
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.RuleUnder = true;
}

} // namespace

void WriteRendSzamlaPdf(TPDFReport &report, const TRendSzamlaTables &tables, const QString &interval)
{
    report.Header.Cim = QStringLiteral("Rendezett, rendezetlen számlák");
    report.Header.Alap = QStringLiteral("Nfolyo.db");
    report.Header.AddCondition(interval);
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[1];
    DefineRendSzamlaPdfRow(row);
    bool first = true;
    const auto print = [&](const QStringList &cells) {
        for (int column = 1; column <= CellCount; ++column)
            row.Texts[20 + column] = cells.value(column - 1);
        // True is passed only for the first row printed.
        report.PrintRow(1, first);
        first = false;
    };
    const auto line = [&](const QStringList &cells) {
        report.DrawRule(100, 0);
        report.MoveDown(1);
        // The name and balance cells are made bold for this line and set back after it, so the
        // item rows that follow print regular.
        row.HeaderStyleOv[NameCell + 1] = BoldStyle;
        row.HeaderStyleOv[BalanceCell + 1] = BoldStyle;
        print(cells);
        row.HeaderStyleOv[NameCell + 1] = RegularStyle;
        row.HeaderStyleOv[BalanceCell + 1] = RegularStyle;
        report.MoveDown(1);
        report.DrawRule(100, 0);
    };
    VisitRendSzamla(tables, {.Item = print, .PartnerLine = line, .TotalLine = line, .VatLine = line});
}
