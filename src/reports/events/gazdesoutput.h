#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QIODevice;
class TGazdasagiEsemeny;
class TNListak;
class TPDFReport;
class TTable;

// The economic events' texts and lines on every route. The item columns come in two variants:
// with the serial number (the chronological list with "Sorszám nyomtatása") and without it.

// "2006.  00-05": the year and the month interval.
QString GazdEsInterval(const TGazdasagiEsemeny &params);
// "N2006arc.db"
QString GazdEsDatabases(int year);
// The head of the HTML and text files, for the company's tax number.
TListingHead GazdEsFileHead(const TGazdasagiEsemeny &params, const QString &taxNumber);
// Whether the items carry their serial numbers.
bool GazdEsWithSerial(const TGazdasagiEsemeny &params);

// The cells of the detail table's current row. HTML and text join the note with the cash or
// bank document number and the document number with the reference ("  " in HTML, "-" in
// text); PDF keeps the four apart.
enum class TGazdEsCells { Html, Text, Pdf };
class TGazdEsItemCells
{
public:
    // detail: the open item table, whose field numbers the values are read by.
    TGazdEsItemCells(TTable &detail, bool withSerial, TGazdEsCells route);

    // The cells of an item, its fields' values by field number (as WalkGazdEs reads them).
    QStringList Cells(const QVector<QVariant> &item) const;

private:
    bool m_withSerial;
    TGazdEsCells m_route;
    int m_serial, m_month, m_day, m_debit, m_credit, m_note, m_cashDocument, m_document, m_reference, m_name,
        m_value, m_documentTotal;
};

// A group's totals: chronological the month's income and expense and their running totals,
// by column the column's name and total (Income).
struct TGazdEsTotals
{
    QString Name;
    double Income = 0;
    double Expense = 0;
    double RunningIncome = 0;
    double RunningExpense = 0;
};

// A walk over both tables: each group's items, then its totals. The items are read in the
// detail table's index order a page at a time, each page in one statement (every field by its
// number): a year lists a hundred thousand. An item opens a new page when the option asks for
// it: chronologically when its month differs from the item's before, by column when its
// column does (the first item never).
struct TGazdEsVisitor
{
    std::function<void(const QVector<QVariant> &item, bool newPage)> Item;
    std::function<void(const TGazdEsTotals &totals)> GroupTotal;
};
void WalkGazdEs(TTable &result, TTable &detail, const TGazdasagiEsemeny &params, const TGazdEsVisitor &visitor);

// The PDF row definitions: 1 the items (with or without the serial column), 2 the totals.
void DefineGazdEsPdfRows(TPDFReport &report, bool withSerial);

// The routes over both tables.
void WriteGazdEsHtml(QIODevice &file, TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
                     const TListingHead &head);
void WriteGazdEsText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                     const TGazdasagiEsemeny &params, const TListingHead &head);
void WriteGazdEsPdf(TPDFReport &report, TTable &result, TTable &detail, const TGazdasagiEsemeny &params);
