/*
 * Splits the list on commas once at construction. Contains then checks whether a code begins with
 * any item.
 */
#include "reports/budget/columnlist.h"

TColumnList::TColumnList(const QString &list)
{
    if (list.isEmpty())
        return;
    m_items = list.split(QLatin1Char(','));
    if (list.endsWith(QLatin1Char(',')))
        m_items.removeLast();
}

bool TColumnList::Contains(const QString &code) const
{
    for (const QString &item : m_items)
        if (code.startsWith(item))
            return true;
    return false;
}
