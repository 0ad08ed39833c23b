#pragma once

#include <QStringList>

class TGazdasagiEsemeny;
class TListak;
class TNaploAltParAdat;
class TTable;
class TZKDB;

// The data builders of the economic events ("Gazdasági események"): two temporary tables of
// the posted journal rows of a month interval, chronological or by column.
//
// Result table (the groups), primary index on ID: ID (chronological: the month "00".."13"; by
// column: the column code, 4), Megn (by column: the column's name, 30), hbev and hkiad (the
// group's income and expense; by column hbev is the column's total), intbev and intkiad
// (chronological: the running totals over the listed months).
// Detail table (the items), primary index on ID;ID2: ID (the group), ID2 (autoincrement), Ho
// and Nap (month and day, 2 each), To and Ko (debit and credit column, 4 each), Megj (15),
// PBI (14), Bszam (14), HIV (14), Megn (partner name or the row's description, 30), Ertek
// (the amount), Biz (chronological: the document total on the last item of each document,
// else 0), Srsz (chronological with serial numbers: "3/200603" for the third item of March
// 2006, else empty; 12).
//
// Chronological: every row of the interval is an item of its month. Its income is its amount
// when the main column (first two characters) of its debit side is in ARC02 or else that of
// its credit side in ARC04, its expense likewise by ARC06 and ARC08; a document (a run of rows
// with the same number and date) adds an amount when its debit main column is in ARC02 and
// subtracts it otherwise. By column: a row is an item of each side whose column lies in the
// interval (string order) or the list (prefix) and is in the chart of accounts; the column's
// total adds its amount. The lists are those of the year open in the program (generalParams),
// whichever year is listed.

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateGazdEsTemp(TListak &listak, TTable &result, TTable &detail);

// Fills both tables from the year's archive in "dateind" order; the writes form one
// transaction of the engine. Result 0 data, 3 nothing to list, -1 failure (also an archive
// date whose month is no number).
int ComputeGazdEs(TZKDB &db, TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
                  const TNaploAltParAdat &generalParams);

// The tables ComputeGazdEs reads (see TableLayouts::RunTables): the year's journal and chart, and
// the partners.
QStringList GazdEsTables(int year);

// Closes and deletes both tables; errors are ignored.
void DropGazdEsTemp(TTable &result, TTable &detail);
