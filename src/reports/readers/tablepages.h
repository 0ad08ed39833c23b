#pragma once

#include "platform/tableengine/table.h"

#include <QStringList>

// The rows of an open table in its current index order, read a page at a time with only the
// fields asked for: a listing that reads every row of a large table does not pay one statement
// per row.
class TTablePages
{
public:
    TTablePages(TTable &table, const QStringList &fields);

    // The position of a field in every row's values (the table's own field number).
    int Field(const QString &name) const;
    // The next row; false past the last one.
    bool Next();
    // The current row's values, by Field.
    const QVector<QVariant> &Row() const { return m_rows[m_at - 1].Values; }

private:
    void ReadPage();

    TTable &m_table;
    TTable::TPageRequest m_request;
    std::vector<TTable::TPageRow> m_rows;
    size_t m_at = 0;
};

// Every row of an open table in its current index order in one statement, only the fields
// asked for read, each straight from the file (values.Double(i) and String(i) are fields[i]'s):
// a sum over a whole table keeps no row and makes no QVariant.
void VisitTableRows(TTable &table, const QStringList &fields, const TTable::TPageValuesVisitor &visit);
