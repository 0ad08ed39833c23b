#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>

class QIODevice;
class TNListak;
class TPBanalParam;
class TPDFReport;
class TTable;

// The cash and bank book's texts and lines, the same on every route but for small
// differences the functions name.

// "PÉNZTÁR ANALITIKA", "BANK ANALITIKA" or, for "Egyéb", the list name.
QString PBAnalKindText(const TPBanalParam &params);
// "2024.  02-05": the year and the month interval.
QString PBAnalIntervalText(const TPBanalParam &params);
// "N2024arc.db; N2024nap.db"
QString PBAnalDatabases(int year);
// The head of the HTML and text files, for the company's tax number.
TListingHead PBAnalFileHead(const TPBanalParam &params, const QString &taxNumber);

// The totals of every route, over all result rows, the opening line included.
struct TPBAnalTotals
{
    double Increase = 0;  // the sum of Nov
    double Decrease = 0;  // the sum of Csok
    double Closing = 0;   // Egy of the last line
};
TPBAnalTotals PBAnalTotals(TTable &result);

// The nine cells of the result table's current row; amounts ",#0.00", an unset document
// total as zero.
QStringList PBAnalRowCells(const TTable &result);

// The routes over the result table (read from its first row).
void WritePBAnalHtml(QIODevice &file, TTable &result, const TListingHead &head, const QString &kindText);
void WritePBAnalText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head);
void WritePBAnalPdf(TPDFReport &report, TTable &result, const TPBanalParam &params);
