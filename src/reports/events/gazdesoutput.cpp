/*
 * Writes the economic-events listing as HTML, text or PDF from two tables: a result table with one
 * row per group carrying that group's totals, and a detail table of items. WalkGazdEs drives every
 * route. It steps through the result rows and, for each one, takes the detail items with the same
 * ID, which TItemPages reads in pages of 2000. It hands each item, then the group's totals, to the
 * route's visitor. TGazdEsItemCells turns an item into the route's cells, and GazdEsWithSerial
 * decides on every route whether a serial column leads the row.
 */
#include "reports/events/gazdesoutput.h"

#include "reports/frame/textpager.h"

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
// The ListaTipus value of the chronological list; any other value lists by column.
constexpr int Chronological = 0;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;

// One amount format, shared by the item cells and every total on all three routes.
QString AmountText(double value)
{
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

// Field and Amount read the named field of the table's current row, here the result row that
// WalkGazdEs stands on.
QString Field(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsString();
}

double Amount(const TTable &table, const char *name)
{
    return table.FieldByName(QLatin1String(name))->AsFloat();
}

// Captions of the HTML and text files. There are eight columns, matching the Html and Text cells
// of TGazdEsItemCells, where the note shares a column with the cash document and the document
// number with the reference. The serial's caption goes first when it is printed, making nine.
QStringList FileCaptions(bool withSerial)
{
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

// Example: Ev 2006, HonapTol 1 and HonapIg 12 give "2006.  01-12"; each part is zero-padded to its
// width.
QString GazdEsInterval(const TGazdasagiEsemeny &params)
{
    return QStringLiteral("%1.  %2-%3")
        .arg(params.Ev, 4, 10, QLatin1Char('0'))
        .arg(params.HonapTol, 2, 10, QLatin1Char('0'))
        .arg(params.HonapIg, 2, 10, QLatin1Char('0'));
}

QString GazdEsDatabases(int year)
{
    // The year is padded to four digits: 999 gives "N0999arc.db".
    return QStringLiteral("N%1arc.db").arg(year, 4, 10, QLatin1Char('0'));
}

TListingHead GazdEsFileHead(const TGazdasagiEsemeny &params, const QString &taxNumber)
{
    // Starts from the company's common head for the tax number and overrides only the two titles
    // and the database name.
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = GazdEsInterval(params) + QStringLiteral("  GAZDASÁGI ESEMÉNYEK LISTÁJA");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = GazdEsDatabases(params.Ev);
    return head;
}

bool GazdEsWithSerial(const TGazdasagiEsemeny &params)
{
    // The by-column list never carries serials, whatever Sorszam says.
    return IsChronological(params) && params.Sorszam;
}

// Looks up each field's number once, by name, so Cells can index a page row's values directly.
// This works because TItemPages requests every field in field order, which makes value i of a row
// the value of field i.
TGazdEsItemCells::TGazdEsItemCells(TTable &detail, bool withSerial, TGazdEsCells route)
    : m_withSerial(withSerial), m_route(route)
{
    const TFieldDefs &fields = detail.FieldDefs();
    m_serial = fields.IndexOf(QStringLiteral("Srsz"));
    m_month = fields.IndexOf(QStringLiteral("Ho"));
    m_day = fields.IndexOf(QStringLiteral("Nap"));
    m_debit = fields.IndexOf(QStringLiteral("To"));
    m_credit = fields.IndexOf(QStringLiteral("Ko"));
    m_note = fields.IndexOf(QStringLiteral("Megj"));
    m_cashDocument = fields.IndexOf(QStringLiteral("PBI"));
    m_document = fields.IndexOf(QStringLiteral("Bszam"));
    m_reference = fields.IndexOf(QStringLiteral("HIV"));
    m_name = fields.IndexOf(QStringLiteral("Megn"));
    m_value = fields.IndexOf(QStringLiteral("Ertek"));
    m_documentTotal = fields.IndexOf(QStringLiteral("Biz"));
}

QStringList TGazdEsItemCells::Cells(const QVector<QVariant> &item) const
{
    const auto text = [&](int field) { return item[field].toString(); };
    QStringList cells;
    // Eleven is the widest case: the PDF cells with the serial.
    cells.reserve(11);
    if (m_withSerial)
        cells << text(m_serial);
    // Month and day share the date cell, separated by a space: month "03" and day "15" give "03
    // 15".
    cells << text(m_month) + QLatin1Char(' ') + text(m_day) << text(m_debit) << text(m_credit);
    if (m_route == TGazdEsCells::Pdf) {
        cells << text(m_note) << text(m_cashDocument) << text(m_document) << text(m_reference);
    } else {
        // HTML and text keep eight (or nine) columns by joining pairs: note "A" with cash document
        // "P7" gives "A  P7" in HTML and "A-P7" in text.
        const QLatin1String joiner = m_route == TGazdEsCells::Html ? QLatin1String("  ") : QLatin1String("-");
        cells << text(m_note) + joiner + text(m_cashDocument) << text(m_document) + joiner + text(m_reference);
    }
    // The last two cells, the value and the document total, go through the shared amount format.
    cells << text(m_name) << AmountText(item[m_value].toDouble()) << AmountText(item[m_documentTotal].toDouble());
    return cells;
}

namespace {

// Rows per read; a page shorter than this is the last one.
constexpr int ItemsPerPage = 2000;

// The items of the detail table in its index order (group, then order of finding), read a
// page at a time, each page in one statement with every field.
class TItemPages
{
public:
    // ID is the group an item belongs to and ID2 its order inside the group; together they are the
    // key a next page continues from.
    explicit TItemPages(TTable &detail)
        : m_detail(detail), m_group(detail.FieldDefs().IndexOf(QStringLiteral("ID"))),
          m_order(detail.FieldDefs().IndexOf(QStringLiteral("ID2")))
    {
        // Every field is requested in field order, so a row's values are indexed by field number.
        m_request.Count = ItemsPerPage;
        for (int field = 0; field < detail.FieldDefs().Count(); ++field)
            m_request.Fields.push_back(field);
        // The first page is read at once, so Current can be asked right after construction.
        ReadPage();
    }

    // The item at hand, or none past the last; its group.
    const QVector<QVariant> *Current() const { return m_at < m_rows.size() ? &m_rows[m_at].Values : nullptr; }
    // Valid only while Current is not null.
    QString Group() const { return m_rows[m_at].Values[m_group].toString(); }

    void Next()
    {
        // Stays on the page while rows remain. A short page is the last one, so reaching its end
        // just leaves Current null. Only after a full page is the next one read, and it comes back
        // empty when the items end exactly at a page boundary: 4000 items take three reads, the
        // third of them empty.
        if (++m_at < m_rows.size() || m_rows.size() < size_t(ItemsPerPage))
            return;
        // The next page continues from the last row read, using its row id and its group and order
        // keys.
        m_request.From = m_rows.back().RowId;
        m_request.FromKeys = {m_rows.back().Values[m_group], m_rows.back().Values[m_order]};
        ReadPage();
    }

private:
    void ReadPage()
    {
        m_rows = m_detail.ReadPage(m_request);
        // Each new page restarts at its first row.
        m_at = 0;
    }

    TTable &m_detail;
    int m_group;
    int m_order;
    TTable::TPageRequest m_request;
    std::vector<TTable::TPageRow> m_rows;
    size_t m_at = 0;
};

} // namespace

void WalkGazdEs(TTable &result, TTable &detail, const TGazdasagiEsemeny &params, const TGazdEsVisitor &visitor)
{
    const bool chronological = IsChronological(params);
    // UjLapHonap asks for a new page per month on the chronological list, and UjLapOszlop a new
    // page per column on the by-column list.
    const bool breaks = chronological ? params.UjLapHonap : params.UjLapOszlop;
    // The month's field number in the detail rows, which is the break key of the chronological
    // list.
    const int month = detail.FieldDefs().IndexOf(QStringLiteral("Ho"));
    TItemPages items(detail);
    // Key of the item before. It is empty until the first item, so the first item never breaks,
    // and it is kept across groups.
    std::optional<QString> previous;
    // A merge over both tables: each result row takes the detail items of its ID that come next in
    // the detail's order, so both tables must list the groups in the same order. A result row with
    // no items still gets its totals.
    for (result.First(); !result.Eof(); result.Next()) {
        const QString group = Field(result, "ID");
        // Stops at the first item of another group or past the last item; that item waits for a
        // later result row.
        for (; items.Current() && items.Group() == group; items.Next()) {
            const QVector<QVariant> &item = *items.Current();
            // Chronologically, an item breaks when the month changes: months "01", "01", "02" flag
            // only the third item. By column the group is the key, so the first item of every
            // group after the first one breaks.
            const QString key = chronological ? item[month].toString() : group;
            visitor.Item(item, breaks && previous && *previous != key);
            previous = key;
        }
        // The totals come from the result row, after all of its items: the month's or the column's
        // income and expense, then the running totals.
        visitor.GroupTotal({Field(result, "Megn"), Amount(result, "hbev"), Amount(result, "hkiad"),
                            Amount(result, "intbev"), Amount(result, "intkiad")});
        // Progress advances once per result row, not once per item.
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
    // The HTML route writes the captions once at the top and ignores the visitor's page-break
    // flag.
    TNListak::WriteHtmlColumnHeaders(file, FileCaptions(withSerial), layout);
    const TGazdEsItemCells items(detail, withSerial, TGazdEsCells::Html);
    WalkGazdEs(result, detail, params, {
        .Item = [&](const QVector<QVariant> &item, bool) {
            TNListak::WriteHtmlDataRow(file, items.Cells(item), layout, true);
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // A chronological group is a month, so it gets the month's totals and then the
            // interval's running totals. By column there is a single row: the column's name and
            // its total, with an empty third cell.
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
    // The pager gets the page header and this caption block (rule, captions, rule), and
    // TextBlockLines as their line count.
    TTextPager pager(lists, file, layout, head, TextBlockLines, [&] {
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, FileCaptions(withSerial), layout);
        lists.WriteTextRuleLine(file, layout);
    });
    // Total rows and double rules go through pager.WriteLine, as the items go through
    // WriteDataRow, each with its own layout.
    const auto line = [&](const QStringList &cells, int cellsLayout) {
        pager.WriteLine([&] { lists.WriteTextDataRow(file, cells, cellsLayout); });
    };
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); }); };
    const TGazdEsItemCells items(detail, withSerial, TGazdEsCells::Text);
    // Printer control is switched on before the first page and switched off only after the list's
    // end.
    lists.WritePrinterControl(file, true);
    // The pager is started before the walk writes any row.
    pager.Start();
    WalkGazdEs(result, detail, params, {
        .Item = [&](const QVector<QVariant> &item, bool newPage) {
            // A requested break starts the new page before the item, so the item heads that page.
            if (newPage)
                pager.BreakPage();
            pager.WriteDataRow(items.Cells(item));
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // Double rules frame each group's totals, above and below.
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
    // Widths sum to 100 in both variants. With the serial it is 10 plus the 90 here; without it
    // the date column widens from 6 to 10 and the name column from 12 to 18.
    QList<double> widths = {6, 6, 6, 10, 10, 10, 10, 12, 10, 10};
    if (withSerial) {
        captions.prepend(QStringLiteral("Sorszám"));
        widths.prepend(10);
    } else {
        widths = {10, 6, 6, 10, 10, 10, 10, 18, 10, 10};
    }
    row.ColCount = qint16(captions.size());
    for (int column = 1; column <= row.ColCount; ++column) {
        // Captions go in slots 1 to ColCount; PrintCells puts the cells in the slots from 21 on.
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = widths[column - 1];
        // Only the last two columns, the value and the document total, are right-aligned: columns
        // 10 and 11 with the serial, 9 and 10 without it.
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
        // Columns 2 and 4 hold the amounts.
        row.Align[column] = column % 2 == 0 ? AlignRight : 0;
    }
    row.HeaderSize = 8;
    row.HeaderStyle = BoldStyle;
}

void PrintCells(TPDFReport &report, int definition, const QStringList &cells, bool withCaptions)
{
    // Fills the cell slots of the shared definition in place, so each print overwrites the
    // previous row's texts.
    TPdfRowDef &row = report.RowDefs[definition];
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column] = cells.value(column - 1);
    report.PrintRow(definition, withCaptions);
}

} // namespace

void DefineGazdEsPdfRows(TPDFReport &report, bool withSerial)
{
    DefineItemRow(report.RowDefs[1], withSerial);
    DefineTotalRow(report.RowDefs[2]);
}

void WriteGazdEsPdf(TPDFReport &report, TTable &result, TTable &detail, const TGazdasagiEsemeny &params)
{
    const bool withSerial = GazdEsWithSerial(params);
    // The title, databases and interval condition are set before the main header is printed.
    report.Header.Cim = QStringLiteral("Gazdasági események listája");
    report.Header.Alap = GazdEsDatabases(params.Ev);
    report.Header.AddCondition(GazdEsInterval(params));
    report.PrintMainHeader();
    // The row definitions come after the main header and before any item.
    DefineGazdEsPdfRows(report, withSerial);
    const TGazdEsItemCells items(detail, withSerial, TGazdEsCells::Pdf);
    // Captions print with the first item, and again with the first item after each requested page
    // break.
    bool captions = true;
    WalkGazdEs(result, detail, params, {
        .Item = [&](const QVector<QVariant> &item, bool newPage) {
            if (newPage) {
                report.AddPage();
                captions = true;
            }
            PrintCells(report, 1, items.Cells(item), captions);
            captions = false;
        },
        .GroupTotal = [&](const TGazdEsTotals &totals) {
            // A rule and a line of space set the totals apart from the lines above and below.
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
                PrintCells(report, 2, {totals.Name, QStringLiteral("Összérték:  ") + AmountText(totals.Income)}, false);
            }
            report.MoveDown(1);
            report.DrawRule(100, 0);
        },
    });
}
