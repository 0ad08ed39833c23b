#pragma once

#include <QString>
#include <QStringList>

class TKKapcsParameterek;
class TListak;
class TTable;
class TZKDB;

// The data builders of the budget linkage ("Költségvetési kapcsolatok"): per chosen
// definition its charge month by month from the opening period to params.Honap, the charge
// total and the payment total, from the period turnovers of the year's journal columns.
//
// Result table, a row per chosen definition: ID (the definition's KK00, primary index), Megn
// (its name, 30), Tossz (charge total), TBef (payment total).
// Detail table, a row per definition and month: ID, Honap (0..13), Megn (14: "Nyitó érték:"
// or "01.hónap:"...), Ertek (the signed charge of the month); primary index ID;Honap.
//
// Every column, main and sub-column alike, is matched against the four lists of every chosen
// definition (as TParam::IsInColumnList matches); each list it matches counts. KK04 adds and KK06
// subtracts the month's turnover to the month's detail row and the charge; KK08 adds and KK10
// subtracts the turnover of the months to the payment. A definition gets its detail rows, one
// per month, as soon as one column matches KK04 or KK06, zero or not.

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateKoltsKapcsTemp(TListak &listak, TTable &result, TTable &detail);

// Fills both tables; the chart of the year is read once and the writes form one transaction.
// Result 0 data, 3 nothing to list (no definition chosen, or no journal column), -1 failure
// (a missing chart, a month outside 0..13).
int ComputeKoltsKapcs(TZKDB &db, TTable &result, TTable &detail, const TKKapcsParameterek &params);

// The tables ComputeKoltsKapcs reads (see TableLayouts::RunTables): the year's chart, and its
// definitions, which the window reads as it computes.
QStringList KoltsKapcsTables(int year);

// Closes and deletes both tables; errors are logged.
void DropKoltsKapcsTemp(TTable &result, TTable &detail);

// The detail row's label of a month: "Nyitó érték:" for 0, else "01.hónap:" and on.
QString KoltsKapcsMonthLabel(int month);
