/*
 * Small checks that entry handling shares: non-blank text, strict integer parsing that raises on
 * bad input, and the choice of the VAT row's columns by AFATIP.
 */
#include "database/books/entryrules.h"

#include "database/records/soradat.h"

#include "platform/tableengine/dberror.h"

namespace EntryRules {

bool HasText(const QString &text)
{
    return !text.trimmed().isEmpty();
}

int ToInt(const QString &text)
{
    bool ok = false;
    // Blanks around the number are allowed: " 7 " gives 7, while "7a" raises.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("'%1' nem egész szám").arg(text));
    return value;
}

VatSides VatSidesOf(const TSorAdat &entry)
{
    if (entry.AFATIP != 0)
        return {entry.A08, entry.A11};
    return {entry.A11, entry.A10};
}

} // namespace EntryRules
