#pragma once

#include "platform/tableengine/table.h"

#include <QStringList>

#include <vector>

// The rows a page reads.
constexpr int PageRowCount = 2000;

// The table's field numbers of the names; std::runtime_error when it has no such field.
std::vector<int> PageFields(TTable &table, const QStringList &names);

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

// The rows of an open table in its current index order, read a page at a time with only the
// fields asked for, each value straight from the file: fill makes a row of a page's values
// (values.Double(i) and String(i) are fields[i]'s), so a listing that reads every row of the
// year makes no QVariant.
template <typename Row>
class TRowPages
{
public:
    using TFill = void (*)(Row &row, const TTable::TPageValues &values);

    TRowPages(TTable &table, const QStringList &fields, TFill fill) : m_table(table), m_fill(fill)
    {
        m_request.Fields = PageFields(table, fields);
        m_request.Count = PageRowCount;
        ReadPage();
    }

    // The next row, read once: its values may be moved out. Nullptr past the last one.
    Row *Next()
    {
        if (m_at == m_rows.size()) {
            if (m_rows.size() < size_t(PageRowCount))
                return nullptr;
            ReadPage();
            if (m_rows.empty())
                return nullptr;
        }
        return &m_rows[m_at++];
    }

private:
    // The next page begins after the last row read; the engine looks its keys up, once a page.
    void ReadPage()
    {
        m_rows.clear();
        m_at = 0;
        m_table.VisitPageValues(m_request, [this](qint64 rowId, const TTable::TPageValues &values) {
            m_fill(m_rows.emplace_back(), values);
            m_request.From = rowId;
        });
    }

    TTable &m_table;
    TFill m_fill;
    TTable::TPageRequest m_request;
    std::vector<Row> m_rows;
    size_t m_at = 0;
};

// Every row of an open table in its current index order in one statement, only the fields
// asked for read, each straight from the file (values.Double(i) and String(i) are fields[i]'s):
// a sum over a whole table keeps no row and makes no QVariant.
void VisitTableRows(TTable &table, const QStringList &fields, const TTable::TPageValuesVisitor &visit);
