/*
 * Holds what the archive listings share. One function opens the year's journal archive on its date
 * index at the first row. A reader copies a row's fields into a record through field pointers
 * looked up once. ArchiveMonth parses a row's month. TPartnerNames keeps the partner table open
 * for one run and caches each partner code's name, or the absence of one. Each failure to open a
 * table or parse a month throws std::runtime_error.
 */
#include "archivescan.h"

#include "database/books/zkdb.h"
#include "database/records/archivadat.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"

#include <stdexcept>

namespace {

constexpr int PartnerNameLength = 30;

} // namespace

void OpenArchiveByDate(TZKDB &db, TTable &arc, int year)
{
    // The caller must not read the table when this throws. The index and position are set only
    // once the table is open.
    if (!db.OpenArcTable(arc, year))
        throw std::runtime_error("the journal archive of the year cannot be opened");
    arc.SetIndexName(QStringLiteral("dateind"));
    arc.First();
}

struct TArchiveRowReader::TFields
{
    const TField *AR03, *AR08, *AR10, *AR12, *AR14, *AR16, *AR18, *PKOD, *PBI, *HIV;
};

TArchiveRowReader::TArchiveRowReader(TTable &arc)
{
    // Looks the fields up once, in the constructor. The shared pointer to const lets copies of a
    // reader share the lookup without repeating it. The pointers stay valid only while the
    // archive's fields exist.
    const auto field = [&](const char *name) -> const TField * { return arc.FieldByName(QLatin1String(name)); };
    m_fields = std::make_shared<const TFields>(TFields{field("AR03"), field("AR08"), field("AR10"), field("AR12"),
                                                       field("AR14"), field("AR16"), field("AR18"), field("PKOD"),
                                                       field("PBI"), field("HIV")});
}

void TArchiveRowReader::Read(TArchivAdat &row) const
{
    const TFields &fields = *m_fields;
    row.AR03 = fields.AR03->AsString();
    row.AR08 = fields.AR08->AsString();
    row.AR10 = fields.AR10->AsString();
    row.AR12 = fields.AR12->AsString();
    row.AR14 = fields.AR14->AsString();
    row.AR16 = fields.AR16->AsString();
    // AR18 is read as a number and PKOD as an integer; the other fields are read as text.
    row.AR18 = fields.AR18->AsFloat();
    row.PKOD = fields.PKOD->AsInteger();
    row.PBI = fields.PBI->AsString();
    row.HIV = fields.HIV->AsString();
}

int ArchiveMonth(const QString &date)
{
    bool ok = false;
    // Parses only the first two characters: "0315" gives 3, "1231" gives 12. A date whose first
    // two characters are no number throws.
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
    // Code 0 means the row has no partner, so its own description is used without any lookup.
    if (row.PKOD == 0)
        return row.AR16;
    // Each partner code is looked up at most once per run. A code not found is cached as an empty
    // optional, so it is not looked up again either.
    auto found = m_names.constFind(row.PKOD);
    if (found == m_names.constEnd()) {
        std::optional<QString> name;
        if (m_db.FindPartner(*m_partners, row.PKOD))
            name = m_partners->FieldByName(QStringLiteral("Partner_Nev"))->AsString().left(PartnerNameLength);
        found = m_names.insert(row.PKOD, name);
    }
    // An empty optional falls back to the row's own AR16 description.
    return found->value_or(row.AR16);
}
