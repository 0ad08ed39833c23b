#pragma once

#include <QString>
#include <QStringList>

class TTable;
class TZKDB;

// The cash and bank balances above the entry window's row grid: the posted turnovers of the
// balance columns (the base) plus the amounts of the rows still waiting in the user's input
// table (pending).
//
// A list is a comma-separated row of column codes or code beginnings, as in the general
// parameters. Unlike the general column-list rule, an empty item (an emptied list "," or a
// doubled comma) matches nothing here, for the base and the pending rows alike: an emptied
// list must not count every column.
namespace Balances {

// The window's copy of the general parameters' four lists, edited by the basis dialog.
struct TLists
{
    QString CashIn;
    QString CashOut;
    QString BankIn;
    QString BankOut;
};

struct TValues
{
    double CashBase = 0;
    double BankBase = 0;
    double CashPending = 0;
    double BankPending = 0;

    double Cash() const { return CashBase + CashPending; }
    double Bank() const { return BankBase + BankPending; }
};

// The non-empty items of a list.
QStringList Items(const QString &list);
// Whether the column begins with a non-empty item of the list.
bool InList(const QString &list, const QString &column);

// The base of a list: the opening and monthly turnovers of every column beginning with an
// item that is itself a column code of napTable (an item naming no column adds nothing).
// False on an engine error.
bool ListBase(TZKDB &db, TTable &napTable, const QString &list, double &sum);
// Both bases: increasing lists minus decreasing lists.
bool ComputeBases(TZKDB &db, TTable &napTable, const TLists &lists, TValues &values);
// The pending amounts of the rows the input table's filter shows, summed by the engine without
// moving the table: A20 of a row counts once for each of its columns A08 and A10 in each list
// that holds the column (added for an increasing list, subtracted for a decreasing one). False
// on an engine error.
bool ComputePending(TTable &inputTable, const TLists &lists, TValues &values);

// The dialog's text of a list as stored: at most 80 characters, ending in a comma (an empty
// list becomes ",").
QString BasisListText(const QString &typed);

} // namespace Balances
