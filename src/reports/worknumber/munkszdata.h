#pragma once

#include <QStringList>

class TListak;
class TMunkaszamListaParam;
class TTable;
class TZKDB;

// The data builders of the work-number extract ("Munkaszámos kivonat"): how the work-number
// items of the year's posted vouchers fall on the journal columns of each voucher's first row.
//
// List kinds 1 and 2: result table Oszl (4), Megn (30), Ert, one row per column in the column
// interval and per main column (its first two characters) of a longer one, primary index Oszl;
// detail table Oszl, Msz (13), Megn, Ert, one row per column and work number, primary index
// Oszl;Msz.
// Kinds 3 and 4: result table Msz, Oszl, Megn (the work number's name), OMegn (the column's
// name), Ert, primary index Msz;Oszl; detail table Msz, Oszl (kind 4 only), Kulcs (order of
// creation), Ho, Nap, Tart, Kov, Bszam (14), Megn (30), Megj (30), Ert, one row per item and
// column side (kind 3) or per item under its debit column (kind 4), primary index Msz;Kulcs
// (kind 3) or Msz;Oszl;Kulcs (kind 4).
namespace MunkszKind {
inline constexpr int ColumnTotals = 1;
inline constexpr int ColumnDetails = 2;
inline constexpr int WorkNumberTotals = 3;
inline constexpr int WorkNumberItems = 4;
} // namespace MunkszKind

// Kinds 3 and 4 list per work number, kinds 1 and 2 per column.
inline bool IsWorkNumberKind(int kind)
{
    return kind >= MunkszKind::WorkNumberTotals;
}

// Creates both tables of the kind under new temporary names in the work directory, open and
// exclusive. False on any error.
bool CreateMunkszTemp(TListak &listak, TTable &result, TTable &detail, int kind);

// Walks the year's journal once in key order beside its work-number items in voucher order;
// only a voucher's first row inside the date interval counts, and only items whose work number
// params.MunkaszamTable holds. The work numbers, column names and partner names are read once,
// the totals summed in memory and every row written once, in one transaction of the engine.
// Result 0 data, 3 nothing to list, -1 failure.
int ComputeMunksz(TZKDB &db, TTable &result, TTable &detail, const TMunkaszamListaParam &params);

// The tables ComputeMunksz reads (see TableLayouts::RunTables): the year's journal, chart and
// work-number items, the company's work numbers and partners.
QStringList MunkszTables(int year);

// Closes and deletes both tables; errors are ignored.
void DropMunkszTemp(TTable &result, TTable &detail);
