#pragma once

#include <QStringList>

#include "platform/tableengine/datetime.h"

class TFolyoAdat;
class TListak;
class TTable;
class TVevoSzallitoParam;
class TZKDB;

// The data builders of the settled and unsettled invoices ("Rendezett, rendezetlen
// számlák"): the documents settled in an interval, unsettled at a state date, or both, of
// customers or suppliers, or the settlements without an invoice, up to the state date.
//
// Partner table: PID (partner code), PNev (name, 30), Egy (the listed rows' balance); primary
// index on PID.
// Item table: PID, BSZ (document number, 14), Kulcs (insertion order), Megn (partner name,
// 30), Eskelt (an invoice's due date), TDat (an invoice's performance date, a settlement's
// date), Ert (amount), Egy (the document's running balance), AfaSzaz (VAT percent), Keses and
// Kamat (days late and interest of a settlement paid late, empty otherwise); primary index
// on PID;BSZ;Kulcs.
// VAT summary table: AfaSzaz, AfaKey, Ert (what the unsettled documents still owe at the rate
// and key; a settlement without a VAT column owes under each key of its document's listed
// invoices in proportion to their gross); primary index on AfaSzaz;AfaKey.

// Creates the three tables under new temporary names in the work directory, open and
// exclusive. False on any error.
bool CreateRendSzamlaTemp(TListak &listak, TTable &partners, TTable &items, TTable &vat);

// Walks the open items once in partner and document order; a partner is listed only when
// found in params.PartnerTable on its current index. The unsettled list leaves DatumTol at 0
// in params, the others Szempont at 2 (they always go by due date). The writes form one
// transaction of the engine. Result 0 data, 3 nothing to list, -1 failure.
int ComputeRendSzamla(TZKDB &db, TTable &partners, TTable &items, TVevoSzallitoParam &params, TTable &vat);

// The tables ComputeRendSzamla reads (see TableLayouts::RunTables): the company's open items, late
// interest rates and partners.
QStringList RendSzamlaTables();

// Closes and deletes the three tables; errors are ignored.
void DropRendSzamlaTemp(TTable &partners, TTable &items, TTable &vat);

// The date a row is compared with the state date: by performance date an invoice's F09, by
// due date its F05; a settlement always by its own date F05.
TDateTime RendSzamlaRowDate(const TFolyoAdat &row, qint16 szempont);
