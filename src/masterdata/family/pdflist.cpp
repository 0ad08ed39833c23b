/*
 * Writes a master table as a PDF list. PrintPdfList asks for the options, PdfListRows reads every
 * row through a separate read-only table on the same database, table and index, and WritePdfList
 * prints the header and then each row over LinesPerRow lines with row definition 1.
 */
#include "masterdata/family/pdflist.h"

#include "database/context/kini.h"
#include "database/text/stringhelpers.h"
#include "platform/log/logcategories.h"
#include "output/windows/frmpdfall.h"
#include "output/lists/listak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/pdfview.h"
#include "output/windows/waitcursor.h"

#include "platform/tableengine/table.h"

#include <QWidget>
#include <exception>

namespace {

constexpr int ListRowDef = 1;
constexpr qint16 TextSize = 8;
constexpr qint16 BoldStyle = 2;
constexpr qint16 PageNumberTopRight = 2;
constexpr double HeaderGapMm = 5;

// Texts 1..ColCount are the captions. Missing widths become 0 and missing alignments Left. For
// example, 3 captions with 2 widths give column 3 the width 0.
void DefineRow(TPdfRowDef &row, const TPdfListDef &list)
{
    row.DataSize = TextSize;
    row.DataStyle = BoldStyle;
    row.HeaderSize = TextSize;
    row.HeaderStyle = 0;
    row.RuleUnder = true;
    row.WidthScale = 100;
    row.Indent = 0;
    row.ColCount = qint16(list.Captions.size());
    for (int column = 1; column <= row.ColCount; ++column) {
        row.Texts[column] = list.Captions.at(column - 1);
        row.WidthPct[column] = list.WidthPct.value(column - 1);
        row.Align[column] = list.Align.value(column - 1, TPdfListDef::Left);
    }
}

} // namespace

QList<QStringList> PdfListRows(const TTable &gridTable, const TPdfRowTexts &rowTexts)
{
    QList<QStringList> rows;
    // A reader of its own leaves the grid's cursor where it is, and reads in the grid's index
    // order.
    TTable reader;
    try {
        reader.SetDatabaseName(gridTable.DatabaseName());
        reader.SetTableName(gridTable.TableName());
        reader.SetIndexName(gridTable.IndexName());
        reader.SetReadOnly(true);
        reader.Open();
        for (reader.First(); !reader.Eof(); reader.Next())
            rows.append(rowTexts(reader));
    } catch (const std::exception &error) {
        // Rows read before an error are still listed.
        qCWarning(lcMasterData) << "list rows not read:" << gridTable.TableName() << error.what();
    }
    return rows;
}

void BeginPdfList(TPDFReport &report, const THtmlPar &options)
{
    report.FileName = options.FileName;
    report.SetOrientation(options.Orientation);
    report.SetFontFamily(options.FontFamily);
    report.SetPageNumbering(true);
    report.PageNumberPos = PageNumberTopRight;
    report.MoveDown(HeaderGapMm);
}

bool WritePdfList(const TPdfListDef &list, const THtmlPar &options, const QList<QStringList> &rows)
{
    TPDFReport report;
    BeginPdfList(report, options);
    report.Header.Cim = list.Title;
    report.Header.Alap = list.Basis;
    report.PrintMainHeader();
    TPdfRowDef &row = report.RowDefs[ListRowDef];
    DefineRow(row, list);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        for (int line = 0; line < list.LinesPerRow; ++line) {
            for (int column = 1; column <= row.ColCount; ++column)
                row.Texts[20 + column] = rows.at(index).value(line * row.ColCount + column - 1);
            // The second argument is true only for the first line printed.
            report.PrintRow(ListRowDef, index == 0 && line == 0);
        }
        if (list.GapAfterRowMm > 0)
            report.MoveDown(list.GapAfterRowMm);
    }
    report.FinishPages();
    return report.SavePdf();
}

void PrintPdfList(QWidget &window, const TPdfListDef &list, const TTable &gridTable, const TPdfRowTexts &rowTexts)
{
    THtmlPar options;
    options.Orientation = 0;
    options.FileName = AddBackslash(Kini->Pdf) + list.FileName;
    // A cancelled dialog writes nothing.
    if (!TfrmpdfAll::Ask(options))
        return;
    TWaitCursor wait;
    // The window is disabled while the rows are read and written. The PDF is opened only when
    // written and asked for.
    window.setEnabled(false);
    const bool written = WritePdfList(list, options, PdfListRows(gridTable, rowTexts));
    window.setEnabled(true);
    if (written && options.Megjelenit)
        ShowPdfFile(options.FileName);
}
