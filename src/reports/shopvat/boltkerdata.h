#pragma once

#include <QString>
#include <QStringList>

class TBoltiKiskerListaParam;
class TListak;
class TNaploAltParAdat;
class TTable;
class TZKDB;

// The data builders of the shop retail VAT ("Bolti kiskereskedelmi ÁFA"). Which journal
// columns are retail purchases (K01), retail sales (K02) and retail sales VAT (K03) comes from
// the general parameters of the year open in the program.
//
// List type 1, the interval details:
// result table, one row per VAT rate and key: AFA, AFAKEY (primary index), Megn (the key's
// name, 30), Alap, AFAer, Brutto;
// detail table, one row per purchase or stock item: AFA, AFAKEY, TDat, Bszam (14), Kulcs
// (autoincrement), Megn (partner name, description, "Nyitó" or "Záró", 30), Alap, AFAer,
// Brutto; primary index AFA;AFAKEY;TDat;Bszam;Kulcs.
// List type 2, the VAT computation: the result table is the computation table, one row per
// month: Kulcs (autoincrement, the month), Szoveg (caption, 30), Nulla, Hat_tiz, H_ot (the
// purchases at 5, 15 and 20 %), Termek (their sum), Ertek (the sales), Koef, Mod_Ertek (sales
// times the coefficient); the detail table is not created.

namespace BoltKerList {
inline constexpr int Details = 1;
inline constexpr int VatComputation = 2;
} // namespace BoltKerList

// Creates the tables of the list type under new temporary names in the work directory, open
// and exclusive. False on any error.
bool CreateBoltKerTemp(TListak &listak, TTable &result, TTable &detail, const TBoltiKiskerListaParam &params);

// Fills the tables and params.Eredmeny: list 1 [0] the VAT ratio; list 2 [0] the VAT payable,
// [1] the VAT booked so far, [2] the VAT still to be booked. Every source is read once and one
// transaction of the engine writes the tables. In 2006 a computation up to a month past August
// lists the months from September only, and its closing row of August or its opening row of
// September carries the stock's caption. Result 0 data, 3 nothing to list, -1 failure.
int ComputeBoltKer(TZKDB &db, TTable &result, TTable &detail, TBoltiKiskerListaParam &params,
                   const TNaploAltParAdat &generalParams);

// The tables ComputeBoltKer reads (see TableLayouts::RunTables): the year's VAT rates, VAT
// analytics and chart, the journals its vouchers may stand in (TAnaVoucherLookup::YearsOf), the
// open items and the partners.
QStringList BoltKerTables(int year);

// Closes and deletes the tables; errors are ignored.
void DropBoltKerTemp(TTable &result, TTable &detail);

// The computation row's caption of a month 1..12, as the rows are written outside 2006.
QString BoltKerMonthCaption(int month);
