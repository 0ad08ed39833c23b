/*
 * Fills the two temporary tables of the economic events from the year's archive rows. FillTables
 * opens an archive scan and a partner-name lookup, starts one transaction over both tables and
 * feeds the rows of the month interval through CollectItems into one of two arrangements:
 * TChronological files each row under its month and tracks document totals, TByColumn files it
 * under each chosen column the chart holds. Both hand items and totals to TGazdEsWriter, which
 * holds back one item at a time and writes the group rows only in Finish, so Finish must follow
 * the last row and precede the commit.
 */
#include "reports/events/gazdesdata.h"

#include "reports/readers/archivescan.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/archivadat.h"
#include "database/records/naploaltparadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QHash>
#include <QMap>

#include <exception>
#include <optional>

namespace {

// Main column: the first two characters of a column code, e.g. "3811" gives "38".
constexpr int MainColumnLength = 2;

void DefineGroupFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("hbev"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("hkiad"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("intbev"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("intkiad"), TFieldType::ftFloat);
}

void DefineItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftString, 4);
    // ID2 is auto-incremented, so under the primary index ID;ID2 the items of a group keep their
    // insertion order.
    fields.Add(QStringLiteral("ID2"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Ho"), TFieldType::ftString, 2);
    fields.Add(QStringLiteral("Nap"), TFieldType::ftString, 2);
    fields.Add(QStringLiteral("To"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Ko"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 15);
    fields.Add(QStringLiteral("PBI"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Bszam"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("HIV"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ertek"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Biz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Srsz"), TFieldType::ftString, 12);
}

struct TGroup
{
    QString Name;
    double Income = 0;
    double Expense = 0;
};

// An item held back until the next one arrives; Row is a copy of the archive row.
struct TItem
{
    QString Group;
    TArchivAdat Row;
    QString Name;
    double DocumentTotal = 0;
    QString Serial;
};

// The items as they are found, each written when the next one comes (or at the end), so that
// a document's total lands on its last item with one write; the groups are kept by key and
// written at the end, the running totals with them.
class TGazdEsWriter
{
public:
    // The detail fields are looked up once here, so both tables must already be created and open
    // before the writer is built.
    TGazdEsWriter(TTable &result, TTable &detail, TArchivePartnerNames &partners, const TGazdasagiEsemeny &params)
        : m_result(result), m_detail(detail), m_partners(partners), m_params(params),
          m_fields{Field("ID"), Field("Ho"), Field("Nap"), Field("To"), Field("Ko"), Field("Megj"), Field("PBI"),
                   Field("Bszam"), Field("HIV"), Field("Megn"), Field("Ertek"), Field("Biz"), Field("Srsz")}
    {
    }

    void AddItem(const QString &group, const TArchivAdat &row)
    {
        // The previous item is written first, so at most one item is ever held.
        WriteHeld();
        TItem item{group, row, m_partners.Describe(row), 0, QString()};
        if (m_params.Sorszam && m_params.ListaTipus == 0) {
            // Serials restart at 1 whenever the group changes; e.g. the third item of month "03"
            // in year 2006 gets "3/200603".
            m_serial = group == m_serialMonth ? m_serial + 1 : 1;
            m_serialMonth = group;
            item.Serial = QStringLiteral("%1/%2%3").arg(m_serial).arg(m_params.Ev).arg(group);
        }
        m_held = item;
    }

    // The document total goes on the last item written, when there is one.
    void SetDocumentTotal(double total)
    {
        if (m_held)
            m_held->DocumentTotal = total;
    }

    void AddTotals(const QString &group, const QString &name, double income, double expense)
    {
        // The first call for a key fixes the group's name; later names for the same key are
        // ignored and only the amounts accumulate.
        auto found = m_groups.find(group);
        if (found == m_groups.end())
            found = m_groups.insert(group, {name, 0, 0});
        found->Income += income;
        found->Expense += expense;
    }

    // The groups in key order; chronologically with the running totals over them.
    void Finish()
    {
        WriteHeld();
        // QMap iterates keys in ascending string order, so months "01".."12" come in calendar
        // order; e.g. income 100 in "01" and 50 in "02" give intbev 100, then 150. By column the
        // running fields stay 0.
        const bool running = m_params.ListaTipus == 0;
        double income = 0;
        double expense = 0;
        for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
            income += group->Income;
            expense += group->Expense;
            m_result.Append();
            m_result.FieldByName(QStringLiteral("ID"))->SetAsString(group.key());
            m_result.FieldByName(QStringLiteral("Megn"))->SetAsString(group->Name);
            m_result.FieldByName(QStringLiteral("hbev"))->SetAsFloat(group->Income);
            m_result.FieldByName(QStringLiteral("hkiad"))->SetAsFloat(group->Expense);
            m_result.FieldByName(QStringLiteral("intbev"))->SetAsFloat(running ? income : 0);
            m_result.FieldByName(QStringLiteral("intkiad"))->SetAsFloat(running ? expense : 0);
            m_result.Post();
        }
    }

private:
    TField *Field(const char *name) const { return m_detail.FieldByName(QLatin1String(name)); }

    void WriteHeld()
    {
        if (!m_held)
            return;
        const TItem &item = *m_held;
        m_detail.Append();
        m_fields.ID->SetAsString(item.Group);
        // The first two characters of AR03 go to Ho and the next two to Nap; e.g. "0315" gives
        // "03" and "15".
        m_fields.Ho->SetAsString(item.Row.AR03.left(2));
        m_fields.Nap->SetAsString(item.Row.AR03.mid(2, 2));
        m_fields.To->SetAsString(item.Row.AR08);
        m_fields.Ko->SetAsString(item.Row.AR10);
        m_fields.Megj->SetAsString(item.Row.AR12);
        m_fields.PBI->SetAsString(item.Row.PBI);
        m_fields.Bszam->SetAsString(item.Row.AR14);
        m_fields.HIV->SetAsString(item.Row.HIV);
        m_fields.Megn->SetAsString(item.Name);
        m_fields.Ertek->SetAsFloat(item.Row.AR18);
        m_fields.Biz->SetAsFloat(item.DocumentTotal);
        m_fields.Srsz->SetAsString(item.Serial);
        m_detail.Post();
        // Resetting makes a second WriteHeld do nothing, so no item is written twice.
        m_held.reset();
    }

    struct TFields
    {
        TField *ID, *Ho, *Nap, *To, *Ko, *Megj, *PBI, *Bszam, *HIV, *Megn, *Ertek, *Biz, *Srsz;
    };

    TTable &m_result;
    TTable &m_detail;
    TArchivePartnerNames &m_partners;
    const TGazdasagiEsemeny &m_params;
    TFields m_fields;
    std::optional<TItem> m_held;
    QMap<QString, TGroup> m_groups;
    QString m_serialMonth;
    int m_serial = 0;
};

QString MainColumn(const QString &column)
{
    return column.left(MainColumnLength);
}

// Chronological: every row of the interval, with its month's totals and its document's.
class TChronological
{
public:
    TChronological(TGazdEsWriter &writer, const TNaploAltParAdat &lists) : m_writer(writer), m_lists(lists) {}

    void Add(const TArchivAdat &row)
    {
        // A new document starts when the number AR14 or the date AR03 differs from the previous
        // row's; its finished total lands on the held item, which is the previous document's last
        // one because AddItem for this row has not run yet. On the first row nothing is held, so
        // the zero is dropped.
        if (!m_document || m_document->first != row.AR14 || m_document->second != row.AR03) {
            m_writer.SetDocumentTotal(m_total);
            m_total = 0;
            m_document = {row.AR14, row.AR03};
        }
        const QString debit = MainColumn(row.AR08);
        const QString credit = MainColumn(row.AR10);
        // Document total: plus the amount when the debit main column is in ARC02, else minus; e.g.
        // rows of 1000 (debit in ARC02) and 200 (not) give 800.
        m_total += TParam::IsInColumnList(m_lists.ARC02, debit) ? row.AR18 : -row.AR18;
        const QString month = row.AR03.left(2);
        m_writer.AddItem(month, row);
        // A row whose columns match lists of both kinds counts as income and expense alike, adding
        // its amount to both month totals.
        const bool income = TParam::IsInColumnList(m_lists.ARC02, debit) || TParam::IsInColumnList(m_lists.ARC04, credit);
        const bool expense =
            TParam::IsInColumnList(m_lists.ARC06, debit) || TParam::IsInColumnList(m_lists.ARC08, credit);
        m_writer.AddTotals(month, QString(), income ? row.AR18 : 0, expense ? row.AR18 : 0);
    }

    // Closes the last document; must come before the writer's Finish, which writes the held item.
    void Finish() { m_writer.SetDocumentTotal(m_total); }

private:
    TGazdEsWriter &m_writer;
    const TNaploAltParAdat &m_lists;
    std::optional<std::pair<QString, QString>> m_document;  // number and date
    double m_total = 0;
};

// By column: each chosen side of a row under its column, when the chart holds the column.
class TByColumn
{
public:
    TByColumn(TZKDB &db, TGazdEsWriter &writer, const TGazdasagiEsemeny &params)
        : m_db(db), m_writer(writer), m_params(params)
    {
        // The listed year's chart stays open for this object's lifetime; failing to open it
        // throws, which ComputeGazdEs reports as a failed result.
        if (!m_db.OpenNapTable(m_nap, m_params.Ev))
            throw std::runtime_error("the chart of accounts of the year cannot be opened");
    }
    ~TByColumn() { m_db.CloseNapTable(m_nap); }
    TByColumn(const TByColumn &) = delete;
    TByColumn &operator=(const TByColumn &) = delete;

    void Add(const TArchivAdat &row)
    {
        // Debit and credit sides are tried separately, so a row with both columns chosen becomes
        // two items, one per column, each adding the full amount to its column's hbev.
        for (const QString &column : {row.AR08, row.AR10}) {
            if (column.trimmed().isEmpty() || !Chosen(column))
                continue;
            const std::optional<QString> name = ChartName(column);
            if (!name)
                continue;
            m_writer.AddTotals(column, *name, row.AR18, 0);
            m_writer.AddItem(column, row);
        }
    }

private:
    bool Chosen(const QString &column) const
    {
        if (m_params.Intervallum)
            return m_params.OszlopTol <= column && column <= m_params.OszlopIg;
        return TParam::IsInColumnList(m_params.OszlopLista, column);
    }

    // Looked up once per column for the run; none when the chart does not hold it.
    std::optional<QString> ChartName(const QString &column)
    {
        // Misses are cached too, so a column absent from the chart is searched once and then
        // skipped.
        auto found = m_names.constFind(column);
        if (found == m_names.constEnd()) {
            std::optional<QString> name;
            if (m_nap.FindKey({column}))
                name = m_nap.FieldByName(QStringLiteral("N06"))->AsString();
            found = m_names.insert(column, name);
        }
        return *found;
    }

    TZKDB &m_db;
    TGazdEsWriter &m_writer;
    const TGazdasagiEsemeny &m_params;
    TTable m_nap;
    QHash<QString, std::optional<QString>> m_names;
};

// Rows come in date order: the read passes the rows before the start month and stops at the
// first row past the end month.
template<typename Arrangement>
void CollectItems(TArchiveScan &scan, Arrangement &arrangement, const TGazdasagiEsemeny &params)
{
    TArchivAdat row;
    bool more = scan.Next(row);
    // Rows before HonapTol are only counted for progress; the second loop stops at the first row
    // past HonapIg and leaves the rest unread.
    for (; more && ArchiveMonth(row.AR03) < params.HonapTol; more = scan.Next(row))
        KozosWinTools->StepProgress(1);
    for (; more && ArchiveMonth(row.AR03) <= params.HonapIg; more = scan.Next(row)) {
        arrangement.Add(row);
        KozosWinTools->StepProgress(1);
    }
}

int FillTables(TZKDB &db, TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
               const TNaploAltParAdat &lists)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Both tables are emptied first so a second run keeps no earlier rows.
    result.EmptyTable();
    detail.EmptyTable();
    TArchiveScan scan(db, params.Ev);
    TArchivePartnerNames partners(db);
    KozosWinTools->StartProgress(1, scan.RowCount() + 1);
    TGazdEsWriter writer(result, detail, partners, params);
    // The transaction starts after the writer has looked up its fields and covers every append to
    // both tables.
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    if (params.ListaTipus == 0) {
        TChronological chronological(writer, lists);
        CollectItems(scan, chronological, params);
        chronological.Finish();
    } else {
        TByColumn byColumn(db, writer, params);
        CollectItems(scan, byColumn, params);
    }
    writer.Finish();
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // Nothing to list when no group row was written, even if rows were read.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateGazdEsTemp(TListak &listak, TTable &result, TTable &detail)
{
    return listak.CreateTempTables({{&result, {DefineGroupFields, QStringLiteral("ID"), {}, {}}},
                                    {&detail, {DefineItemFields, QStringLiteral("ID;ID2"), {}, {}}}},
                                   true);
}

int ComputeGazdEs(TZKDB &db, TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
                  const TNaploAltParAdat &generalParams)
{
    // Any std::exception from filling, such as the chart failing to open, is logged and returned
    // as a failure instead of reaching the window.
    try {
        return FillTables(db, result, detail, params, generalParams);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The economic events cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropGazdEsTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList GazdEsTables(int year)
{
    return TableLayouts::RunTables({QStringLiteral("partner")}, {year}, {QStringLiteral("ARC"), QStringLiteral("NAP")});
}
