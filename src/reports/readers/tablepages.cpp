/*
 * PageFields turns names into field numbers and throws on the first unknown one. TTablePages reads
 * PageRowCount rows per request and starts each page after the last row id of the one before. A
 * short page marks the end. VisitTableRows asks for every row in one request.
 */
#include "reports/readers/tablepages.h"

#include "platform/tableengine/fielddefs.h"

#include <limits>
#include <stdexcept>

namespace {

int FieldOf(TTable &table, const QString &name)
{
    const int field = table.FieldDefs().IndexOf(name);
    if (field < 0)
        throw std::runtime_error(QStringLiteral("the table has no field %1").arg(name).toStdString());
    return field;
}

} // namespace

std::vector<int> PageFields(TTable &table, const QStringList &names)
{
    std::vector<int> fields;
    for (const QString &name : names)
        fields.push_back(FieldOf(table, name));
    return fields;
}

TTablePages::TTablePages(TTable &table, const QStringList &fields) : m_table(table)
{
    m_request.Fields = PageFields(table, fields);
    m_request.Count = PageRowCount;
    ReadPage();
}

int TTablePages::Field(const QString &name) const
{
    return FieldOf(m_table, name);
}

bool TTablePages::Next()
{
    // A full page may still be the last one. The next read then returns nothing: 4000 rows read as
    // 2000, 2000 and then 0.
    if (m_at == m_rows.size()) {
        if (m_rows.size() < size_t(PageRowCount))
            return false;
        m_request.From = m_rows.back().RowId;
        ReadPage();
        if (m_rows.empty())
            return false;
    }
    // Row reads m_rows[m_at - 1], so m_at counts the rows already handed out.
    ++m_at;
    return true;
}

void TTablePages::ReadPage()
{
    m_rows = m_table.ReadPage(m_request);
    m_at = 0;
}

void VisitTableRows(TTable &table, const QStringList &fields, const TTable::TPageValuesVisitor &visit)
{
    TTable::TPageRequest request;
    request.Fields = PageFields(table, fields);
    // The largest int as the count makes one request cover the whole table.
    request.Count = std::numeric_limits<int>::max();
    table.VisitPageValues(request, visit);
}
