#include "zipnames.h"

namespace ZipNames {

bool IsPlainBaseName(const QString &name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            return false;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        // A name that was no valid text in the archive.
        if (c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace ZipNames
