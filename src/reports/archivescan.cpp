#include "archivescan.h"

#include "database/books/zkdb.h"
#include "database/records/archivadat.h"
#include "platform/tableengine/table.h"

#include <stdexcept>

namespace {

constexpr int PartnerNameLength = 30;

} // namespace

void OpenArchiveByDate(TZKDB &db, TTable &arc, int year)
{
    if (!db.OpenArcTable(arc, year))
        throw std::runtime_error("the journal archive of the year cannot be opened");
    arc.SetIndexName(QStringLiteral("dateind"));
    arc.First();
}

int ArchiveMonth(const QString &date)
{
    bool ok = false;
    const int month = date.left(2).toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("an archive row has no month: \"%1\"").arg(date).toStdString());
    return month;
}

TPartnerNames::TPartnerNames(TZKDB &db) : m_db(db), m_partners(std::make_unique<TTable>())
{
    if (!m_db.OpenPartnerTable(*m_partners))
        throw std::runtime_error("the partner table cannot be opened");
}

TPartnerNames::~TPartnerNames()
{
    m_db.ClosePartnerTable(*m_partners);
}

QString TPartnerNames::Describe(const TArchivAdat &row)
{
    if (row.PKOD == 0)
        return row.AR16;
    auto found = m_names.constFind(row.PKOD);
    if (found == m_names.constEnd()) {
        std::optional<QString> name;
        if (m_db.FindPartner(*m_partners, row.PKOD))
            name = m_partners->FieldByName(QStringLiteral("Partner_Nev"))->AsString().left(PartnerNameLength);
        found = m_names.insert(row.PKOD, name);
    }
    return found->value_or(row.AR16);
}
