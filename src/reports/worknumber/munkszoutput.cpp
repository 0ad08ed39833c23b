/*
 * Writes the filled result and detail tables as HTML, text or PDF. WalkMunksz reads the tables in
 * index order and drives a TMunkszVisitor. Kinds 1 and 2 get one call per column, kind 2 also one
 * per detail row and a ColumnEnd. Kinds 3 and 4 get one call per chosen work number, with its
 * column totals or items and a WorkNumberEnd. Each writer supplies only the callbacks that shape
 * its lines, and the header strings come from the shared Munksz* helpers. Every writer
 * dereferences params.MunkaszamTable, so it must be set.
 */
#include "reports/worknumber/munkszoutput.h"

#include "reports/frame/textpager.h"
#include "reports/worknumber/munkszdata.h"

#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// HTML layouts: 1 two columns, 18 the items; text layouts: 1 two columns, 19 the items.
constexpr int TwoColumnLayout = 1;
// The HTML and text item layouts differ only in their numbers; captions and cells are the same.
constexpr int HtmlItemLayout = 18;
constexpr int TextItemLayout = 19;
// The page header (15 lines), the column and work-number lines, a rule, the captions and a
// rule, as the listing counts them.
constexpr int TextBlockLines = 21;
// Style codes put into the PDF row definition: regular or bold.
constexpr qint16 RegularStyle = 0;
constexpr qint16 BoldStyle = 2;
constexpr qint16 AlignRight = 2;
// The page size for TRowPages reads.
constexpr int RowsPerPage = 2000;

const QStringList TwoColumnCaptions = {QStringLiteral("Oszlop\\Megnevezés"), QStringLiteral("Érték")};
const QStringList ItemCaptions = {
    QStringLiteral("Oszlop\\Megn."), QStringLiteral("Hó"),         QStringLiteral("Nap"),
    QStringLiteral("T.o."),          QStringLiteral("K.o."),       QStringLiteral("Bizonylatszám"),
    QStringLiteral("Megnevezés"),    QStringLiteral("Megjegyzés"), QStringLiteral("Érték")};

// The rows of a table in its index order, the named fields of each, read a page at a time.
class TRowPages
{
public:
    // Reads the first page right away, so AtRow is valid without a call to Next.
    TRowPages(TTable &table, const QStringList &fields) : m_table(table)
    {
        m_request.Count = RowsPerPage;
        for (const QString &field : fields)
            m_request.Fields.push_back(table.FieldByName(field)->Index());
        ReadPage();
    }

    // False for an empty table and after the last row.
    bool AtRow() const { return m_at < m_rows.size(); }
    // The value of the i-th named field in the row at hand.
    const QVariant &Value(int i) const { return m_rows[m_at].Values[m_request.Fields[size_t(i)]]; }
    // The row at hand's first named field is key.
    bool At(const QString &key) const { return AtRow() && Value(0).toString() == key; }

    // A short page is the last one, so running off its end leaves AtRow false. After a full page,
    // the next read starts from the last row's RowId.
    void Next()
    {
        if (++m_at < m_rows.size() || m_rows.size() < size_t(RowsPerPage))
            return;
        m_request.From = m_rows.back().RowId;
        ReadPage();
    }

private:
    void ReadPage()
    {
        m_rows = m_table.ReadPage(m_request);
        m_at = 0;
    }

    TTable &m_table;
    TTable::TPageRequest m_request;
    std::vector<TTable::TPageRow> m_rows;
    size_t m_at = 0;
};

// The work numbers of the table in key order: code and name.
std::vector<std::pair<QString, QString>> ReadWorkNumbers(TTable &workNumbers)
{
    // One page covers every row, so the whole work-number table is read in one call.
    std::vector<std::pair<QString, QString>> list;
    TTable::TPageRequest all;
    all.Count = std::numeric_limits<int>::max();
    all.Fields = {workNumbers.FieldByName(QStringLiteral("M01"))->Index(),
                  workNumbers.FieldByName(QStringLiteral("M02"))->Index()};
    workNumbers.VisitPage(all, [&list](qint64, std::span<QVariant> values) {
        list.emplace_back(values[0].toString(), values[1].toString());
    });
    return list;
}

// For kind 2, the detail (index Oszl;Msz) is read beside the result (index Oszl). Each column
// consumes the detail rows whose Oszl equals its code. Main-column totals such as "21" have detail
// rows only when that code was posted itself.
void WalkColumns(TTable &result, TTable &detail, int kind, const TMunkszVisitor &visitor)
{
    TRowPages columns(result, {QStringLiteral("Oszl"), QStringLiteral("Megn"), QStringLiteral("Ert")});
    std::optional<TRowPages> details;
    if (kind == MunkszKind::ColumnDetails)
        details.emplace(detail, QStringList{"Oszl", "Msz", "Megn", "Ert"});
    bool first = true;
    for (; columns.AtRow(); columns.Next()) {
        const TMunkszLine column{columns.Value(0).toString(), columns.Value(1).toString(), columns.Value(2).toDouble()};
        visitor.Column(column, first);
        first = false;
        if (details) {
            // Both tables ascend by Oszl, so a column's detail rows are the ones at hand when it
            // is reached.
            for (; details->At(column.Code); details->Next())
                visitor.ColumnDetail({details->Value(1).toString(), details->Value(2).toString(),
                                      details->Value(3).toDouble()});
            visitor.ColumnEnd(column);
        }
        // One progress step per result row.
        KozosWinTools->StepProgress(1);
    }
}

void WalkWorkNumbers(TTable &result, TTable &detail, TTable &workNumbers, int kind, const TMunkszVisitor &visitor)
{
    // Kind 4 reads the items from the detail; kind 3 reads the column totals from the result. Both
    // are ordered first by Msz.
    const bool items = kind == MunkszKind::WorkNumberItems;
    TRowPages rows = items ? TRowPages(detail, {"Msz", "Ho", "Nap", "Tart", "Kov", "Bszam", "Megn", "Megj", "Ert"})
                           : TRowPages(result, {"Msz", "Oszl", "OMegn", "Ert"});
    bool first = true;
    // Every chosen work number gets its label and end call, even when it has no rows. Rows are
    // consumed only while their Msz matches, so the rows must follow the same work-number order.
    for (const auto &[code, name] : ReadWorkNumbers(workNumbers)) {
        visitor.WorkNumber(MunkszWorkNumberLabel(code, name), first);
        first = false;
        for (; rows.At(code); rows.Next()) {
            if (items) {
                QStringList cells;
                // The first eight fields, Msz through Megj, go out as text and the amount is
                // formatted. That makes nine cells, one per ItemCaption, with Msz under the first.
                for (int field = 0; field < 8; ++field)
                    cells << rows.Value(field).toString();
                cells << MunkszAmount(rows.Value(8).toDouble());
                visitor.Item(cells);
            } else {
                // A work number's column line: code, column name (OMegn) and total.
                visitor.WorkNumberColumn({rows.Value(1).toString(), rows.Value(2).toString(), rows.Value(3).toDouble()});
            }
        }
        visitor.WorkNumberEnd();
        KozosWinTools->StepProgress(1);
    }
}

} // namespace

QString MunkszPeriod(const TMunkaszamListaParam &params)
{
    // The year is padded to four digits: Ev 7 gives "0007.  " followed by the two dates joined by
    // a dash.
    return QStringLiteral("%1.  %2-%3").arg(params.Ev, 4, 10, QLatin1Char('0')).arg(params.DatumTol, params.DatumIg);
}

QString MunkszColumnLine(const TMunkaszamListaParam &params)
{
    return QStringLiteral("Oszlopok: ") + params.OszlopTol + QStringLiteral(" - ") + params.OszlopIg;
}

// Every code gets ", " after it, the last one too: codes A1 and B2 give "Munkaszámok: A1, B2, ".
QString MunkszWorkNumberLine(TTable &workNumbers)
{
    QString line = QStringLiteral("Munkaszámok: ");
    for (const auto &workNumber : ReadWorkNumbers(workNumbers))
        line += workNumber.first + QStringLiteral(", ");
    return line;
}

QString MunkszDatabases(int year)
{
    return QStringLiteral("N%1arc.db").arg(year, 4, 10, QLatin1Char('0'));
}

bool IsMainColumn(const QString &code)
{
    // Up to two characters is a main column, which agrees with MainColumnLength in the data
    // builder; an empty code counts as main.
    return code.size() <= 2;
}

QString MunkszColumnLabel(const QString &code, const QString &name)
{
    // Sub-columns are indented with "  - " so they read under their main column.
    return (IsMainColumn(code) ? QString() : QStringLiteral("  - ")) + code + QStringLiteral("  ") + name;
}

QString MunkszWorkNumberLabel(const QString &workNumber, const QString &name)
{
    return workNumber + QStringLiteral("    ") + name;
}

QString MunkszAmount(double value)
{
    // Grouped thousands and always two decimals.
    return FormatFloat(QStringLiteral(",#0.00"), value);
}

TListingHead MunkszFileHead(const TMunkaszamListaParam &params, const QString &taxNumber)
{
    TListingHead head = CompanyListingHead(taxNumber);
    head.Title = MunkszPeriod(params) + QStringLiteral("  MUNKASZÁMOS KIVONAT");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    head.Databases = MunkszDatabases(params.Ev);
    return head;
}

void WalkMunksz(TTable &result, TTable &detail, TTable &workNumbers, int kind, const TMunkszVisitor &visitor)
{
    if (IsWorkNumberKind(kind))
        WalkWorkNumbers(result, detail, workNumbers, kind, visitor);
    else
        WalkColumns(result, detail, kind, visitor);
}

void WriteMunkszHtml(QIODevice &file, TTable &result, TTable &detail, const TMunkaszamListaParam &params,
                     const TListingHead &head)
{
    const int kind = params.ListaFajta;
    TTable &workNumbers = *params.MunkaszamTable;
    // The HTML page title is fixed; the shared head supplies the tax number, date, titles and
    // database line.
    TNListak::WriteHtmlHead(file, QStringLiteral("Kelvar Win32 - Munkaszámos kivonat"));
    TNListak::WriteHtmlBodyStart(file);
    TNListak::WriteHtmlPageHeader(file, ListingProgramName(), head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    TNListak::WriteHtmlDataRow(file, {MunkszColumnLine(params)}, TwoColumnLayout, false);
    // For kinds 3 and 4 the work-number line uses the item layout, even though kind 3's body is
    // two-column.
    TNListak::WriteHtmlDataRow(file, {MunkszWorkNumberLine(workNumbers)},
                               IsWorkNumberKind(kind) ? HtmlItemLayout : TwoColumnLayout, false);
    // Kind 4 goes straight to the item captions; the other kinds get two blank rows and the
    // two-column captions.
    if (kind == MunkszKind::WorkNumberItems) {
        TNListak::WriteHtmlColumnHeaders(file, ItemCaptions, HtmlItemLayout);
    } else {
        TNListak::WriteHtmlBlankRow(file, TwoColumnLayout);
        TNListak::WriteHtmlBlankRow(file, TwoColumnLayout);
        TNListak::WriteHtmlColumnHeaders(file, TwoColumnCaptions, TwoColumnLayout);
    }
    // Main columns print as total rows and sub-columns as ordinary data rows.
    const auto columnRow = [&file](const TMunkszLine &column) {
        const QStringList cells = {MunkszColumnLabel(column.Code, column.Name), MunkszAmount(column.Amount)};
        if (IsMainColumn(column.Code))
            TNListak::WriteHtmlTotalRow(file, cells, TwoColumnLayout);
        else
            TNListak::WriteHtmlDataRow(file, cells, TwoColumnLayout, true);
    };
    WalkMunksz(result, detail, workNumbers, kind, {
        .Column = [&](const TMunkszLine &column, bool) { columnRow(column); },
        .ColumnDetail = [&](const TMunkszLine &workNumber) {
            TNListak::WriteHtmlDataRow(file,
                                       {QStringLiteral("  ") + workNumber.Code + QStringLiteral("  ") + workNumber.Name,
                                        MunkszAmount(workNumber.Amount)},
                                       TwoColumnLayout, false);
        },
        .ColumnEnd = [&](const TMunkszLine &) {
            // Two blank rows close each column's detail block in kind 2.
            TNListak::WriteHtmlBlankRow(file, TwoColumnLayout);
            TNListak::WriteHtmlBlankRow(file, TwoColumnLayout);
        },
        .WorkNumber = [&](const QString &label, bool) { TNListak::WriteHtmlTotalRow(file, {label}, TwoColumnLayout); },
        .WorkNumberColumn = [&](const TMunkszLine &column) {
            TNListak::WriteHtmlDataRow(file, {MunkszColumnLabel(column.Code, column.Name), MunkszAmount(column.Amount)},
                                       TwoColumnLayout, true);
        },
        .Item = [&](const QStringList &cells) { TNListak::WriteHtmlDataRow(file, cells, HtmlItemLayout, false); },
        .WorkNumberEnd = [] {},
    });
    TNListak::WriteHtmlEnd(file);
}

// The page header is that of the kind's family (layout 19 for both per work number), the body
// and the end line that of the kind; the pager closes a page in its header's layout.
void WriteMunkszText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                     const TMunkaszamListaParam &params, const TListingHead &head)
{
    const int kind = params.ListaFajta;
    // The body and end line follow the kind: only kind 4 uses the item layout.
    const int layout = kind == MunkszKind::WorkNumberItems ? TextItemLayout : TwoColumnLayout;
    // The page header follows the family, so kind 3 pages carry the item-layout header over
    // two-column lines.
    const int headerLayout = IsWorkNumberKind(kind) ? TextItemLayout : TwoColumnLayout;
    TTable &workNumbers = *params.MunkaszamTable;
    const QString columnLine = MunkszColumnLine(params);
    const QString workNumberLine = MunkszWorkNumberLine(workNumbers);
    const QStringList captions = kind == MunkszKind::WorkNumberItems ? ItemCaptions : TwoColumnCaptions;
    // The block is rewritten by the pager on every page, and TextBlockLines tells it how many
    // lines that takes.
    TTextPager pager(lists, file, headerLayout, head, TextBlockLines, [&] {
        lists.WriteTextDataRow(file, {columnLine}, TwoColumnLayout);
        lists.WriteTextDataRow(file, {workNumberLine}, TwoColumnLayout);
        lists.WriteTextRuleLine(file, layout);
        lists.WriteTextColumnHeaders(file, captions, layout);
        lists.WriteTextRuleLine(file, layout);
    });
    // Every line goes through the pager so it can break the page and repeat the header block.
    const auto line = [&](const QStringList &cells, int cellsLayout) {
        pager.WriteLine([&] { lists.WriteTextDataRow(file, cells, cellsLayout); });
    };
    const auto doubleRule = [&] { pager.WriteLine([&] { lists.WriteTextDoubleRuleLine(file, layout); }); };
    const auto columnLineOf = [&](const TMunkszLine &column) {
        line({MunkszColumnLabel(column.Code, column.Name), MunkszAmount(column.Amount)}, TwoColumnLayout);
    };
    pager.Start();
    WalkMunksz(result, detail, workNumbers, kind, {
        .Column = [&](const TMunkszLine &column, bool first) {
            // A double rule separates main-column groups, but not before the first line.
            if (IsMainColumn(column.Code) && !first)
                doubleRule();
            columnLineOf(column);
        },
        .ColumnDetail = [&](const TMunkszLine &workNumber) {
            line({QStringLiteral("  ") + workNumber.Code + QStringLiteral("  ") + workNumber.Name,
                  MunkszAmount(workNumber.Amount)},
                 TwoColumnLayout);
        },
        .ColumnEnd = [&](const TMunkszLine &column) {
            // In kind 2 a main column's details are closed by another double rule; kind 1 never
            // calls ColumnEnd.
            if (IsMainColumn(column.Code))
                doubleRule();
        },
        .WorkNumber = [&](const QString &label, bool first) {
            // Double rules go between work-number blocks and under each label.
            if (!first)
                doubleRule();
            line({label}, TwoColumnLayout);
            doubleRule();
        },
        .WorkNumberColumn = columnLineOf,
        .Item = [&](const QStringList &cells) { line(cells, TextItemLayout); },
        .WorkNumberEnd = [] {},
    });
    lists.WriteTextEnd(file, layout);
}

namespace {

// Row definition 1 over the full width: captions bold 8 point with a rule under them, data 8
// point, the amount right-aligned. (The Data* fields set the captions' font, the Header*
// fields the cells'.)
void DefineRow(TPDFReport &report, const QStringList &captions, const QList<double> &widths)
{
    // Row definition 1 is shared by every line of the PDF. Captions sit in Texts[1..n], and the
    // cells are later put into Texts[21..20+n].
    TPdfRowDef &row = report.RowDefs[1];
    row.ColCount = qint16(captions.size());
    row.Indent = 0;
    for (int column = 1; column <= row.ColCount; ++column) {
        row.Texts[column] = captions[column - 1];
        row.WidthPct[column] = widths[column - 1];
        row.Align[column] = column == row.ColCount ? AlignRight : 0;
    }
    row.DataSize = 8;
    row.DataStyle = BoldStyle;
    row.HeaderSize = 8;
    row.RuleUnder = true;
}

// The PDF rows: the captions with the list's first row only; a row's weight and its first two
// widths as it asks.
class TMunkszPdfRows
{
public:
    explicit TMunkszPdfRows(TPDFReport &report) : m_report(report) {}

    // Passed widths stay in the shared definition, so a row that passes none keeps the widths of
    // the last row that did. Missing cells print empty because QStringList::value returns an empty
    // string.
    void Print(const QStringList &cells, bool bold, std::optional<std::pair<double, double>> firstWidths = {})
    {
        TPdfRowDef &row = m_report.RowDefs[1];
        if (firstWidths) {
            row.WidthPct[1] = firstWidths->first;
            row.WidthPct[2] = firstWidths->second;
        }
        row.HeaderStyle = bold ? BoldStyle : RegularStyle;
        for (int column = 1; column <= row.ColCount; ++column)
            row.Texts[20 + column] = cells.value(column - 1);
        // The captions print only with the first row.
        m_report.PrintRow(1, m_captions);
        m_captions = false;
    }

private:
    TPDFReport &m_report;
    bool m_captions = true;
};

// Both pairs add up to 15, so indenting a sub-column's code does not shift the name and amount
// columns.
std::pair<double, double> ColumnWidths(const QString &code, std::pair<double, double> main,
                                       std::pair<double, double> sub)
{
    return IsMainColumn(code) ? main : sub;
}

} // namespace

void WriteMunkszPdf(TPDFReport &report, TTable &result, TTable &detail, const TMunkaszamListaParam &params)
{
    const int kind = params.ListaFajta;
    TTable &workNumbers = *params.MunkaszamTable;
    report.Header.Cim = QStringLiteral("Munkaszámos kivonat");
    report.Header.Alap = MunkszDatabases(params.Ev);
    report.Header.AddCondition(MunkszPeriod(params));
    report.Header.AddCondition(MunkszColumnLine(params));
    report.Header.AddCondition(MunkszWorkNumberLine(workNumbers));
    report.PrintMainHeader();
    const QStringList columnCaptions = {QString(), QStringLiteral("Oszlop"), QStringLiteral("Megnevezés"),
                                        QStringLiteral("Érték")};
    if (kind == MunkszKind::WorkNumberItems) {
        // Kind 4 has eleven columns: two empty ones, the work number, then the eight item captions
        // after the first. The widths add up to 100.
        DefineRow(report, QStringList{QString(), QString(), QStringLiteral("Munkaszám")} + ItemCaptions.mid(1),
                  {0, 0, 14, 5, 5, 5, 5, 12, 24, 15, 15});
    } else {
        // Kind 3 almost removes the first column; kinds 1 and 2 keep it at 5. Both sets add up to
        // 100.
        DefineRow(report, columnCaptions,
                  kind == MunkszKind::WorkNumberTotals ? QList<double>{1, 14, 65, 20} : QList<double>{5, 10, 65, 20});
    }
    TMunkszPdfRows rows(report);
    WalkMunksz(result, detail, workNumbers, kind, {
        .Column = [&](const TMunkszLine &column, bool) {
            rows.Print({QString(), column.Code, column.Name, MunkszAmount(column.Amount)}, IsMainColumn(column.Code),
                       ColumnWidths(column.Code, {0, 15}, {2, 13}));
        },
        .ColumnDetail = [&](const TMunkszLine &workNumber) {
            rows.Print({QString(), workNumber.Code, workNumber.Name, MunkszAmount(workNumber.Amount)}, false,
                       std::pair{5.0, 10.0});
        },
        .ColumnEnd = [&](const TMunkszLine &) { report.MoveDown(3); },
        .WorkNumber = [&](const QString &label, bool) {
            // The label goes into the third column, with a full-width rule under it.
            rows.Print({QString(), QString(), label}, true);
            report.DrawRule(100, 0);
        },
        .WorkNumberColumn = [&](const TMunkszLine &column) {
            rows.Print({QString(), column.Code, column.Name, MunkszAmount(column.Amount)}, false,
                       ColumnWidths(column.Code, {0, 15}, {1, 14}));
        },
        .Item = [&](const QStringList &cells) { rows.Print(QStringList{QString(), QString(), QString()} + cells.mid(1), false); },
        .WorkNumberEnd = [&] {
            // Only kind 4 closes each work number with a rule and a gap.
            if (kind == MunkszKind::WorkNumberItems) {
                report.DrawRule(100, 0);
                report.MoveDown(3);
            }
        },
    });
    // Kind 4 has already ended its last block with a rule, so only the other kinds get a closing
    // rule here.
    if (kind != MunkszKind::WorkNumberItems)
        report.DrawRule(100, 0);
}
