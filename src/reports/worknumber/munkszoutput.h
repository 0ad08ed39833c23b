#pragma once

#include "reports/frame/listinghead.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class TMunkaszamListaParam;
class TNListak;
class TPDFReport;
class TTable;

// The work-number extract's texts and its HTML, text and PDF routes. A route reads the result
// and detail tables of the kind and the listed work-number table; a work number's rows are
// found by their value in the tables' keys, so any character a work number holds lists alike.

// "2024.  0000-1231": the year and the date interval.
QString MunkszPeriod(const TMunkaszamListaParam &params);
// "Oszlopok: 00 - 99"
QString MunkszColumnLine(const TMunkaszamListaParam &params);
// "Munkaszámok: " and every work number of the table in key order, each followed by ", ".
QString MunkszWorkNumberLine(TTable &workNumbers);
// "N2024arc.db"
QString MunkszDatabases(int year);
// A main column (at most two characters): code, two blanks, name; a longer one: "  - " first.
QString MunkszColumnLabel(const QString &code, const QString &name);
// A column of at most two characters is a main column.
bool IsMainColumn(const QString &code);
// Work number, four blanks, name.
QString MunkszWorkNumberLabel(const QString &workNumber, const QString &name);
QString MunkszAmount(double value);
// The head of the HTML and text files.
TListingHead MunkszFileHead(const TMunkaszamListaParam &params, const QString &taxNumber);

// The rows a route lists, in its order. Kinds 1 and 2: per result row (Code, Name, Amount) its
// column, then in kind 2 its work numbers (Code the work number) and its end. Kinds 3 and 4:
// per listed work number (also one without rows) its heading, then in kind 3 its columns
// (Code, Name the column's, Amount), in kind 4 its items, then its end.
struct TMunkszLine
{
    QString Code;
    QString Name;
    double Amount = 0;
};
struct TMunkszVisitor
{
    std::function<void(const TMunkszLine &column, bool first)> Column;
    std::function<void(const TMunkszLine &workNumber)> ColumnDetail;
    std::function<void(const TMunkszLine &column)> ColumnEnd;
    std::function<void(const QString &label, bool first)> WorkNumber;
    std::function<void(const TMunkszLine &column)> WorkNumberColumn;
    // The item's cells: Msz, Ho, Nap, Tart, Kov, Bszam, Megn, Megj and the amount's text.
    std::function<void(const QStringList &cells)> Item;
    std::function<void()> WorkNumberEnd;
};
void WalkMunksz(TTable &result, TTable &detail, TTable &workNumbers, int kind, const TMunkszVisitor &visitor);

void WriteMunkszHtml(QIODevice &file, TTable &result, TTable &detail, const TMunkaszamListaParam &params,
                     const TListingHead &head);
void WriteMunkszText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                     const TMunkaszamListaParam &params, const TListingHead &head);
void WriteMunkszPdf(TPDFReport &report, TTable &result, TTable &detail, const TMunkaszamListaParam &params);
