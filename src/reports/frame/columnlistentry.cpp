/*
 * Supports typing a column list beside a column picker: it returns the item being typed and
 * appends a picked code, adding a comma only where one is missing.
 */
#include "reports/frame/columnlistentry.h"

QString LastColumnItem(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

QString AppendColumnCode(const QString &text, const QString &code)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char(',')))
        return trimmed + code;
    return trimmed + QLatin1Char(',') + code;
}
