#pragma once

#include <QStringList>

#include "platform/tableengine/datetime.h"

class TFolyoAdat;
class TFolyoBizszamSzerParam;
class TListak;
class TTable;
class TZKDB;

// The data builders of the open items by document ("Folyószámla bizonylatszám szerint"): the
// settled or the unsettled documents of customers or suppliers with all their rows.
//
// Result table: PID (partner code), BSZ (document number, 14), Kulcs (insertion order), Megn
// (partner name, 30), Eskelt (the document's due date), TDat (date of payment of a
// settlement), Ert (amount), Egy (the document's running balance), Keses and Kamat (days late
// and interest of a settlement paid late, empty otherwise); primary index on PID;BSZ;Kulcs.

// Creates the result table under a new temporary name in the work directory, open and
// exclusive. False on any error.
bool CreateFolyoBizSzerTemp(TListak &listak, TTable &result);

// Walks the open items once in partner and document order and lists every document of the
// chosen settledness that has an invoice row of the chosen kind. The writes form one
// transaction of the engine. Result 0 data, 3 nothing to list, -1 failure.
int ComputeFolyoBizSzer(TZKDB &db, TTable &result, const TFolyoBizszamSzerParam &params);

// The tables ComputeFolyoBizSzer reads (see TableLayouts::RunTables): the company's open items,
// late interest rates and partners.
QStringList FolyoBizSzerTables();

// Closes and deletes the result table; errors are ignored.
void DropFolyoBizSzerTemp(TTable &result);

// The signed amount of a row in a document's balance: a settlement subtracts, an invoice of
// the chosen kind adds, any other row counts nothing.
double FolyoBizSzerItemAmount(const TFolyoAdat &row, bool vevo);
