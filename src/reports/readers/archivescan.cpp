#include "reports/readers/archivescan.h"

#include "database/books/zkdb.h"
#include "database/records/archivadat.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <stdexcept>

namespace {

constexpr int PartnerNameLength = 30;

} // namespace

namespace {

constexpr int RowsPerPage = 2000;

} // namespace

struct TArchiveScan::TPage
{
    TTable::TPageRequest Request;
    std::vector<TTable::TPageRow> Rows;
    size_t At = 0;
    int AR03, AR08, AR10, AR12, AR14, AR16, AR18, PKOD, PBI, HIV, KUSER;
};

TArchiveScan::TArchiveScan(TZKDB &db, int year) : m_db(db), m_arc(std::make_unique<TTable>()), m_page(std::make_unique<TPage>())
{
    if (!m_db.OpenArcTable(*m_arc, year))
        throw std::runtime_error("the journal archive of the year cannot be opened");
    m_arc->SetIndexName(QStringLiteral("dateind"));
    const TFieldDefs &fields = m_arc->FieldDefs();
    TPage &page = *m_page;
    for (auto [field, name] : {std::pair{&page.AR03, "AR03"}, {&page.AR08, "AR08"}, {&page.AR10, "AR10"},
                               {&page.AR12, "AR12"}, {&page.AR14, "AR14"}, {&page.AR16, "AR16"},
                               {&page.AR18, "AR18"}, {&page.PKOD, "PKOD"}, {&page.PBI, "PBI"}, {&page.HIV, "HIV"},
                               {&page.KUSER, "KUSER"}}) {
        *field = fields.IndexOf(QLatin1String(name));
        page.Request.Fields.push_back(*field);
    }
    page.Request.Count = RowsPerPage;
    ReadPage();
}

TArchiveScan::~TArchiveScan()
{
    m_db.CloseArcTable(*m_arc);
}

int TArchiveScan::RowCount()
{
    return m_arc->RecordCount();
}

bool TArchiveScan::Next(TArchivAdat &row)
{
    TPage &page = *m_page;
    if (page.At == page.Rows.size()) {
        if (page.Rows.size() < size_t(RowsPerPage))
            return false;
        const QVector<QVariant> &last = page.Rows.back().Values;
        page.Request.From = page.Rows.back().RowId;
        page.Request.FromKeys = {last[page.AR03], last[page.KUSER], last[page.AR14]};
        ReadPage();
        if (page.Rows.empty())
            return false;
    }
    const QVector<QVariant> &values = page.Rows[page.At++].Values;
    row.AR03 = values[page.AR03].toString();
    row.AR08 = values[page.AR08].toString();
    row.AR10 = values[page.AR10].toString();
    row.AR12 = values[page.AR12].toString();
    row.AR14 = values[page.AR14].toString();
    row.AR16 = values[page.AR16].toString();
    row.AR18 = values[page.AR18].toDouble();
    row.PKOD = values[page.PKOD].toInt();
    row.PBI = values[page.PBI].toString();
    row.HIV = values[page.HIV].toString();
    row.KUSER = values[page.KUSER].toInt();
    return true;
}

void TArchiveScan::ReadPage()
{
    m_page->Rows = m_arc->ReadPage(m_page->Request);
    m_page->At = 0;
}

int ArchiveMonth(const QString &date)
{
    bool ok = false;
    const int month = date.left(2).toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("an archive row has no month: \"%1\"").arg(date).toStdString());
    return month;
}

TArchivePartnerNames::TArchivePartnerNames(TZKDB &db) : m_db(db), m_partners(std::make_unique<TTable>())
{
    if (!m_db.OpenPartnerTable(*m_partners))
        throw std::runtime_error("the partner table cannot be opened");
}

TArchivePartnerNames::~TArchivePartnerNames()
{
    m_db.ClosePartnerTable(*m_partners);
}

QString TArchivePartnerNames::Describe(const TArchivAdat &row)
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
