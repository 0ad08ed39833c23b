#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <functional>

class QIODevice;
class TAFANyilvantartasParam;
class TNListak;
class TPDFReport;
class TTable;

// The VAT register's texts and lines, the same on every route: six cells per item, a total
// line after each group and the VAT balance at the end.

// "2024.  00-05": the year and the month interval.
QString AfaNyilvInterval(const TAFANyilvantartasParam &params);
// "N2024arc.db"
QString AfaNyilvDatabases(int year);
// The head of the HTML and text files, for the company's tax number.
TListingHead AfaNyilvFileHead(const TAFANyilvantartasParam &params, const QString &taxNumber);
// "Fizetendő ÁFA" or "Visszaigényelhető ÁFA".
QString AfaNyilvGroupCaption(int group);
// The six cells of the detail table's current row.
QStringList AfaNyilvItemCells(const TTable &detail);

// A walk over both tables: the items of each group, then its total; afterwards the balance,
// the payable total minus the reclaimable one (a missing group counts 0). The detail table is
// left without its range.
struct TAfaNyilvVisitor
{
    std::function<void(const QStringList &cells)> Item;
    std::function<void(const QString &caption, double total)> GroupTotal;
    std::function<void(double balance)> Balance;
};
void WalkAfaNyilv(TTable &result, TTable &detail, const TAfaNyilvVisitor &visitor);

// The routes over both tables.
void WriteAfaNyilvHtml(QIODevice &file, TTable &result, TTable &detail, const TListingHead &head);
void WriteAfaNyilvText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                       const TListingHead &head);
void WriteAfaNyilvPdf(TPDFReport &report, TTable &result, TTable &detail, const TAFANyilvantartasParam &params);
