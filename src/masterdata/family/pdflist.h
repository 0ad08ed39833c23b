#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;
class THtmlPar;
class TPDFReport;
class TTable;

// The PDF list of a master-data grid: its table's rows, one line each, under the captions.
struct TPdfListDef
{
    QString FileName;   // under the PDF folder of the settings
    QString Title;
    QString Basis;      // the table's file, shown in the header
    QStringList Captions;
    QList<double> WidthPct;
    // Per column, left when missing.
    enum TAlign : qint16 { Left = 0, Centre = 1, Right = 2 };
    QList<qint16> Align = {};
    // Printed lines per table row, each of the captions' columns; then the gap below them.
    int LinesPerRow = 1;
    double GapAfterRowMm = 0;
};

// The data texts of one row of the list, from the row a cursor stands on: its lines one after
// the other.
using TPdfRowTexts = std::function<QStringList(TTable &)>;

// The list's rows in the grid's order, read through a cursor of their own on the grid table's
// file and index, so that the grid does not move.
QList<QStringList> PdfListRows(const TTable &gridTable, const TPdfRowTexts &rowTexts);

// Starts a list as every list of the program starts: the options' file, orientation and font
// family, page numbers at the top right, the first line 5 mm down. The caller then sets the
// header and prints it.
void BeginPdfList(TPDFReport &report, const THtmlPar &options);

// Writes the list to the options' file; false when it could not be written.
bool WritePdfList(const TPdfListDef &list, const THtmlPar &options, const QList<QStringList> &rows);

// The list button: asks the PDF options, writes the list and shows it when asked to. The
// window is disabled meanwhile.
void PrintPdfList(QWidget &window, const TPdfListDef &list, const TTable &gridTable, const TPdfRowTexts &rowTexts);
