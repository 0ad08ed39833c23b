/*
 * Maps an entry field's tag to the lookup sheet it opens, to the filter text for the column list,
 * to the popup items a sheet enables and to whether a dragged row is accepted. SheetOfField is the
 * central mapping: AcceptsDrop compares the shown sheet with its answer, while PopupItems and
 * RightOf work from a sheet value alone. The functions keep no state.
 */
#include "journal/entry/lookuprules.h"

#include "journal/checks/entrycheckdispatcher.h"

namespace LookupRules {

namespace {

bool IsColumnField(int tag)
{
    // Column fields are the tags from Debit through BookingColumn inclusive, so this range check
    // relies on those tags being contiguous; any tag numbered between them also counts as a column
    // field.
    return tag >= EntryField::Debit && tag <= EntryField::BookingColumn;
}

} // namespace

TLookupSheet SheetOfField(int tag, bool cashBankPage)
{
    switch (tag) {
    // AutoCode opens its sheet only on the cash/bank page. Elsewhere it gets Empty, which
    // AcceptsDrop then refuses.
    case EntryField::AutoCode: return cashBankPage ? TLookupSheet::AutoCodes : TLookupSheet::Empty;
    case EntryField::Partner: return TLookupSheet::Partners;
    case EntryField::Reference: return TLookupSheet::OpenItems;
    case EntryField::VatPercent: return TLookupSheet::VatRates;
    default: return IsColumnField(tag) ? TLookupSheet::Columns : TLookupSheet::Empty;
    }
}

QString ColumnFilter(int tag, bool vatOnDebitSide)
{
    switch (tag) {
    case EntryField::Debit: return QStringLiteral("N08 = 'I'");
    case EntryField::Credit: return QStringLiteral("N10 = 'I'");
    case EntryField::CashVatColumn:
        // On a cash/bank entry the VAT column list is narrowed further by N08: 'I' when the VAT
        // sits on the debit side, 'N' otherwise.
        return vatOnDebitSide ? QStringLiteral("N18 = 'I' and N08 = 'I'") : QStringLiteral("N18 = 'I' and N08 = 'N'");
    case EntryField::InvoiceVatColumn: return QStringLiteral("N18 = 'I'");
    default: return QString();
    }
}

TPopupItems PopupItems(TLookupSheet sheet, const TPopupState &s)
{
    switch (sheet) {
    case TLookupSheet::AutoCodes: {
        // The results go to Delete, Modify and New in that order. Delete and Modify need the
        // right, an open year, the cash/bank page and rows, while New needs only the right and an
        // open year.
        const bool rows = s.HasRight && s.YearOpen && s.CashBankPage && s.HasRows;
        return {rows, rows, s.HasRight && s.YearOpen};
    }
    case TLookupSheet::Columns:
    case TLookupSheet::VatRates: {
        const bool rows = s.HasRight && s.YearOpen && s.HasRows;
        // Delete is also withheld once the current row is used in the books, while Modify stays
        // enabled.
        return {rows && !s.RowUsed, rows, s.HasRight && s.YearOpen};
    }
    case TLookupSheet::Partners: {
        // Partners do not depend on the year being open.
        const bool rows = s.HasRight && s.HasRows;
        return {rows && !s.RowUsed, rows, s.HasRight};
    }
    case TLookupSheet::Empty:
    case TLookupSheet::OpenItems: break;
    }
    // Empty and OpenItems enable no item, so all three flags stay false.
    return {};
}

int RightOf(TLookupSheet sheet)
{
    switch (sheet) {
    case TLookupSheet::AutoCodes: return AutoCodesRight;
    case TLookupSheet::Columns: return ColumnsRight;
    case TLookupSheet::Partners: return PartnersRight;
    case TLookupSheet::VatRates: return VatRatesRight;
    case TLookupSheet::Empty:
    case TLookupSheet::OpenItems: break;
    }
    return 0;
}

bool AcceptsDrop(int fieldTag, TLookupSheet shown, bool cashBankPage, const TFokSzamAdat &column)
{
    // The shown sheet must be the one the field opens. Empty is refused even when both sides
    // match, for example AutoCode off the cash/bank page.
    if (shown != SheetOfField(fieldTag, cashBankPage) || shown == TLookupSheet::Empty)
        return false;
    switch (fieldTag) {
    // Debit takes a column whose N10 is 0 and Credit one whose N10 is 1; any other N10 value fits
    // neither.
    case EntryField::Debit: return column.N10 == 0;
    case EntryField::Credit: return column.N10 == 1;
    case EntryField::CashVatColumn: return column.N12 == 1;
    default: return true;
    }
}

} // namespace LookupRules
