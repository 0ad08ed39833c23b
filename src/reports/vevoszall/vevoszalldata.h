#pragma once

#include <QStringList>

class TListak;
class TTable;
class TVevoSzallParam;
class TZKDB;

// The data builders of the customer and supplier register ("Vevő - Szállító nyilvántartás"):
// the partners whose posted rows touch a list of journal columns in a month interval, with
// their items.
//
// Result table, one row per partner: PID (primary index), PNev (30), PAdo (tax number, 20),
// AFAalap, AFAert, Brutto (the totals); secondary index "Pnev" on Pnev;PID, case-insensitive.
// Detail table, one row per item: PID, Kulcs (autoincrement), TDat (month and day of the
// journal row in the year of its archive, so a voucher of the year before keeps its own year;
// empty when they make no date), Bszam (14), AFAalap, AFA (percent), AFAert, Brutto; primary
// index PID;Kulcs, so a partner's items keep the order found.

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateVevoSzallTemp(TListak &listak, TTable &result, TTable &detail);

// Archive source: the journal rows of the months, in date order, whose debit or credit column
// is in the list and neither of whose columns is a VAT column, with their amount as base.
// VAT source: the VAT analytics rows of the months whose VAT column is in the list and is a
// VAT column, with base, percent, VAT and gross, their date, document and partner from the
// voucher's journal row (a row without one is left out); a year without VAT analytics has no
// rows. Either way only rows whose partner is in params.PartnerTable count. Columns' VAT flags
// and partners are read once; one transaction of the engine writes both tables. Result 0
// data, 3 nothing to list, -1 failure.
int ComputeVevoSzall(TZKDB &db, TTable &result, TTable &detail, const TVevoSzallParam &params);

// The tables ComputeVevoSzall reads (see TableLayouts::RunTables): the year's chart and VAT
// analytics, the journals its vouchers may stand in (TAnaVoucherLookup::YearsOf), and the partners.
QStringList VevoSzallTables(int year);

// Closes and deletes both tables; errors are ignored.
void DropVevoSzallTemp(TTable &result, TTable &detail);
