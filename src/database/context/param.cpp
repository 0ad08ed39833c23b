#include "database/context/param.h"

TParam *Param = nullptr;

// Listings ask this of every archive row, several lists a row: the items are compared in place.
bool TParam::IsInColumnList(const QString &list, const QString &column)
{
    const QStringView items(list);
    qsizetype start = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool comma = items[i] == u',';
        if (!comma && i < items.size() - 1)
            continue;
        const QStringView item = items.mid(start, i - start + (comma ? 0 : 1));
        if (item.size() <= column.size() && QStringView(column).left(item.size()) == item)
            return true;
        start = i + 1;
    }
    return false;
}

bool TParam::IsCashBankColumn(const QString &column, const QString &kind) const
{
    if (kind == u'P')
        return IsInColumnList(AltPar.AP08, column) || IsInColumnList(AltPar.AP10, column);
    if (kind == u'B')
        return IsInColumnList(AltPar.AP12, column) || IsInColumnList(AltPar.AP14, column);
    return false;
}

// Inserts value, then removes the first occurrence of token in the result. Should the text
// before the token and value together form an earlier occurrence, that one goes instead; the
// placeholders have always been filled this way.
QString TParam::ReplaceFirst(const QString &text, const QString &token, const QString &value)
{
    const qsizetype at = token.isEmpty() ? -1 : text.indexOf(token);
    if (at < 0)
        return text;
    QString result = text;
    result.insert(at, value);
    return result.remove(result.indexOf(token), token.size());
}

int TParam::DaysInMonth(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 30;
    }
}
