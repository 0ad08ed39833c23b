#pragma once

#include "platform/tableengine/datetime.h"

class TListak;
class TTable;
class TVevoSzallitoParam;
class TZKDB;

// The data builders of the unsettled supplier items of the analytical VAT register: the
// documents whose invoices of an interval are not settled by the VAT closing date.
//
// Partner table: PID (partner code), PNev (name, 30), Egy (the balance of its listed rows);
// primary index PID.
// Item table: PID, BSZ (document number, 14), Kulcs (autoincrement), Megn (partner name, 30),
// Eskelt (an invoice's due date), TDat (an invoice's performance date, a settlement's day),
// Ert (gross), AfaAlap, AfaSzaz, AfaErtek (the VAT split of the gross), Keses (days since the
// due date or payment day, when above 0), Egy (the document's running balance), Megj (note,
// 15); primary index PID;BSZ;Kulcs.

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateAfaFolyTemp(TListak &listak, TTable &partners, TTable &items);

// Lists, once each, the documents of the partners found in params.PartnerTable that hold a
// supplier invoice ("S") when their supplier invoices performed from DatumTol to DatumIg sum
// above 0 and, less the settlements paid up to AfaZarasDatum, leave a balance that does not
// round to 0.00: every invoice row of the chosen kind and every settlement, with the running
// balance. today: the day Keses counts to. One engine transaction writes both tables. Result 0
// data, 3 nothing to list, -1 failure.
int ComputeAfaFoly(TZKDB &db, TTable &partners, TTable &items, const TVevoSzallitoParam &params,
                   TDateTime today = DateTimeUtil::Today());

// Closes and deletes both tables; errors are ignored.
void DropAfaFolyTemp(TTable &partners, TTable &items);
