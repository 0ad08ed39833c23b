/*
 * Writes the filled VAT register tables, and the unsettled supplier items when both of their
 * tables are given, as HTML, as paged text or into a PDF report. WalkAfaAnal and WalkAfaFoly hold
 * the reading order: each first loads the few groups or partners into memory and then streams the
 * detail rows once. Each group's footer or partner line is emitted as soon as the stream moves
 * past it, so both tables must stand in the same order. The three writers only supply visitors
 * that turn those calls into rows of their format, and the progress bar advances once per group
 * and once per partner.
 */
#include "reports/afaanal/afaanaloutput.h"

#include "reports/afaanal/afaanaldata.h"
#include "reports/frame/textpager.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <limits>
#include <span>
#include <tuple>
#include <vector>

namespace {

// Layouts of the HTML writer: the register (16) and the unsettled items (14); of the text
// writer: 17 and 15.
constexpr int HtmlLayout = 16;
constexpr int HtmlFolyoLayout = 14;
constexpr int TextLayout = 17;
constexpr int TextFolyoLayout = 15;
// The page header (15 lines), a rule, the captions and a rule.
constexpr int TextBlockLines = 18;
// The line widths match the captions: 8 cells for the register and 10 for the unsettled items.
constexpr int CellCount = 8;
constexpr int FolyoCellCount = 10;
// The cells of a footer line: caption, base, percent, VAT, gross.
constexpr int CaptionCell = 3;
constexpr int BaseCell = 4;
constexpr int PercentCell = 5;
constexpr int VatCell = 6;
constexpr int GrossCell = 7;
// The cells of a partner line: name and balance.
constexpr int PartnerNameCell = 3;
constexpr int BalanceCell = 7;
constexpr qint16 BoldStyle = 2;
constexpr qint16 RegularStyle = 0;
constexpr qint16 AlignRight = 2;

// The first caption is blank because the first cell of each item is its Jel mark.
const QStringList &Captions()
{
    static const QStringList captions = {"    ",     "Telj.dat.", "Bizonylatszám", "Megnevezés",
                                         "ÁFA alap", "ÁFA %",     "ÁFA",           "Bruttó érték"};
    return captions;
}

// The tenth caption is empty, and each item fills its tenth cell with an empty string.
const QStringList &FolyoCaptions()
{
    static const QStringList captions = {"Bizonylatszám", "Es.kelt", "Telj.dat.", "Megnevezés", "Érték",
                                         "ÁFA %",         "ÁFA",     "Egyenleg",  "K.nap",      QString()};
    return captions;
}

// Every amount and percent of all three formats goes through this one pattern, so the columns line
// up alike.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

double Value(const TTable &table, const char *field)
{
    return table.FieldByName(QLatin1String(field))->AsFloat();
}

// The values of the named fields of every row a table's cursor walks, in its index order, one
// row at a time (a walk over thousands of items reads them in one statement).
void VisitRows(TTable &table, std::initializer_list<const char *> fields,
               const std::function<void(std::span<QVariant> values)> &visit)
{
    // Count at the int maximum lets one request cover every row of the table.
    TTable::TPageRequest all;
    all.Count = std::numeric_limits<int>::max();
    for (const char *field : fields)
        all.Fields.push_back(table.FieldDefs().IndexOf(QLatin1String(field)));
    // The row number the visit passes is not needed; only the values in the requested field order
    // are handed on.
    table.VisitPage(all, [&](qint64, std::span<QVariant> values) { visit(values); });
}

QString DateValue(const QVariant &value)
{
    // A null date gives an empty cell instead of converting a zero.
    return value.isNull() ? QString() : DateTimeUtil::DateToStr(value.toDouble());
}

// A group of the summary table as its rows are read.
struct TGroupRow
{
    double ASzaz = 0;
    int AFAKEY = 0;
    QString AOszl;
    QString Nev;
    // Base, VAT and gross in this order: K from the books, F from the current account.
    double K[3] = {0, 0, 0};
    double F[3] = {0, 0, 0};
};

// A footer or total line: its caption and amounts in their cells; percent may be empty.
QStringList AmountLine(const QString &caption, double base, const QString &percent, double vat, double gross)
{
    // Cells 0 to 2 stay empty, so the caption falls under "Megnevezés" and the amounts under their
    // own headings.
    QStringList cells(CellCount);
    cells[CaptionCell] = caption;
    cells[BaseCell] = AmountText(base);
    cells[PercentCell] = percent;
    cells[VatCell] = AmountText(vat);
    cells[GrossCell] = AmountText(gross);
    return cells;
}

QStringList PartnerLine(const QString &name, double balance)
{
    // The name stands under "Megnevezés" and the balance under "Egyenleg"; the other cells stay
    // empty.
    QStringList cells(FolyoCellCount);
    cells[PartnerNameCell] = name;
    cells[BalanceCell] = AmountText(balance);
    return cells;
}

// Whether an item of the detail table, read in the order of the grouping's index, belongs to
// the group: per key its percent and key, per column its column (case ignored, as the index).
bool InGroup(const TGroupRow &group, double percent, int key, const QString &column, int rendezes)
{
    // Any value other than per column is treated as per key.
    if (rendezes == AfaAnalOrder::PerColumn)
        return group.AOszl.compare(column, Qt::CaseInsensitive) == 0;
    // The percent is compared exactly; both values are read as floats from the same stored field.
    return group.ASzaz == percent && group.AFAKEY == key;
}

bool HasFolyo(const TAfaAnalTables &tables)
{
    // The unsettled part is written only when both tables are given.
    return tables.FolyoPartners && tables.FolyoItems;
}

} // namespace

QString AfaAnalInterval(const TAFAAnalParam &params)
{
    // Ev 2023 with DatumTol "0101" and DatumIg "0331" gives "2023. 0101-0331".
    return QStringLiteral("%1. %2-%3").arg(params.Ev).arg(params.DatumTol, params.DatumIg);
}

QString AfaAnalDatabases(int year)
{
    // The year is padded to four digits: 2023 gives "Nfolyo.db; N2023ana.db; ".
    return QStringLiteral("Nfolyo.db; N%1ana.db; ").arg(year, 4, 10, QLatin1Char('0'));
}

QString AfaFolyDatabases()
{
    return QStringLiteral("Nfolyo.db");
}

QString AfaAnalGroupTotalCaption(int rendezes)
{
    return rendezes == AfaAnalOrder::PerColumn ? QStringLiteral("ÁFA oszlop összesen:")
                                               : QStringLiteral("ÁFA alap összesen:");
}

// The groups are few and read first; the items then follow in one read of the detail table in
// the same order, each group's items ahead of its footer.
void WalkAfaAnal(const TAfaAnalTables &tables, const TAFAAnalParam &params, const TAfaAnalVisitor &visitor)
{
    // The summary rows are read in the table's current index order, which must match the order the
    // detail rows come in.
    std::vector<TGroupRow> groups;
    TTable &result = tables.Result;
    for (result.First(); !result.Eof(); result.Next()) {
        TGroupRow group;
        group.ASzaz = Value(result, "ASzaz");
        group.AFAKEY = result.FieldByName(QStringLiteral("AFAKEY"))->AsInteger();
        group.AOszl = result.FieldByName(QStringLiteral("AOszl"))->AsString();
        group.Nev = result.FieldByName(QStringLiteral("Nev"))->AsString();
        const char *books[3] = {"K_Alap", "K_AFA", "K_Brutto"};
        const char *current[3] = {"F_Alap", "F_AFA", "F_Brutto"};
        for (int i = 0; i < 3; ++i) {
            group.K[i] = Value(result, books[i]);
            group.F[i] = Value(result, current[i]);
        }
        groups.push_back(group);
    }
    double bookTotals[3] = {0, 0, 0};
    double currentTotals[3] = {0, 0, 0};
    // The first group whose footer has not been emitted yet; footers go out in the same order as
    // the groups.
    size_t next = 0;
    const auto footer = [&](const TGroupRow &group) {
        const double *k = group.K;
        const double *f = group.F;
        for (int i = 0; i < 3; ++i) {
            bookTotals[i] += k[i];
            currentTotals[i] += f[i];
        }
        // In a detailed listing every item already shows its percent, so the footer leaves it
        // empty; in a summary the footer is the only line that carries it.
        const QString percent = tables.Detailed ? QString() : AmountText(group.ASzaz);
        visitor.GroupFooter({
            AmountLine(QStringLiteral("Könyvelésből: ") + group.Nev, k[0], percent, k[1], k[2]),
            AmountLine(QStringLiteral("Folyószámlából:"), f[0], percent, f[1], f[2]),
            AmountLine(AfaAnalGroupTotalCaption(params.Rendezes), k[0] + f[0], percent, k[1] + f[1], k[2] + f[2]),
        });
        // Each group advances the progress by one, whether or not it has items.
        KozosWinTools->StepProgress(1);
    };
    if (tables.Detailed) {
        VisitRows(tables.Detail, {"Jel", "TDat", "BSZ", "Megn", "Alap", "ASzaz", "AFAert", "Brutto", "AFAKEY", "AOszl"},
                  [&](std::span<QVariant> values) {
                      // The indexes follow the field list above: 5 is ASzaz, 8 AFAKEY and 9 AOszl.
                      const double percent = values[5].toDouble();
                      const int key = values[8].toInt();
                      const QString column = values[9].toString();
                      // Groups ahead of the item's own group are closed first. For example, with
                      // groups 27%/key 1 and 5%/key 2, the first 5% item emits the 27% footer and
                      // then prints. An item that matches no remaining group flushes every
                      // remaining footer ahead of itself.
                      while (next < groups.size() && !InGroup(groups[next], percent, key, column, params.Rendezes))
                          footer(groups[next++]);
                      // Eight cells in the caption order: Jel, date, document number, description,
                      // base, percent, VAT and gross.
                      visitor.Item({values[0].toString(), DateValue(values[1]), values[2].toString(),
                                    values[3].toString(), AmountText(values[4].toDouble()), AmountText(percent),
                                    AmountText(values[6].toDouble()), AmountText(values[7].toDouble())});
                  });
    }
    // Footers of trailing groups, and of every group when the listing is not detailed, come after
    // the stream ends.
    while (next < groups.size())
        footer(groups[next++]);
    // The grand totals are the sums of the amounts of every footer emitted.
    visitor.GrandTotals({
        AmountLine(QStringLiteral("Könyvelésből össz.:"), bookTotals[0], QString(), bookTotals[1], bookTotals[2]),
        AmountLine(QStringLiteral("Folyószámlából össz:"), currentTotals[0], QString(), currentTotals[1],
                   currentTotals[2]),
        AmountLine(QStringLiteral("Összesen:"), bookTotals[0] + currentTotals[0], QString(),
                   bookTotals[1] + currentTotals[1], bookTotals[2] + currentTotals[2]),
    });
}

// The partners are read first; their items then follow in one read of the item table, which
// stands in the same order.
void WalkAfaFoly(const TAfaAnalTables &tables, const TAfaFolyVisitor &visitor)
{
    // PID, name and balance (Egy) of each partner, in the partner table's order.
    std::vector<std::tuple<int, QString, double>> partners;
    TTable &partnerTable = *tables.FolyoPartners;
    for (partnerTable.First(); !partnerTable.Eof(); partnerTable.Next()) {
        partners.emplace_back(partnerTable.FieldByName(QStringLiteral("PID"))->AsInteger(),
                              partnerTable.FieldByName(QStringLiteral("PNev"))->AsString(), Value(partnerTable, "Egy"));
    }
    double total = 0;
    size_t next = 0;
    const auto partnerLine = [&](const std::tuple<int, QString, double> &partner) {
        total += std::get<2>(partner);
        visitor.Partner(std::get<1>(partner), std::get<2>(partner));
        KozosWinTools->StepProgress(1);
    };
    if (tables.Detailed) {
        VisitRows(*tables.FolyoItems,
                  {"PID", "BSZ", "Eskelt", "TDat", "Megn", "Ert", "AfaSzaz", "AfaErtek", "Egy", "Keses"},
                  [&](std::span<QVariant> values) {
                      const int partner = values[0].toInt();
                      // A partner's line follows its items: it goes out once an item of a later
                      // PID arrives, and a partner without items is emitted on the way.
                      while (next < partners.size() && std::get<0>(partners[next]) != partner)
                          partnerLine(partners[next++]);
                      // The late days (Keses) stay empty when null, and the tenth cell is always
                      // empty.
                      visitor.Item({values[1].toString(), DateValue(values[2]), DateValue(values[3]),
                                    values[4].toString(), AmountText(values[5].toDouble()),
                                    AmountText(values[6].toDouble()), AmountText(values[7].toDouble()),
                                    AmountText(values[8].toDouble()),
                                    values[9].isNull() ? QString() : QString::number(values[9].toInt()), QString()});
                  });
    }
    while (next < partners.size())
        partnerLine(partners[next++]);
    // The total is the sum of the balances of every partner line.
    visitor.Total(total);
}

TListingHead AfaAnalFileHead(const TAFAAnalParam &params, const QString &taxNumber)
{
    // The company data comes from the tax number, and the title and database list are then put
    // over it.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = AfaAnalInterval(params) + QStringLiteral(" ÁFA NYILVÁNTARTÁS");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = AfaAnalDatabases(params.Ev);
    return head;
}

TListingHead AfaFolyFileHead(const TAFAAnalParam &params, const QString &taxNumber)
{
    // It is built on the register's head so that the company data and main title stay the same;
    // only the title and the database list change.
    TListingHead head = AfaAnalFileHead(params, taxNumber);
    head.Title = AfaAnalInterval(params) + QStringLiteral(" NEM RENDEZETT SZÁLÍTÓI TÉTELEK");
    head.Databases = AfaFolyDatabases();
    return head;
}

void WriteAfaAnalHtml(QIODevice &file, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                      const QString &taxNumber)
{
    const auto pageHeader = [&](const TListingHead &head) {
        TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                      head.MainTitle, head.Databases);
    };
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Áfa nyilvántartás"));
    TNListak::WriteHtmlBodyStart(file);
    pageHeader(AfaAnalFileHead(params, taxNumber));
    // The captions come once at the top; the HTML is not split into pages.
    TNListak::WriteHtmlColumnHeaders(file, Captions(), HtmlLayout);
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlLayout, true); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            for (const QStringList &line : lines) {
                // Detailed footers are set off as total rows beneath their items; summary footers
                // are plain rows, with a blank row after each group.
                if (tables.Detailed)
                    TNListak::WriteHtmlTotalRow(file, line, HtmlLayout);
                else
                    TNListak::WriteHtmlDataRow(file, line, HtmlLayout, true);
            }
            if (!tables.Detailed)
                TNListak::WriteHtmlBlankRow(file, HtmlLayout);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) {
            // Two blank rows set the grand totals apart from the last group.
            TNListak::WriteHtmlBlankRow(file, HtmlLayout);
            TNListak::WriteHtmlBlankRow(file, HtmlLayout);
            for (const QStringList &line : lines)
                TNListak::WriteHtmlTotalRow(file, line, HtmlLayout);
        },
    });
    if (HasFolyo(tables)) {
        // The unsettled items get their own page header and captions on the same document.
        pageHeader(AfaFolyFileHead(params, taxNumber));
        TNListak::WriteHtmlColumnHeaders(file, FolyoCaptions(), HtmlFolyoLayout);
        WalkAfaFoly(tables, {
            .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlFolyoLayout, true); },
            .Partner = [&](const QString &name, double balance) {
                TNListak::WriteHtmlTotalRow(file, PartnerLine(name, balance), HtmlFolyoLayout);
            },
            .Total = [&](double total) {
                TNListak::WriteHtmlBlankRow(file, HtmlFolyoLayout);
                TNListak::WriteHtmlBlankRow(file, HtmlFolyoLayout);
                TNListak::WriteHtmlTotalRow(file, PartnerLine(QStringLiteral("Összesen"), total), HtmlFolyoLayout);
            },
        });
    }
    TNListak::WriteHtmlEnd(file);
}

// Every line is counted, each after its own page check. The unsettled items go on under the
// register on its last page when their head and a line fit there, numbered from 1.
void WriteAfaAnalText(const TNListak &lists, QIODevice &file, const TAfaAnalTables &tables,
                      const TAFAAnalParam &params, const QString &taxNumber)
{
    TTextPager pager(lists, file, TextLayout, AfaAnalFileHead(params, taxNumber), TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextColumnHeaders(file, Captions(), TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
    });
    // Rules go through WriteLine so that the pager counts them and checks the page before each
    // one.
    const auto doubleRule = [&](TTextPager &on, int layout) {
        on.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); });
    };
    // The printer control is switched on before the first line and switched off at each exit.
    lists.WritePrinterControl(file, true);
    pager.Start();
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { pager.WriteDataRow(cells); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            // In a detailed listing a double rule also separates the footer from the group's
            // items; a double rule always follows it.
            if (tables.Detailed)
                doubleRule(pager, TextLayout);
            for (const QStringList &line : lines)
                pager.WriteDataRow(line);
            doubleRule(pager, TextLayout);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) {
            for (const QStringList &line : lines)
                pager.WriteDataRow(line);
        },
    });
    if (!HasFolyo(tables)) {
        lists.WriteTextEnd(file, TextLayout);
        lists.WritePrinterControl(file, false);
        return;
    }
    TTextPager folyo(lists, file, TextFolyoLayout, AfaFolyFileHead(params, taxNumber), TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, TextFolyoLayout);
        lists.WriteTextColumnHeaders(file, FolyoCaptions(), TextFolyoLayout);
        lists.WriteTextRuleLine(file, TextFolyoLayout);
    });
    // The second pager is given the register's line count and layout, to decide where the
    // unsettled part begins.
    folyo.StartAfter(pager.LineCount(), TextLayout);
    WalkAfaFoly(tables, {
        .Item = [&](const QStringList &cells) { folyo.WriteDataRow(cells); },
        .Partner = [&](const QString &name, double balance) {
            // In detailed mode each partner line is framed by double rules to set it off from the
            // items around it.
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
            folyo.WriteDataRow(PartnerLine(name, balance));
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
        },
        .Total = [&](double total) {
            // In detailed mode the last partner line already has a rule under it, so the total
            // only gets one below. A summary gets its rule above the total instead.
            if (!tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
            folyo.WriteDataRow(PartnerLine(QStringLiteral("Összesen"), total));
            if (tables.Detailed)
                doubleRule(folyo, TextFolyoLayout);
        },
    });
    lists.WriteTextEnd(file, TextFolyoLayout);
    lists.WritePrinterControl(file, false);
}

namespace {

// A row definition of the full width: captions bold with a rule under them, data regular,
// all 8 point, the columns from firstRight on right-aligned. (The Data* fields set the
// captions' font, the Header* fields the cells'.)
void DefinePdfRow(TPdfRowDef &row, const QStringList &captions, const QList<double> &widths, int firstRight,
                  int lastRight)
{
    // Resetting clears what the previous definition left, such as the register's cells when the
    // unsettled items' row is defined.
    row = TPdfRowDef();
    row.ColCount = qint16(captions.size());
    for (int column = 1; column <= captions.size(); ++column) {
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = widths[column - 1];
        // Columns are counted from 1. The register's 5 to 8 right-aligns base through gross; the
        // unsettled items' 5 to 9 right-aligns value through late days, leaving the tenth column
        // at the left.
        row.Align[column] = column >= firstRight && column <= lastRight ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.HeaderStyle = RegularStyle;
    row.RuleUnder = true;
}

void PrintPdfLine(TPDFReport &report, const QStringList &cells, bool &first, qint16 style = RegularStyle)
{
    TPdfRowDef &row = report.RowDefs[1];
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
    // The style is set only for this line and reset after it, so a bold line does not leave the
    // lines after it bold.
    row.HeaderStyle = style;
    report.PrintRow(1, first);
    row.HeaderStyle = RegularStyle;
    // first is true only for the first line printed since the section began; the unsettled section
    // sets it again.
    first = false;
}

// Lines in bold between two full-width rules.
void PrintPdfBoldBlock(TPDFReport &report, const QList<QStringList> &lines, bool &first)
{
    // A line of space between each rule and the lines keeps them apart.
    report.DrawRule(100, 0);
    report.MoveDown(1);
    for (const QStringList &line : lines)
        PrintPdfLine(report, line, first, BoldStyle);
    report.MoveDown(1);
    report.DrawRule(100, 0);
}

} // namespace

void WriteAfaAnalPdf(TPDFReport &report, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                     const TAfaAnalPdfTexts &texts)
{
    report.Header.Cim = QStringLiteral("ÁFA analitika");
    report.Header.Alap = AfaAnalDatabases(params.Ev);
    report.Header.AddCondition(QStringLiteral("Intervallum: ") + AfaAnalInterval(params));
    report.Header.AddCondition(QStringLiteral("ÁFA oszlopok: ") + texts.Columns);
    // The deferral days apply only to customers, so only their header states them.
    if (params.PartnerFajta == AfaAnalPartners::Customers)
        report.Header.AddCondition(QStringLiteral("Halasztás napjainak száma: ") + QString::number(params.Halasztas));
    report.PrintMainHeader();
    // The widths add up to 100, as do those of the unsettled items' row.
    DefinePdfRow(report.RowDefs[1], Captions(), {5, 10, 15, 30, 10, 10, 10, 10}, 5, 8);
    bool first = true;
    WalkAfaAnal(tables, params, {
        .Item = [&](const QStringList &cells) { PrintPdfLine(report, cells, first); },
        .GroupFooter = [&](const QList<QStringList> &lines) {
            // A detailed footer stands in bold between rules. A summary footer is printed plain,
            // then two lines of space and a rule close the group.
            if (tables.Detailed) {
                PrintPdfBoldBlock(report, lines, first);
                return;
            }
            for (const QStringList &line : lines)
                PrintPdfLine(report, line, first);
            report.MoveDown(2);
            report.DrawRule(100, 0);
        },
        .GrandTotals = [&](const QList<QStringList> &lines) { PrintPdfBoldBlock(report, lines, first); },
    });
    if (!HasFolyo(tables))
        return;
    // The unsettled items start on a new page, with their own title, conditions and database list.
    report.AddPage();
    report.Header.Cim = QStringLiteral("Nem rendezett szállítói tételek");
    report.Header.AddCondition(QStringLiteral("Szállítói analitika kezdete: ") + texts.SupplierStart);
    report.Header.AddCondition(QStringLiteral("ÁFA zárás dátuma: ") + texts.ClosingDate);
    report.Header.Alap = AfaFolyDatabases();
    report.PrintMainHeader();
    DefinePdfRow(report.RowDefs[1], FolyoCaptions(), {10, 10, 10, 20, 10, 10, 10, 10, 5, 5}, 5, 9);
    // first is set again so that the new section's first line is handled as the first one.
    first = true;
    WalkAfaFoly(tables, {
        .Item = [&](const QStringList &cells) { PrintPdfLine(report, cells, first); },
        .Partner = [&](const QString &name, double balance) {
            PrintPdfBoldBlock(report, {PartnerLine(name, balance)}, first);
        },
        .Total = [&](double total) {
            PrintPdfBoldBlock(report, {PartnerLine(QStringLiteral("Összesen"), total)}, first);
        },
    });
}
