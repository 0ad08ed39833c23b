#pragma once

#include "journal/entry/entrymode.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class THtmlPar;
class TSorAdat;
class TSorAdatFolyo;
class TTable;

// The posting documents of the entry window: the rows posted in one run (kind Posted), or
// every recorded row of the drawer shown (kind Recorded, "Rögzített bizonylat lista"). The
// cash/bank layout has 13 columns (rogzbiz.pdf), the invoice layout 8 (rogzfolyo.pdf); a bold
// "Összesen:" row totals the gross amounts.
namespace PostingDocument {

enum class TKind { Recorded = 0, Posted = 1 };

struct TDocument
{
    QString FileName;   // under the PDF folder of the settings
    QString Title;
    QString Basis;      // the input table's name
    QStringList Captions;
    QList<double> WidthPct;
    QList<qint16> Align;
    QList<QStringList> Rows;
    int TotalColumn = 0;   // 1-based; "Összesen:" stands in the column before it
    double Total = 0;
};

// The empty document of the page: file name, title, captions and widths.
TDocument Layout(TEntryTag tag, TEntryPage page, TKind kind);

void AddRow(TDocument &document, const TSorAdat &row);
void AddRow(TDocument &document, const TSorAdatFolyo &row);
void AddRows(TDocument &document, const std::vector<TSorAdat> &rows);
void AddRows(TDocument &document, const std::vector<TSorAdatFolyo> &rows);

// Every row the table's filter shows, read through a cursor of its own so that the grid does
// not move. Engine errors reach the caller.
void AddRecordedRows(TDocument &document, TEntryTag tag, TEntryPage page, const TTable &input);

// Writes the document to the options' file; false when it could not be written.
bool Write(const TDocument &document, const THtmlPar &options);

} // namespace PostingDocument
