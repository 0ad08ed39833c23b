/*
 * Copies what the cash/bank and invoice page controls show into the page's record, field by field.
 * Month, day and the column codes are trimmed, while the document numbers, names, reference and
 * notes are taken as typed.
 */
#include "journal/entry/entryfieldread.h"

#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"

#include <QLineEdit>

namespace EntryFields {

void Read(const TCashBankFields &fields, TSorAdat &row)
{
    row.A02 = fields.Month->text().trimmed();
    row.A04 = fields.Day->text().trimmed();
    row.A08 = fields.Debit->text().trimmed();
    row.A10 = fields.Credit->text().trimmed();
    row.A11 = fields.VatColumn->text().trimmed();
    row.AFADAT = fields.VatDate->Date();
    row.A12 = fields.DocNumber->text();
    row.PBIZ = fields.CashDocNumber->text();
    row.PNEV = fields.Partner->text();
    row.A14 = fields.Reference->text();
    row.A18 = fields.Description->text();
    row.A16 = fields.Note->text();
    row.A20 = fields.Gross->Value();
    row.A22 = fields.VatPercent->Value();
    row.A24 = fields.VatBase->Value();
    row.A26 = fields.VatAmount->Value();
}

void Read(const TInvoiceFields &fields, TSorAdatFolyo &row)
{
    row.S04 = fields.Partner->text();
    row.S10 = fields.PerformanceDate->Date();
    row.S05 = fields.DueDate->Date();
    row.S06 = fields.DocNumber->text();
    // Both column codes of an invoice are trimmed; the partner and the document number keep any
    // surrounding spaces.
    row.S11 = fields.VatColumn->text().trimmed();
    row.S08 = fields.VatPercent->Value();
    row.S09 = fields.BookingColumn->text().trimmed();
    row.S07 = fields.Gross->Value();
}

} // namespace EntryFields
