#include "reports/readers/anavoucherlookup.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

TAnaVoucherLookup::TAnaVoucherLookup(TZKDB &db) : m_db(db), m_arc(std::make_unique<TTable>())
{
}

TAnaVoucherLookup::~TAnaVoucherLookup()
{
    m_db.CloseArcTable(*m_arc);
}

void TAnaVoucherLookup::SwitchYear(int year)
{
    m_db.CloseArcTable(*m_arc);
    m_year = year;
    m_headFields.clear();
    if (!m_db.OpenArcTable(*m_arc, year))
        qCWarning(lcReports) << "The journal archive of" << year << "does not open: its VAT rows have no voucher";
}

bool TAnaVoucherLookup::Ready(int year)
{
    if (year != m_year)
        SwitchYear(year);
    return m_arc->Active();
}

bool TAnaVoucherLookup::Find(const TAFAAnalAdat &row, TArchivAdat &voucher)
{
    voucher = TArchivAdat();
    if (!Ready(row.EV) || !m_arc->FindKey({row.EGYEZ}))
        return false;
    m_db.ReadArcRow(*m_arc, voucher);
    return true;
}

// The first row of the primary index (AR00) not below EGYEZ, four fields of it: the voucher
// when its AR00 is EGYEZ.
bool TAnaVoucherLookup::FindHead(const TAFAAnalAdat &row, TArchivAdat &voucher)
{
    voucher = TArchivAdat();
    if (!Ready(row.EV))
        return false;
    if (m_headFields.empty()) {
        const TFieldDefs &fields = m_arc->FieldDefs();
        for (const char *name : {"AR00", "AR03", "AR14", "PKOD"})
            m_headFields.push_back(fields.IndexOf(QLatin1String(name)));
    }
    TTable::TPageRequest request;
    request.From = 0;
    request.Inclusive = true;
    request.Count = 1;
    request.Fields = m_headFields;
    request.FromKeys = {row.EGYEZ};
    const std::vector<TTable::TPageRow> rows = m_arc->ReadPage(request);
    if (rows.empty() || rows.front().Values[m_headFields[0]].toLongLong() != row.EGYEZ)
        return false;
    const QVector<QVariant> &values = rows.front().Values;
    voucher.AR00 = int(values[m_headFields[0]].toLongLong());
    voucher.AR03 = values[m_headFields[1]].toString();
    voucher.AR14 = values[m_headFields[2]].toString();
    voucher.PKOD = values[m_headFields[3]].toInt();
    return true;
}
