#pragma once

#include <QStringList>

class THaviOsszParameterek;
class TListak;
class TTable;
class TZKDB;

// The data builders of the monthly summary ("Havi összesítő"): the lines the year's definition
// table N<yyyy>HOO defines, summed from the journal columns' monthly turnovers (monthly) or
// from the journal rows of a date interval (daily).
//
// Result table: H00 (line number, numbered by the table, primary key), H02 (row type, 1),
// H04 (line text, 40), Ertek (amount of the interval), Gongy (cumulative amount).
// Detail table: the sub-columns of the "S" lines: H00 (the line's number), FSZ (column code,
// 4), H04 (column name, 30), Ertek, Gongy; primary index H00;FSZ.

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateHaviOsszTemp(TListak &listak, TTable &result, TTable &detail);

// Fills both tables from the definitions of params.Ev, in key order. A daily run clears
// params.Gongyolt: its amounts have no cumulative column. The writes form one transaction.
// Result 0 data, 3 nothing to list (no definition of a known type), -1 failure (a missing
// table, a month outside 0..14 reaching the sums of the sub-columns).
int ComputeHaviOssz(TZKDB &db, TListak &listak, TTable &result, TTable &detail, THaviOsszParameterek &params);

// The tables ComputeHaviOssz reads (see TableLayouts::RunTables): the year's definitions and chart,
// and its journal, which the daily kind sums.
QStringList HaviOsszTables(int year);

// Closes and deletes both tables; errors are logged.
void DropHaviOsszTemp(TTable &result, TTable &detail);
