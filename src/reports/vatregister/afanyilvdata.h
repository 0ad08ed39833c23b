#pragma once

#include <QString>
#include <QStringList>

class TAFANyilvantartasParam;
class TListak;
class TNaploAltParAdat;
class TTable;
class TZKDB;

// The data builders of the VAT register ("ÁFA nyilvántartás"): two temporary tables of the
// payable and reclaimable VAT rows of a month interval of the year's posted journal rows.
//
// Result table (the groups): ID (1 payable, 2 reclaimable; primary index), Egy (the group's
// total). Only groups with items have a row.
// Detail table (the items): ID (the group), Ho and Nap (month and day of the row's date, 2
// each), Kulcs (autoincrement), Bszam (document number, 14), Megn (partner name or the row's
// description, 30), Megj (note, 15), Ertek (the amount), Srsz (the item's number, running
// through both groups); primary index ID;Ho;Nap;Kulcs.

namespace AfaNyilvGroup {
inline constexpr int Payable = 1;
inline constexpr int Reclaimable = 2;
} // namespace AfaNyilvGroup

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateAfaNyilvTemp(TListak &listak, TTable &result, TTable &detail);

// Fills both tables from the year's journal archive in "dateind" order: a row is payable when
// its debit column is in AF02 or its credit column in AF04, reclaimable when its debit column
// is in AF06 or its credit column in AF08 (generalParams: the lists of the year open in the
// program, whichever year is listed); it counts at most once in each group and may count in
// both, with its own sign. The writes form one transaction of the engine. Result 0 data, 3
// nothing to list, -1 failure (also an archive date whose month is no number).
int ComputeAfaNyilv(TZKDB &db, TTable &result, TTable &detail, const TAFANyilvantartasParam &params,
                    const TNaploAltParAdat &generalParams);

// The tables ComputeAfaNyilv reads (see TableLayouts::RunTables): the year's journal and the
// partners.
QStringList AfaNyilvTables(int year);

// Closes and deletes both tables; errors are ignored.
void DropAfaNyilvTemp(TTable &result, TTable &detail);
