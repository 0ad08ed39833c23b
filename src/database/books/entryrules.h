#pragma once

#include <QString>

class TSorAdat;

// Rules of a recorded cash or bank entry that posting, deleting and the row writers share.
namespace EntryRules {

// Not empty once blanks are trimmed.
bool HasText(const QString &text);
// A month or day text as a number; throws EDatabaseError when it is none, which fails the
// step that needed it.
int ToInt(const QString &text);

// The columns of an entry's VAT row: output VAT (AFATIP not 0) goes from the debit column to
// the VAT column, input VAT from the VAT column to the credit column.
struct VatSides
{
    QString Debit;
    QString Credit;
};
VatSides VatSidesOf(const TSorAdat &entry);

} // namespace EntryRules
