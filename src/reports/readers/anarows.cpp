#include "reports/readers/anarows.h"

#include "reports/readers/tablepages.h"

#include "database/books/zkdb.h"
#include "database/records/afaanaladat.h"
#include "platform/tableengine/table.h"

#include <stdexcept>

struct TAnaRows::TFields
{
    int AFA1, EGYEZ, EV, AFA3, AFA5, AFA6, AFAKEY, AFA7, AFA8, AFA9;
};

TAnaRows::TAnaRows(TZKDB &db, int year) : m_db(db), m_ana(std::make_unique<TTable>())
{
    if (!m_db.OpenAnaTable(*m_ana, year))
        throw std::runtime_error("the VAT analytics of the year cannot be opened");
    if (!m_ana->Active())
        return;
    m_pages = std::make_unique<TTablePages>(
        *m_ana, QStringList{"AFA1", "EGYEZ", "EV", "AFA3", "AFA5", "AFA6", "AFAKEY", "AFA7", "AFA8", "AFA9"});
    const TTablePages &pages = *m_pages;
    m_fields = std::make_unique<TFields>(TFields{pages.Field("AFA1"), pages.Field("EGYEZ"), pages.Field("EV"),
                                                 pages.Field("AFA3"), pages.Field("AFA5"), pages.Field("AFA6"),
                                                 pages.Field("AFAKEY"), pages.Field("AFA7"), pages.Field("AFA8"),
                                                 pages.Field("AFA9")});
}

TAnaRows::~TAnaRows()
{
    m_pages.reset();
    m_db.CloseAnaTable(*m_ana);
}

int TAnaRows::RowCount()
{
    return m_ana->Active() ? m_ana->RecordCount() : 0;
}

bool TAnaRows::Next(TAFAAnalAdat &row)
{
    if (!m_pages || !m_pages->Next())
        return false;
    const QVector<QVariant> &values = m_pages->Row();
    const TFields &f = *m_fields;
    row.AFA1 = values[f.AFA1].toString();
    row.EGYEZ = values[f.EGYEZ].toInt();
    row.EV = values[f.EV].toInt();
    row.AFA3 = values[f.AFA3].toString();
    row.AFA5 = values[f.AFA5].toDouble();
    row.AFA6 = values[f.AFA6].toDouble();
    row.AFAKEY = values[f.AFAKEY].toInt();
    row.AFA7 = values[f.AFA7].toDouble();
    row.AFA8 = values[f.AFA8].toDouble();
    row.AFA9 = values[f.AFA9].toString();
    return true;
}
