#include "reports/readers/anavoucherlookup.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

namespace {

constexpr int LookupsPerRead = 2000;

} // namespace

TAnaVoucherLookup::TAnaVoucherLookup(TZKDB &db) : m_db(db), m_arc(std::make_unique<TTable>())
{
}

TAnaVoucherLookup::~TAnaVoucherLookup()
{
    m_read.reset();
    m_db.CloseArcTable(*m_arc);
}

void TAnaVoucherLookup::SwitchYear(int year)
{
    m_read.reset();
    m_db.CloseArcTable(*m_arc);
    m_year = year;
    if (!m_db.OpenArcTable(*m_arc, year))
        qCWarning(lcReports) << "The journal archive of" << year << "does not open: its VAT rows have no voucher";
}

bool TAnaVoucherLookup::Find(const TAFAAnalAdat &row, TArchivAdat &voucher)
{
    voucher = TArchivAdat();
    if (row.EV != m_year)
        SwitchYear(row.EV);
    if (!m_arc->Active())
        return false;
    if (!m_read || m_readLookups == LookupsPerRead) {
        m_read.reset();
        m_read = std::make_unique<TTableReadScope>(*m_arc);
        m_readLookups = 0;
    }
    ++m_readLookups;
    if (!m_arc->FindKey({row.EGYEZ}))
        return false;
    m_db.ReadArcRow(*m_arc, voucher);
    return true;
}
