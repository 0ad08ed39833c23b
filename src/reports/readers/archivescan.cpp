/*
 * TArchiveScan opens one year's journal archive, puts it in "dateind" order and hands out its rows
 * one at a time from pages that TRowPages reads with only the scan's fields. The archive is closed
 * through the same database object that opened it. ArchiveMonth reads the month prefix of an
 * archive date. TArchivePartnerNames keeps the partner table open for its lifetime and caches each
 * code's name, or the lack of one, so each code costs at most one lookup.
 */
#include "reports/readers/archivescan.h"

#include "database/books/zkdb.h"
#include "database/records/archivadat.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "reports/readers/tablepages.h"

#include <stdexcept>

namespace {

// Describe cuts a partner's name to this many characters.
constexpr int PartnerNameLength = 30;

// The fields of Amounts first, the texts the others add after them.
enum ScanField { AR03, AR08, AR10, AR14, AR18, PKOD, AmountFields, AR12 = AmountFields, AR16, PBI, HIV, KUSER, AllFields };
// The names follow ScanField's order, so an enum value is both its name's position here and the
// index that values.String and Double take. mid(0, AmountFields) keeps the first six names, AR03
// to PKOD, and AR12 (equal to AmountFields, 6) is the seventh.
const QStringList ScanFieldNames = {"AR03", "AR08", "AR10", "AR14", "AR18", "PKOD", "AR12", "AR16", "PBI", "HIV", "KUSER"};

// A page keeps only the fields the scan reads, each taken from the file as its type asks,
// without a QVariant: a listing reads every row of the year.
struct TScanRow
{
    QString AR03, AR08, AR10, AR12, AR14, AR16, PBI, HIV;
    double AR18 = 0;
    int PKOD = 0, KUSER = 0;
};

// Reads only indices 0 to 5, which are all an Amounts page holds. PKOD comes as a double and is
// truncated to int.
void FillAmounts(TScanRow &row, const TTable::TPageValues &values)
{
    row.AR03 = values.String(AR03);
    row.AR08 = values.String(AR08);
    row.AR10 = values.String(AR10);
    row.AR14 = values.String(AR14);
    row.AR18 = values.Double(AR18);
    row.PKOD = int(values.Double(PKOD));
}

// Reads indices 6 to 10 as well, so it is only given a page requested with all eleven names.
void FillAll(TScanRow &row, const TTable::TPageValues &values)
{
    FillAmounts(row, values);
    row.AR12 = values.String(AR12);
    row.AR16 = values.String(AR16);
    row.PBI = values.String(PBI);
    row.HIV = values.String(HIV);
    row.KUSER = int(values.Double(KUSER));
}

} // namespace

// All records which fill the page uses, so Next copies the later texts only when they were read.
struct TArchiveScan::TPage
{
    bool All;
    TRowPages<TScanRow> Rows;
};

TArchiveScan::TArchiveScan(TZKDB &db, int year, TFields fields)
    : m_db(db), m_arc(std::make_unique<TTable>())
{
    if (!m_db.OpenArcTable(*m_arc, year))
        throw std::runtime_error("the journal archive of the year cannot be opened");
    // The index is set before the pages are built because TRowPages reads its first page in its
    // constructor, in the table's current order.
    m_arc->SetIndexName(QStringLiteral("dateind"));
    const bool all = fields == TFields::All;
    // The name list and the fill function come from the same flag, so a page holds exactly the
    // indices its fill reads.
    m_page.reset(new TPage{all, TRowPages<TScanRow>(*m_arc, ScanFieldNames.mid(0, all ? AllFields : AmountFields),
                                                    all ? FillAll : FillAmounts)});
}

TArchiveScan::~TArchiveScan()
{
    m_db.CloseArcTable(*m_arc);
}

int TArchiveScan::RowCount()
{
    // The count of the whole archive, not of the rows still unread.
    return m_arc->RecordCount();
}

bool TArchiveScan::Next(TArchivAdat &row)
{
    TScanRow *read = m_page->Rows.Next();
    if (!read)
        return false;
    // Each row is read once: its texts move out of the page.
    row.AR03 = std::move(read->AR03);
    row.AR08 = std::move(read->AR08);
    row.AR10 = std::move(read->AR10);
    row.AR14 = std::move(read->AR14);
    row.AR18 = read->AR18;
    row.PKOD = read->PKOD;
    // In an Amounts scan, row's AR12, AR16, PBI, HIV and KUSER keep whatever the caller left in
    // them.
    if (m_page->All) {
        row.AR12 = std::move(read->AR12);
        row.AR16 = std::move(read->AR16);
        row.PBI = std::move(read->PBI);
        row.HIV = std::move(read->HIV);
        row.KUSER = read->KUSER;
    }
    return true;
}

// Two digits, as every stored date begins, are read in place; anything else as toInt reads it.
int ArchiveMonth(const QString &date)
{
    // The size check comes first, so a short string is never indexed past its end.
    const auto digit = [&date](qsizetype at) { return date.size() > at && u'0' <= date[at] && date[at] <= u'9'; };
    if (digit(0) && digit(1))
        return (date[0].unicode() - u'0') * 10 + (date[1].unicode() - u'0');
    bool ok = false;
    // For example "7" gives 7. An empty date, or one like "7/", is not a number and throws.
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
    // Misses are cached as an empty optional, so a code absent from the table is searched only
    // once.
    auto found = m_names.constFind(row.PKOD);
    if (found == m_names.constEnd()) {
        std::optional<QString> name;
        if (m_db.FindPartner(*m_partners, row.PKOD))
            name = m_partners->FieldByName(QStringLiteral("Partner_Nev"))->AsString().left(PartnerNameLength);
        found = m_names.insert(row.PKOD, name);
    }
    // The fallback is the current row's AR16 and is not cached, so two rows with the same unknown
    // code each show their own description.
    return found->value_or(row.AR16);
}
