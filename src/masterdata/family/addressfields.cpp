/*
 * Splits memo text at each newline, so "a\n\nb" gives three lines.
 */
#include "masterdata/family/addressfields.h"

namespace AddressFields {

QStringList MemoLinesOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace AddressFields
