#pragma once

#include "journal/entry/entrymode.h"

#include "database/records/fokszamadat.h"

#include <QString>

// What the lookup page beside the entry fields offers, without the window: which sheet a field
// opens, how the column list is filtered for it, what its popup allows and which field takes
// a dragged row.

// The sheets of the lookup page, by their index.
enum class TLookupSheet { Empty = 0, AutoCodes = 1, Columns = 2, Partners = 3, OpenItems = 4, VatRates = 5 };

namespace LookupRules {

// The rights that open the master data from the lookup page.
inline constexpr int AutoCodesRight = 329;  // "Automata kontírkód menüpont"
inline constexpr int ColumnsRight = 324;    // "Főkönyvi törzs menüpont"
inline constexpr int PartnersRight = 327;   // "Partnerek menüpont"
inline constexpr int VatRatesRight = 323;   // "ÁFA százalékok menüpont"

// The sheet whose rows the field with the tag takes (the automatic codes only on the cash/bank
// page); Empty for a field without a lookup.
TLookupSheet SheetOfField(int tag, bool cashBankPage);

// The column list's filter for a column field: debit, credit, the VAT column of a cash/bank
// entry by the side that carries the VAT, any VAT column of an invoice, none for the booking
// column.
QString ColumnFilter(int tag, bool vatOnDebitSide);

// The state a popup item is judged by.
struct TPopupState
{
    bool HasRight = false;
    bool YearOpen = false;
    bool CashBankPage = false;
    bool HasRows = false;
    // The current row has been used in the books (columns, partners, VAT rates).
    bool RowUsed = false;
};
struct TPopupItems
{
    bool Delete = false;
    bool Modify = false;
    bool New = false;
};
TPopupItems PopupItems(TLookupSheet sheet, const TPopupState &state);

// The right a sheet's master data needs; 0 for the sheets without an editor.
int RightOf(TLookupSheet sheet);

// Whether the field with the tag takes a row dragged from the shown sheet's grid: only from a
// lookup grid (not from the field itself), the sheet fitting the field, and a column only on
// its own side (a VAT column field only one that may carry VAT).
bool AcceptsDrop(int fieldTag, TLookupSheet shown, bool cashBankPage, const TFokSzamAdat &column);

} // namespace LookupRules
