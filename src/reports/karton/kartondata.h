#pragma once

#include <QStringList>

class TFokSzamAdat;
class TKartonParam;
class TListak;
class TTable;
class TZKDB;

// The data builders of the ledger card ("Karton teljes évre"): one temporary result table of
// the year's journal columns with their fifteen period turnovers.
//
// Result table: FSZ (column code, 4), Megn (the Hungarian or foreign name, 30), GY00..GY14
// (the turnovers of the opening period, the months and the two closing periods); primary
// index on FSZ, so rows are read back in code order.

// Creates the result table under a new temporary name in the work directory, open and
// exclusive. False on any error.
bool CreateKartonTemp(TListak &listak, TTable &result);

// Fills the result from the year's chart of accounts: every main column (a two-character
// code), a non-bookable one with the turnovers of its whole group; in the detailed variant
// also every other column with any turnover. The writes form one transaction of the engine.
// Result 0 data, 3 nothing to list, -1 failure.
int ComputeKarton(TZKDB &db, TTable &result, const TKartonParam &params);

// The tables ComputeKarton reads (see TableLayouts::RunTables): the year's chart.
QStringList KartonTables(int year);

// Closes and deletes the result table; errors are ignored.
void DropKartonTemp(TTable &result);

// Appends one column to the result, the name in the list's language.
void AppendKartonRow(TTable &result, const TFokSzamAdat &column, bool hungarian);
