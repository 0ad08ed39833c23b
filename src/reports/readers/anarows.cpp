#include "reports/readers/anarows.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "platform/tableengine/fielddefs.h"
#include "platform/tableengine/table.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr int RowsPerPage = 2000;

enum AnaField { AFA1, EGYEZ, EV, AFA3, AFA5, AFA6, AFAKEY, AFA7, AFA8, AFA9, AnaFields };
constexpr const char *AnaFieldNames[AnaFields] = {"AFA1", "EGYEZ", "EV",   "AFA3", "AFA5",
                                                  "AFA6", "AFAKEY", "AFA7", "AFA8", "AFA9"};

} // namespace

struct TAnaRows::TPage
{
    TTable::TPageRequest Request;
    std::vector<TAFAAnalAdat> Rows;
    size_t At = 0;
};

TAnaRows::TAnaRows(TZKDB &db, int year) : m_db(db), m_ana(std::make_unique<TTable>())
{
    if (!m_db.OpenAnaTable(*m_ana, year))
        throw std::runtime_error("the VAT analytics of the year cannot be opened");
    if (!m_ana->Active())
        return;
    m_page = std::make_unique<TPage>();
    const TFieldDefs &fields = m_ana->FieldDefs();
    for (const char *name : AnaFieldNames) {
        const int field = fields.IndexOf(QLatin1String(name));
        if (field < 0)
            throw std::runtime_error(QStringLiteral("the VAT analytics have no field %1").arg(QLatin1String(name)).toStdString());
        m_page->Request.Fields.push_back(field);
    }
    m_page->Request.Count = RowsPerPage;
    ReadPage();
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
    if (!m_page)
        return false;
    TPage &page = *m_page;
    if (page.At == page.Rows.size()) {
        if (page.Rows.size() < size_t(RowsPerPage))
            return false;
        ReadPage();
        if (page.Rows.empty())
            return false;
    }
    // Each row is read once: it moves out of the page.
    row = std::move(page.Rows[page.At++]);
    return true;
}

// The next page begins after the last row read; the engine looks its keys up, once a page.
void TAnaRows::ReadPage()
{
    TPage &page = *m_page;
    page.Rows.clear();
    page.At = 0;
    m_ana->VisitPageValues(page.Request, [&page](qint64 rowId, const TTable::TPageValues &values) {
        TAFAAnalAdat &row = page.Rows.emplace_back();
        row.AFA1 = values.String(AFA1);
        row.EGYEZ = int(values.Double(EGYEZ));
        row.EV = int(values.Double(EV));
        row.AFA3 = values.String(AFA3);
        row.AFA5 = values.Double(AFA5);
        row.AFA6 = values.Double(AFA6);
        row.AFAKEY = int(values.Double(AFAKEY));
        row.AFA7 = values.Double(AFA7);
        row.AFA8 = values.Double(AFA8);
        row.AFA9 = values.String(AFA9);
        page.Request.From = rowId;
    });
}
