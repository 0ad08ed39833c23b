#include "reports/readers/tablepages.h"

#include "platform/tableengine/fielddefs.h"

#include <stdexcept>

namespace {

constexpr int RowsPerPage = 2000;

} // namespace

TTablePages::TTablePages(TTable &table, const QStringList &fields) : m_table(table)
{
    for (const QString &name : fields)
        m_request.Fields.push_back(Field(name));
    m_request.Count = RowsPerPage;
    ReadPage();
}

int TTablePages::Field(const QString &name) const
{
    const int field = m_table.FieldDefs().IndexOf(name);
    if (field < 0)
        throw std::runtime_error(QStringLiteral("the table has no field %1").arg(name).toStdString());
    return field;
}

bool TTablePages::Next()
{
    if (m_at == m_rows.size()) {
        if (m_rows.size() < size_t(RowsPerPage))
            return false;
        m_request.From = m_rows.back().RowId;
        ReadPage();
        if (m_rows.empty())
            return false;
    }
    ++m_at;
    return true;
}

void TTablePages::ReadPage()
{
    m_rows = m_table.ReadPage(m_request);
    m_at = 0;
}
