/*
 * Turns entry rows into the PDF posting documents. Layout gives an empty TDocument its file name,
 * title, captions, widths, alignments and total column for the page. The AddRow overloads append
 * one text row per record in caption order and add its gross amount to Total, and AddRecordedRows
 * feeds them from a table. Write prints the title header, every row through one reused row
 * definition and a closing total row, and turns failure into false. Callers build with Layout, add
 * rows and set Basis before writing.
 */
#include "journal/posting/postingdocument.h"

#include "journal/entry/entryrows.h"

#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "platform/log/logcategories.h"
#include "masterdata/family/pdflist.h"
#include "output/lists/listak.h"
#include "output/lists/pdfreport.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"

#include <exception>

namespace PostingDocument {

namespace {

constexpr int ListRowDef = 1;
constexpr qint16 TextSize = 8;
constexpr qint16 Regular = 0;
constexpr qint16 Bold = 2;
constexpr qint16 Left = 0;
constexpr qint16 Right = 2;

QString Amount(double value)
{
    // Two decimals with at least one whole digit, so 0.5 is printed as 0.50.
    return FormatFloat(QStringLiteral("#0.00"), value);
}

QString CashBankTitle(TEntryTag tag, TKind kind)
{
    const bool opening = tag == TEntryTag::Opening;
    if (kind == TKind::Posted)
        return opening ? QStringLiteral("Nyitó értékek könyvelési bizonylata") : QStringLiteral("Pénztár-Bank könyvelési bizonylat");
    return opening ? QStringLiteral("Nyitó értékek rögzítési lista") : QStringLiteral("Pénztár-Bank rögzítési lista");
}

QString FolyoTitle(TEntryPage page, TKind kind)
{
    const bool customer = page == TEntryPage::Customer;
    if (kind == TKind::Posted)
        return customer ? QStringLiteral("Vevő könyvelési bizonylat") : QStringLiteral("Szállitó könyvelési bizonylat");
    return customer ? QStringLiteral("Vevő rögzítési lista") : QStringLiteral("Szállitó rögzítési lista");
}

void DefineRow(TPdfRowDef &row, const TDocument &document)
{
    // The Data* fields style the captions, the Header* fields the data texts.
    row.DataSize = TextSize;
    row.DataStyle = Bold;
    row.HeaderSize = TextSize;
    row.HeaderStyle = Regular;
    row.RuleUnder = true;
    row.WidthScale = 100;
    row.Indent = 0;
    // The captions fix the column count; WidthPct must hold a width for each caption, while a
    // missing alignment falls back to Left.
    row.ColCount = qint16(document.Captions.size());
    for (int column = 1; column <= row.ColCount; ++column) {
        // Row texts are 1-based and the document lists 0-based; captions take slots 1 to ColCount,
        // data texts the slots from 21 on.
        row.Texts[column] = document.Captions.at(column - 1);
        row.WidthPct[column] = document.WidthPct.at(column - 1);
        row.Align[column] = document.Align.value(column - 1, Left);
    }
}

void PrintTotal(TPDFReport &report, const TDocument &document)
{
    // The total reuses the data row definition and switches its data texts to bold, after every
    // data row has been printed.
    TPdfRowDef &row = report.RowDefs[ListRowDef];
    report.DrawRule(100, 0);
    // The last data row's texts are cleared so that only the label and the amount remain.
    for (int column = 1; column <= row.ColCount; ++column)
        row.Texts[20 + column].clear();
    row.HeaderStyle = Bold;
    // For the cash/bank layout TotalColumn 10 puts the label in slot 29, under Partner / Megnev.,
    // and the amount in slot 30, under Bruttó; for the invoice layout 8 gives Könyv.o. and Bruttó.
    row.Texts[20 + document.TotalColumn - 1] = QStringLiteral("Összesen:");
    row.Texts[20 + document.TotalColumn] = Amount(document.Total);
    report.PrintRow(ListRowDef, false);
}

} // namespace

// The cash/bank page gets the 13-column layout; every other page gets the 8-column invoice one,
// titled by FolyoTitle.
TDocument Layout(TEntryTag tag, TEntryPage page, TKind kind)
{
    TDocument document;
    if (page == TEntryPage::CashBank) {
        document.FileName = QStringLiteral("rogzbiz.pdf");
        document.Title = CashBankTitle(tag, kind);
        document.Captions = {QStringLiteral("H"), QStringLiteral("N"), QStringLiteral("TO"), QStringLiteral("KO"),
                             QStringLiteral("ÁO"), QStringLiteral("B.szám"), QStringLiteral("Hiv.szám"),
                             QStringLiteral("Megjegyzés"), QStringLiteral("Partner / Megnev."), QStringLiteral("Bruttó"),
                             QStringLiteral("ÁFA %"), QStringLiteral("Nettó"), QStringLiteral("ÁFA")};
        // These widths add up to 100 (3+3+4+4+4+10+10+12+15+10+6+10+9), as do the invoice widths
        // below (26+10+10+14+10+10+10+10).
        document.WidthPct = {3, 3, 4, 4, 4, 10, 10, 12, 15, 10, 6, 10, 9};
        document.Align = {Left, Left, Left, Left, Left, Left, Left, Left, Left, Right, Right, Right, Right};
        // Bruttó, the tenth caption, is the column totalled.
        document.TotalColumn = 10;
        return document;
    }
    document.FileName = QStringLiteral("rogzfolyo.pdf");
    document.Title = FolyoTitle(page, kind);
    document.Captions = {QStringLiteral("Partner"), QStringLiteral("Telj.dát."), QStringLiteral("Es.kelt"),
                         QStringLiteral("Biz.szám"), QStringLiteral("Könyv.Áo"), QStringLiteral("ÁFA %"),
                         QStringLiteral("Könyv.o."), QStringLiteral("Bruttó")};
    document.WidthPct = {26, 10, 10, 14, 10, 10, 10, 10};
    document.Align = {Left, Left, Left, Left, Left, Right, Left, Right};
    document.TotalColumn = 8;
    return document;
}

void AddRow(TDocument &document, const TSorAdat &row)
{
    // A partner code other than zero prints the partner's name; otherwise A18 is printed in its
    // place.
    const QString partner = row.PKOD != 0 ? row.PNEV : row.A18;
    // The thirteen texts follow the caption order, so A20 lands under Bruttó, the column
    // TotalColumn names; the total adds the unrounded value.
    document.Rows.append({row.A02, row.A04, row.A08, row.A10, row.A11, row.A12, row.A14, row.A16, partner,
                          Amount(row.A20), Amount(row.A22), Amount(row.A24), Amount(row.A26)});
    document.Total += row.A20;
}

void AddRow(TDocument &document, const TSorAdatFolyo &row)
{
    // S10 and S05 are printed as dates under Telj.dát. and Es.kelt., and S07 goes under Bruttó and
    // into the total.
    document.Rows.append({row.S04, DateTimeUtil::DateToStr(row.S10), DateTimeUtil::DateToStr(row.S05), row.S06, row.S11, Amount(row.S08),
                          row.S09, Amount(row.S07)});
    document.Total += row.S07;
}

void AddRows(TDocument &document, const std::vector<TSorAdat> &rows)
{
    for (const TSorAdat &row : rows)
        AddRow(document, row);
}

void AddRows(TDocument &document, const std::vector<TSorAdatFolyo> &rows)
{
    for (const TSorAdatFolyo &row : rows)
        AddRow(document, row);
}

void AddRecordedRows(TDocument &document, TEntryTag tag, TEntryPage page, const TTable &input)
{
    // A second read-only cursor on the same database, table, index and filter, so that the input's
    // current row stays where it is.
    TTable reader;
    reader.SetDatabaseName(input.DatabaseName());
    reader.SetTableName(input.TableName());
    reader.SetIndexName(input.IndexName());
    reader.SetReadOnly(true);
    reader.SetFilter(input.Filter());
    reader.SetFiltered(true);
    reader.Open();
    for (reader.First(); !reader.Eof(); reader.Next()) {
        // The tag matters only to cash/bank rows, read as TSorAdat; the other pages read invoice
        // rows.
        if (page == TEntryPage::CashBank) {
            TSorAdat row;
            EntryRows::ReadSorAdat(reader, tag, row);
            AddRow(document, row);
        } else {
            TSorAdatFolyo row;
            EntryRows::ReadSorAdatFolyo(reader, row);
            AddRow(document, row);
        }
    }
}

bool Write(const TDocument &document, const THtmlPar &options)
{
    // Any std::exception from building or saving is logged with the file name and turned into
    // false.
    try {
        TPDFReport report;
        BeginPdfList(report, options);
        report.Header.Cim = document.Title;
        report.Header.Alap = document.Basis;
        report.PrintMainHeader();
        TPdfRowDef &row = report.RowDefs[ListRowDef];
        DefineRow(row, document);
        for (qsizetype index = 0; index < document.Rows.size(); ++index) {
            // value() leaves a slot empty when a row has fewer texts than there are columns.
            for (int column = 1; column <= row.ColCount; ++column)
                row.Texts[20 + column] = document.Rows.at(index).value(column - 1);
            report.PrintRow(ListRowDef, index == 0);
        }
        PrintTotal(report, document);
        report.FinishPages();
        return report.SavePdf();
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "posting document not written:" << options.FileName << error.what();
        return false;
    }
}

} // namespace PostingDocument
