#pragma once

#include "journal/entry/entryfields.h"

// The screen into the page's record, before a whole entry is checked: the field checks keep the
// record in step while the user types, and this takes whatever the fields show last. What no
// field shows (the partner code, the VAT key, the automatic code used, the drawer) stays as the
// checks set it.
namespace EntryFields {

void Read(const TCashBankFields &fields, TSorAdat &row);
void Read(const TInvoiceFields &fields, TSorAdatFolyo &row);

} // namespace EntryFields
