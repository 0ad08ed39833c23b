#pragma once

#include <QString>
#include <QStringList>

class TAFAAnalParam;
class TListak;
class TTable;
class TZKDB;

// The data builders of the analytical VAT register ("Analitikus ÁFA nyilvántartás"): the VAT
// items of an MMDD interval of the year for the chosen VAT columns, from the books (the VAT
// analytics of the posted vouchers) and from the current account (nfolyo), grouped per VAT
// key or per VAT column.
//
// Summary table (a group): ASzaz, AFAKEY, Kulcs (autoincrement), AOszl (4), K_Alap, K_AFA,
// K_Brutto (from the books), F_Alap, F_AFA, F_Brutto (from the current account), Nev (the VAT
// key's name, 30); primary index ASzaz;AFAKEY;Kulcs, index "OszInd" on AOszl.
// Detail table (an item): ASzaz, AFAKEY, TDat, Kulcs (autoincrement), AOszl (4), BSZ (14),
// Megn (30), Alap, AFAert, Brutto, Jel (4: empty from the books, "FO" a supplier invoice,
// ">" and the deferral days a deferred customer invoice), Megj (15); primary index
// ASzaz;AFAKEY;TDat;Kulcs, index "OszInd" on AOszl;TDat. Both indexes "OszInd" ignore case.

namespace AfaAnalOrder {
inline constexpr int PerKey = 1;
inline constexpr int PerColumn = 2;
} // namespace AfaAnalOrder

namespace AfaAnalPartners {
inline constexpr int Customers = 1;
inline constexpr int Suppliers = 2;
} // namespace AfaAnalPartners

// The index both tables stand on for a grouping: the primary one per key, "OszInd" per column.
QString AfaAnalIndexName(int rendezes);

// Creates both tables under new temporary names in the work directory, open and exclusive.
// False on any error.
bool CreateAfaAnalTemp(TListak &listak, TTable &result, TTable &detail);

// Fills both tables: the booked VAT rows of the interval (plain string order of their MMDD)
// and columns with their voucher's document, partner or description and note; then for
// customers the invoices whose deferral ends in the interval, with what is unpaid at its end,
// once per partner, document and VAT key (a receipt without a VAT key paying each key its
// share of the document's invoices); for suppliers the supplier invoices performed in the
// interval in the year; then one summary row per group. Partner names and the VAT key names
// (of the rate table of the last booked row's posting year, of Ev when none) are read once;
// one engine transaction writes both tables, which are left on the grouping's index. Result 0
// data, 3 nothing to list, -1 failure (also an MMDD that is no day of the year where a date is
// needed, or a rate table that does not open).
int ComputeAfaAnal(TZKDB &db, TTable &result, TTable &detail, const TAFAAnalParam &params);

// The tables ComputeAfaAnal reads (see TableLayouts::RunTables): the year's VAT analytics, the
// journals and VAT rates of the years its vouchers may stand in (TAnaVoucherLookup::YearsOf),
// the open items and the partners; the unsettled items (ComputeAfaFoly) read no more.
QStringList AfaAnalTables(int year);

// Closes and deletes both tables; errors are ignored.
void DropAfaAnalTemp(TTable &result, TTable &detail);
