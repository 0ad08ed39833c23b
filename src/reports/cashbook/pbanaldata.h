#pragma once

#include <QStringList>

class TListak;
class TPBanalParam;
class TTable;
class TZKDB;

// The data builders of the cash and bank book ("Bank, pénztár analitika"): one temporary
// result table of the lines of a month interval of the year's posted journal rows.
//
// Result table: ID (autoincrement, the order of writing, primary index), Dat (the row's date
// "MMDD", 4), FSZ (the contra column, 4), BSZ (document number, 14), Megj (note, 15), Megn
// (partner name or the row's description, 30), Nov (increase), Csok (decrease), Egy (the
// running balance after the line), BEgy (the document total, set on the last line of each
// document only; null on every other line).
//
// The first line carries the balance before the interval ("Intervallum előtti egyenleg:").
// Each later line is one side of a journal row that lies in the increasing or decreasing
// column list; a row in both lists on both sides gives up to four lines.

// Creates the result table under a new temporary name in the work directory, open and
// exclusive. False on any error.
bool CreatePBAnalTemp(TListak &listak, TTable &result);

// Fills the result from the year's journal archive in "dateind" order, partner names from
// "partner". The writes form one transaction of the engine. Result 0 data (the opening line
// is always written), -1 failure (also an archive date whose month is no number).
int ComputePBAnal(TZKDB &db, TTable &result, const TPBanalParam &params);

// The tables ComputePBAnal reads (see TableLayouts::RunTables): the year's journal and the
// partners.
QStringList PBAnalTables(int year);

// Closes and deletes the result table; errors are ignored.
void DropPBAnalTemp(TTable &result);

// The caption of the opening line.
inline constexpr char16_t PBAnalOpeningCaption[] = u"Intervallum előtti egyenleg:";
