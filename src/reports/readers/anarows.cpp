#include "reports/readers/anarows.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "platform/tableengine/table.h"

#include <stdexcept>

TAnaRows::TAnaRows(TZKDB &db, int year) : m_db(db), m_ana(std::make_unique<TTable>())
{
    if (!m_db.OpenAnaTable(*m_ana, year))
        throw std::runtime_error("the VAT analytics of the year cannot be opened");
}

TAnaRows::~TAnaRows()
{
    m_db.CloseAnaTable(*m_ana);
}

int TAnaRows::RowCount()
{
    return m_ana->Active() ? m_ana->RecordCount() : 0;
}

bool TAnaRows::Next(TAFAAnalAdat &row)
{
    if (!m_ana->Active())
        return false;
    if (m_started)
        m_ana->Next();
    else
        m_ana->First();
    m_started = true;
    if (m_ana->Eof())
        return false;
    m_db.ReadAnaRow(*m_ana, row);
    return true;
}
