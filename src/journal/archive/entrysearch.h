#pragma once

#include "journal/entry/entrymode.h"

#include <QList>
#include <QString>

class TTable;

// The search of the maintenance window: a case-insensitive prefix match of one field, row by
// row in the grid's order, that can continue after the last hit.

// A caption of the search box and the field it searches.
struct TFindField
{
    QString Caption;
    QString FieldName;
};

namespace EntrySearch {

// The fields of a page, in the order of the search box.
const QList<TFindField> &Fields(TEntryPage page);
// Whether the trimmed field text begins with the trimmed search text, letter case aside.
// Every character is itself: "%" and "_" match only "%" and "_".
bool Matches(const QString &fieldText, const QString &searchText);

} // namespace EntrySearch

class TEntrySearch
{
public:
    enum class TResult { Nothing, Found, NotFound };

    // From the first row, or after the current one when the last search found a row. Found:
    // the hit stays current and the next search continues after it. NotFound: message 142,
    // the row where this search started is current again and the next search starts at the
    // first row. Nothing: the trimmed text is empty. Engine errors reach the caller.
    TResult Find(TTable &table, const QString &fieldName, const QString &text);
    // A new text or field: the next search starts at the first row.
    void Restart() { m_continues = false; }
    bool Continues() const { return m_continues; }
    // The find button's hint: "Tovább keresés" while the search continues, else "Keresés".
    QString Hint() const;

private:
    bool m_continues = false;
};
