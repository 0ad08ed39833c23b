/*
 * Reads a year's VAT analytics rows for the listings. The constructor opens the year's ANA table
 * and, when it is active, wraps it in a TRowPages reader that fills only the listed fields. Next
 * hands the rows out one at a time until the reader runs out, and the destructor closes the table.
 */
#include "reports/readers/anarows.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "platform/tableengine/table.h"
#include "reports/readers/tablepages.h"

#include <stdexcept>
#include <vector>

namespace {

const QStringList AnaFieldNames = {"AFA1", "EGYEZ", "EV", "AFA3", "AFA5", "AFA6", "AFAKEY", "AFA7", "AFA8", "AFA9"};
// The enum must follow AnaFieldNames position by position, because FillAnaRow reads every value by
// its index in that list.
enum AnaField { AFA1, EGYEZ, EV, AFA3, AFA5, AFA6, AFAKEY, AFA7, AFA8, AFA9 };

void FillAnaRow(TAFAAnalAdat &row, const TTable::TPageValues &values)
{
    row.AFA1 = values.String(AFA1);
    // The integer fields are read as doubles and truncated by int().
    row.EGYEZ = int(values.Double(EGYEZ));
    row.EV = int(values.Double(EV));
    row.AFA3 = values.String(AFA3);
    row.AFA5 = values.Double(AFA5);
    row.AFA6 = values.Double(AFA6);
    row.AFAKEY = int(values.Double(AFAKEY));
    row.AFA7 = values.Double(AFA7);
    row.AFA8 = values.Double(AFA8);
    row.AFA9 = values.String(AFA9);
}

} // namespace

struct TAnaRows::TPage
{
    TRowPages<TAFAAnalAdat> Rows;
};

TAnaRows::TAnaRows(TZKDB &db, int year) : m_db(db), m_ana(std::make_unique<TTable>())
{
    if (!m_db.OpenAnaTable(*m_ana, year))
        throw std::runtime_error("the VAT analytics of the year cannot be opened");
    // An open call that succeeds but leaves the table inactive means the year has no ANA file;
    // m_page then stays empty, so Next returns false and RowCount returns 0.
    if (m_ana->Active())
        m_page.reset(new TPage{TRowPages<TAFAAnalAdat>(*m_ana, AnaFieldNames, FillAnaRow)});
}

TAnaRows::~TAnaRows()
{
    // The table is closed even when it never became active.
    m_db.CloseAnaTable(*m_ana);
}

int TAnaRows::RowCount()
{
    return m_ana->Active() ? m_ana->RecordCount() : 0;
}

bool TAnaRows::Next(TAFAAnalAdat &row)
{
    TAFAAnalAdat *read = m_page ? m_page->Rows.Next() : nullptr;
    if (!read)
        return false;
    // Each row is read once: it moves out of the page.
    row = std::move(*read);
    return true;
}
