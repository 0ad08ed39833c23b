/*
 * Finds the journal archive voucher behind a VAT analytics row and keeps one year's archive open,
 * switching to another year when a row's EV differs. Find seeks the row's EGYEZ in the archive and
 * reads the whole voucher. FindHead fills only the date, document and partner: it reads one head
 * per lookup at first. Once a year's lookups pass a sixteenth of its archive rows, it reads all
 * the heads once and searches them in memory.
 */
#include "reports/readers/anavoucherlookup.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <algorithm>
#include <limits>

namespace {

// For example, an archive of 3200 rows allows 200 single-head reads before all the heads are read
// at once.
constexpr int LookupShareOfRows = 16;

} // namespace

TAnaVoucherLookup::TAnaVoucherLookup(TZKDB &db) : m_db(db), m_arc(std::make_unique<TTable>())
{
}

TAnaVoucherLookup::~TAnaVoucherLookup()
{
    m_db.CloseArcTable(*m_arc);
}

void TAnaVoucherLookup::SwitchYear(int year)
{
    // The old year's archive is closed, and its heads, field indexes and counters are cleared,
    // before the new year is opened.
    m_db.CloseArcTable(*m_arc);
    m_year = year;
    m_headFields.clear();
    m_heads.clear();
    m_whole = false;
    m_lookups = 0;
    if (!m_db.OpenArcTable(*m_arc, year)) {
        qCWarning(lcReports) << "The journal archive of" << year << "does not open: its VAT rows have no voucher";
        return;
    }
    m_lookupsBeforeWhole = m_arc->RecordCount() / LookupShareOfRows;
}

bool TAnaVoucherLookup::Ready(int year)
{
    if (year != m_year)
        SwitchYear(year);
    return m_arc->Active();
}

bool TAnaVoucherLookup::Find(const TAFAAnalAdat &row, TArchivAdat &voucher)
{
    // The voucher is cleared first, so a false result leaves it empty.
    voucher = TArchivAdat();
    if (!Ready(row.EV) || !m_arc->FindKey({row.EGYEZ}))
        return false;
    m_db.ReadArcRow(*m_arc, voucher);
    return true;
}

// The voucher when the heads read hold a row whose AR00 is EGYEZ.
bool TAnaVoucherLookup::FindHead(const TAFAAnalAdat &row, TArchivAdat &voucher)
{
    voucher = TArchivAdat();
    if (!Ready(row.EV))
        return false;
    if (!m_whole) {
        // With a limit of 200 the 201st lookup sets m_whole and reads every head; from then on the
        // lookups for that year read nothing more from the archive.
        m_whole = ++m_lookups > m_lookupsBeforeWhole;
        if (m_whole)
            ReadHeads(std::nullopt, std::numeric_limits<int>::max());
        else
            ReadHeads(row.EGYEZ, 1);
    }
    // lower_bound needs m_heads in ascending Key order.
    const auto head = std::lower_bound(m_heads.cbegin(), m_heads.cend(), qint64(row.EGYEZ),
                                       [](const THead &head, qint64 key) { return head.Key < key; });
    if (head == m_heads.cend() || head->Key != row.EGYEZ)
        return false;
    voucher.AR00 = row.EGYEZ;
    voucher.AR03 = head->Date;
    voucher.AR14 = head->Document;
    voucher.PKOD = head->Partner;
    return true;
}

void TAnaVoucherLookup::ReadHeads(std::optional<qint64> key, int count)
{
    // The field indexes are looked up once per year, since SwitchYear empties the list.
    if (m_headFields.empty()) {
        const TFieldDefs &fields = m_arc->FieldDefs();
        for (const char *name : {"AR00", "AR03", "AR14", "PKOD"})
            m_headFields.push_back(fields.IndexOf(QLatin1String(name)));
    }
    TTable::TPageRequest request;
    if (key) {
        // With a key given, the page starts at that key inclusively; without one it starts from
        // the beginning.
        request.From = 0;
        request.Inclusive = true;
        request.FromKeys = {*key};
    }
    request.Count = count;
    request.Fields = m_headFields;
    // Every read replaces the heads held before it.
    m_heads.clear();
    m_arc->VisitPageValues(request, [this](qint64, const TTable::TPageValues &values) {
        // The values come in m_headFields order, that is AR00, AR03, AR14 and PKOD, and the
        // numbers are read as doubles.
        m_heads.push_back({qint64(values.Double(0)), values.String(1), values.String(2), int(values.Double(3))});
    });
}
