#pragma once

#include "reports/frame/listinghead.h"

#include <QList>
#include <QStringList>
#include <functional>

class QIODevice;
class TAFAAnalParam;
class TNListak;
class TPDFReport;
class TTable;

// The analytical VAT register's texts and lines, the same on every route: per group its items
// and three footer lines, the three grand totals; then, when asked for, the unsettled supplier
// items partner by partner and their total.

// "2024. 0101-0131"
QString AfaAnalInterval(const TAFAAnalParam &params);
// "Nfolyo.db; N2024ana.db; "
QString AfaAnalDatabases(int year);
// "Nfolyo.db"
QString AfaFolyDatabases();
// "ÁFA alap összesen:" per key, "ÁFA oszlop összesen:" per column.
QString AfaAnalGroupTotalCaption(int rendezes);

// The register's two tables and the unsettled items' two tables (null when not asked for),
// and the form: detailed or summarised.
struct TAfaAnalTables
{
    TTable &Result;
    TTable &Detail;
    TTable *FolyoPartners = nullptr;
    TTable *FolyoItems = nullptr;
    bool Detailed = true;
};

// A walk over the register: each group's items (eight cells: sign, day, document, name, base,
// percent, VAT, gross; the detailed form only) and its three footer lines (the caption in the
// name's cell, the percent only in the summarised form), then the three grand totals of the
// books, the current account and both, each of base, VAT and gross. A group lists the items
// of its key or, per column, of its column: the tables stand on the grouping's index, so the
// items are read once in that order beside the groups.
struct TAfaAnalVisitor
{
    std::function<void(const QStringList &cells)> Item;
    std::function<void(const QList<QStringList> &lines)> GroupFooter;
    std::function<void(const QList<QStringList> &lines)> GrandTotals;
};
void WalkAfaAnal(const TAfaAnalTables &tables, const TAFAAnalParam &params, const TAfaAnalVisitor &visitor);

// A walk over the unsettled items in partner order: each partner's items (ten cells:
// document, due date, day, name, gross, percent, VAT, balance, days late, empty; the detailed
// form only), the partner's name and balance, and at the end the total of the balances.
struct TAfaFolyVisitor
{
    std::function<void(const QStringList &cells)> Item;
    std::function<void(const QString &name, double balance)> Partner;
    std::function<void(double total)> Total;
};
void WalkAfaFoly(const TAfaAnalTables &tables, const TAfaFolyVisitor &visitor);

// The heads of the HTML and text files, for the company's tax number.
TListingHead AfaAnalFileHead(const TAFAAnalParam &params, const QString &taxNumber);
TListingHead AfaFolyFileHead(const TAFAAnalParam &params, const QString &taxNumber);

// The texts of the window the PDF's conditions quote as typed; the customers' deferral days
// are quoted from the parameters, as the run took them.
struct TAfaAnalPdfTexts
{
    QString Columns;
    QString SupplierStart;  // with the unsettled items
    QString ClosingDate;    // with the unsettled items
};

// The routes; the unsettled items follow the register when the tables hold them, and the
// document ends once, after the last part.
void WriteAfaAnalHtml(QIODevice &file, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                      const QString &taxNumber);
void WriteAfaAnalText(const TNListak &lists, QIODevice &file, const TAfaAnalTables &tables,
                      const TAFAAnalParam &params, const QString &taxNumber);
void WriteAfaAnalPdf(TPDFReport &report, const TAfaAnalTables &tables, const TAFAAnalParam &params,
                     const TAfaAnalPdfTexts &texts);
