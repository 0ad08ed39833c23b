/*
 * Fills the extract's result and detail tables. FillTables opens the year's journal, chart and
 * work-number items and the partners, and TMunkszRun reads the chosen work numbers, column names
 * and matching items into memory. It then walks the journal in key order beside the
 * voucher-ordered items, sums into maps by list kind, and writes the maps out in one transaction.
 * ReadWorkNumbers must run before ReadItems, which filters by it, and ReadColumnNames before the
 * walk, which looks names up. Any error is thrown and turned into a failure result by
 * ComputeMunksz.
 */
#include "reports/worknumber/munkszdata.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"
#include "reports/readers/partnernames.h"

#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/field.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QHash>

#include <exception>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A column longer than this also adds to its first two characters: column "214" also totals under
// "21".
constexpr int MainColumnLength = 2;
// Keeps the partner name within the 30 characters of the detail's Megn field.
constexpr int PartnerNameLength = 30;

void DefineColumnResultFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Oszl"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
}

void DefineColumnDetailFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Oszl"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Msz"), TFieldType::ftString, 13);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
}

void DefineWorkNumberResultFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Msz"), TFieldType::ftString, 13);
    fields.Add(QStringLiteral("Oszl"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("OMegn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
}

// Kulcs counts up as rows are appended, so an index ending in Kulcs keeps the items in the order
// they were created; the voucher's date is stored split into Ho and Nap.
void DefineItemFieldsAfterKey(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Ho"), TFieldType::ftString, 2);
    fields.Add(QStringLiteral("Nap"), TFieldType::ftString, 2);
    fields.Add(QStringLiteral("Tart"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Kov"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Bszam"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ert"), TFieldType::ftFloat);
}

// The kind 3 detail: one row per item and column side, keyed by work number.
void DefineSideItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Msz"), TFieldType::ftString, 13);
    DefineItemFieldsAfterKey(fields);
}

// The kind 4 detail: Oszl follows Msz, so items group under their debit column.
void DefineDebitItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Msz"), TFieldType::ftString, 13);
    fields.Add(QStringLiteral("Oszl"), TFieldType::ftString, 4);
    DefineItemFieldsAfterKey(fields);
}

// The fields of a voucher's first journal row the extract uses.
struct TVoucherRow
{
    int AR00 = 0;
    // AR08 and AR10 are the two column sides written as Tart and Kov, and AR03 is the date
    // compared with the date interval.
    QString AR03, AR08, AR10;
    // Written as Megj, Bszam and the fallback partner name.
    QString AR12, AR14, AR16;   // kinds 3 and 4 only
    int PKOD = 0;
};

// A posted work-number item whose work number is listed.
struct TItem
{
    // Matched against the journal's AR00 key.
    int Voucher = 0;
    QString WorkNumber;
    double Amount = 0;
};

struct TNamedTotal
{
    QString Name;
    double Value = 0;
};

struct TWorkNumberTotal
{
    QString Name;
    QString ColumnName;
    double Value = 0;
};

struct TItemRow
{
    QString WorkNumber, Column, Date, Debit, Credit, Document, Name, Note;
    double Amount = 0;
};

using TKeyPair = std::pair<QString, QString>;

// Every row of an open table in its index order, the named fields' values by their order.
template<typename Visit>
void VisitAll(TTable &table, const QStringList &fieldNames, Visit visit)
{
    TTable::TPageRequest all;
    // One page as large as an int allows, so the whole table is visited in one call.
    all.Count = std::numeric_limits<int>::max();
    for (const QString &name : fieldNames)
        all.Fields.push_back(table.FieldByName(name)->Index());
    table.VisitPage(all, [&](qint64, std::span<QVariant> values) { visit(values); });
}

// One run of the computation: what it reads once, and the totals and items it sums.
class TMunkszRun
{
public:
    TMunkszRun(TZKDB &db, TTable &partners, const TMunkaszamListaParam &params)
        : m_params(params), m_partnerNames(db, partners)
    {
    }

    // The code-to-name map; a duplicate code keeps the name read last, because QHash::insert
    // replaces.
    void ReadWorkNumbers(TTable &workNumbers)
    {
        VisitAll(workNumbers, {QStringLiteral("M01"), QStringLiteral("M02")}, [this](std::span<QVariant> values) {
            m_workNumbers.insert(values[0].toString(), values[1].toString());
        });
    }

    // Column code to name; a total picks its name up when it is first created.
    void ReadColumnNames(TTable &nap)
    {
        VisitAll(nap, {QStringLiteral("N04"), QStringLiteral("N06")}, [this](std::span<QVariant> values) {
            m_columnNames.insert(values[0].toString(), values[1].toString());
        });
    }

    // The items of listed work numbers, in voucher and work-number order.
    void ReadItems(TTable &mte)
    {
        VisitAll(mte, {QStringLiteral("MT00"), QStringLiteral("MT02"), QStringLiteral("MT08")},
                 [this](std::span<QVariant> values) {
                     // Items of work numbers the chosen table lacks are dropped here, so
                     // everything later sees only listed work numbers.
                     QString workNumber = values[1].toString();
                     if (m_workNumbers.contains(workNumber))
                         m_items.push_back({values[0].toInt(), std::move(workNumber), values[2].toDouble()});
                 });
    }

    // Every journal row in key order; a voucher's first row inside the date interval has its
    // items handled. Only the fields the kind lists are read, and a row without listed items
    // is passed over at once: the journal is read whole.
    void WalkJournal(TTable &arc)
    {
        // Positions matter: the walk reads values[0] to values[8] by index, so the four extra
        // fields must stay last.
        QStringList fields = {"AR00", "EGYEZ", "AR03", "AR08", "AR10"};
        const bool rowFields = IsWorkNumberKind(m_params.ListaFajta);
        if (rowFields)
            fields << "AR12" << "AR14" << "AR16" << "PKOD";
        VisitAll(arc, fields, [this, rowFields](std::span<QVariant> values) {
            // One step per journal row, matching the RecordCount + 1 range set before the walk.
            KozosWinTools->StepProgress(1);
            const int key = values[0].toInt();
            // A merge join that works only because both the journal and the items ascend by
            // voucher; items of vouchers missing from the journal are skipped here.
            while (m_next < m_items.size() && m_items[m_next].Voucher < key)
                ++m_next;
            // AddMunkszVoucher moves m_next past a handled voucher's items, so later rows with the
            // same key stop here; a row with nonzero EGYEZ is skipped too.
            if (m_next == m_items.size() || m_items[m_next].Voucher != key || values[1].toInt() != 0)
                return;
            TVoucherRow row;
            row.AR03 = values[2].toString();
            // Dates compare as strings. This holds only because the window pads the date fields to
            // four digits, as the stored dates are.
            if (!(m_params.DatumTol <= row.AR03 && row.AR03 <= m_params.DatumIg))
                return;
            row.AR00 = key;
            row.AR08 = values[3].toString();
            row.AR10 = values[4].toString();
            // values[5] to values[8] exist only when the extra fields were requested.
            if (rowFields) {
                row.AR12 = values[5].toString();
                row.AR14 = values[6].toString();
                row.AR16 = values[7].toString();
                row.PKOD = values[8].toInt();
            }
            AddMunkszVoucher(row);
        });
    }

    void Write(TTable &result, TTable &detail) const
    {
        if (IsWorkNumberKind(m_params.ListaFajta))
            WriteWorkNumberTables(result, detail);
        else
            WriteColumnTables(result, detail);
    }

private:
    // The interval compares as strings, both ends included: with OszlopTol "1" and OszlopIg "3",
    // column "21" is inside, and so is "3", but "31" is not.
    bool InInterval(const QString &column) const
    {
        return m_params.OszlopTol <= column && column <= m_params.OszlopIg;
    }

    // An unknown column gets an empty name.
    QString ColumnName(const QString &column) const
    {
        return m_columnNames.value(column);
    }

    // The voucher's items start at m_next.
    void AddMunkszVoucher(const TVoucherRow &row)
    {
        // Consumes every item of this voucher, which leaves m_next on the next voucher's first
        // item.
        for (; m_next < m_items.size() && m_items[m_next].Voucher == row.AR00; ++m_next) {
            const TItem &item = m_items[m_next];
            // The key is always present because ReadItems filtered by it, so operator[] inserts
            // nothing.
            const QString &name = m_workNumbers[item.WorkNumber];
            // Kind 4 lists an item once, under its debit column AR08, when either side lies in the
            // interval. Even a credit-only match is filed under AR08.
            if (m_params.ListaFajta == MunkszKind::WorkNumberItems) {
                if (InInterval(row.AR08) || InInterval(row.AR10))
                    HandleColumn(item, name, row.AR08, row);
                continue;
            }
            // The other kinds count each side on its own. When both columns lie in the interval,
            // the amount is counted under each of them.
            if (InInterval(row.AR08))
                HandleColumn(item, name, row.AR08, row);
            if (InInterval(row.AR10))
                HandleColumn(item, name, row.AR10, row);
        }
    }

    void HandleColumn(const TItem &item, const QString &workNumberName, const QString &column, const TVoucherRow &row)
    {
        // Each handled column feeds both the totals and the detail, so no detail row exists
        // without a result row.
        AddMunkszTotal(item.WorkNumber, column, workNumberName, item.Amount);
        AddMunkszItem(item.WorkNumber, column, workNumberName, row, item.Amount);
    }

    // The amount counts unsigned on either side.
    void AddMunkszTotal(const QString &workNumber, const QString &column, const QString &workNumberName, double amount)
    {
        if (IsWorkNumberKind(m_params.ListaFajta)) {
            // Kinds 3 and 4 key by work number and column; the names are looked up only when the
            // key is first added.
            auto [total, added] = m_workNumberTotals.try_emplace({workNumber, column});
            if (added)
                total->second = {workNumberName, ColumnName(column), 0};
            total->second.Value += amount;
            return;
        }
        AddColumnTotal(column, amount);
        // A main column is totalled from its sub-columns inside the interval, also when it
        // lies outside the interval itself.
        const QString main = column.left(MainColumnLength);
        // Columns of one or two characters are their own main column; this test keeps them from
        // being counted twice. "2" adds once, while "214" adds to "214" and to "21".
        if (main != column)
            AddColumnTotal(main, amount);
    }

    void AddColumnTotal(const QString &column, double amount)
    {
        // try_emplace creates the total once, so the chart lookup happens once per column.
        auto [total, added] = m_columnTotals.try_emplace(column);
        if (added)
            total->second.Name = ColumnName(column);
        total->second.Value += amount;
    }

    void AddMunkszItem(const QString &workNumber, const QString &column, const QString &workNumberName,
                       const TVoucherRow &row, double amount)
    {
        // Kinds 1 and 2 sum the detail per column and work number, not per item.
        if (!IsWorkNumberKind(m_params.ListaFajta)) {
            auto [total, added] = m_columnDetails.try_emplace({column, workNumber});
            if (added)
                total->second.Name = workNumberName;
            total->second.Value += amount;
            return;
        }
        QString name;
        // A partner code the partner names cannot resolve falls back to the voucher's AR16 text.
        if (!m_partnerNames.Find(row.PKOD, name))
            name = row.AR16;
        m_itemRows.push_back({workNumber, column, row.AR03, row.AR08, row.AR10, row.AR14,
                              name.left(PartnerNameLength), row.AR12, amount});
    }

    void WriteColumnTables(TTable &result, TTable &detail) const
    {
        TField *column = result.FieldByName(QStringLiteral("Oszl"));
        TField *name = result.FieldByName(QStringLiteral("Megn"));
        TField *value = result.FieldByName(QStringLiteral("Ert"));
        // std::map yields the totals sorted by key, and each is written once.
        for (const auto &[code, total] : m_columnTotals) {
            result.Append();
            column->SetAsString(code);
            name->SetAsString(total.Name);
            value->SetAsFloat(total.Value);
            result.Post();
        }
        TField *detailColumn = detail.FieldByName(QStringLiteral("Oszl"));
        TField *workNumber = detail.FieldByName(QStringLiteral("Msz"));
        TField *detailName = detail.FieldByName(QStringLiteral("Megn"));
        TField *detailValue = detail.FieldByName(QStringLiteral("Ert"));
        for (const auto &[key, total] : m_columnDetails) {
            detail.Append();
            detailColumn->SetAsString(key.first);
            workNumber->SetAsString(key.second);
            detailName->SetAsString(total.Name);
            detailValue->SetAsFloat(total.Value);
            detail.Post();
        }
    }

    void WriteWorkNumberTables(TTable &result, TTable &detail) const
    {
        TField *workNumber = result.FieldByName(QStringLiteral("Msz"));
        TField *column = result.FieldByName(QStringLiteral("Oszl"));
        TField *name = result.FieldByName(QStringLiteral("Megn"));
        TField *columnName = result.FieldByName(QStringLiteral("OMegn"));
        TField *value = result.FieldByName(QStringLiteral("Ert"));
        for (const auto &[key, total] : m_workNumberTotals) {
            result.Append();
            workNumber->SetAsString(key.first);
            column->SetAsString(key.second);
            name->SetAsString(total.Name);
            columnName->SetAsString(total.ColumnName);
            value->SetAsFloat(total.Value);
            result.Post();
        }
        const bool debitColumn = m_params.ListaFajta == MunkszKind::WorkNumberItems;
        TField *itemWorkNumber = detail.FieldByName(QStringLiteral("Msz"));
        // Only the kind 4 detail has an Oszl field (DefineDebitItemFields), so the lookup is
        // skipped otherwise.
        TField *itemColumn = debitColumn ? detail.FieldByName(QStringLiteral("Oszl")) : nullptr;
        TField *month = detail.FieldByName(QStringLiteral("Ho"));
        TField *day = detail.FieldByName(QStringLiteral("Nap"));
        TField *debit = detail.FieldByName(QStringLiteral("Tart"));
        TField *credit = detail.FieldByName(QStringLiteral("Kov"));
        TField *document = detail.FieldByName(QStringLiteral("Bszam"));
        TField *itemName = detail.FieldByName(QStringLiteral("Megn"));
        TField *note = detail.FieldByName(QStringLiteral("Megj"));
        TField *amount = detail.FieldByName(QStringLiteral("Ert"));
        for (const TItemRow &row : m_itemRows) {
            detail.Append();
            itemWorkNumber->SetAsString(row.WorkNumber);
            if (itemColumn)
                itemColumn->SetAsString(row.Column);
            // The date's first two characters become Ho and the next two become Nap.
            month->SetAsString(row.Date.left(2));
            day->SetAsString(row.Date.mid(2, 2));
            debit->SetAsString(row.Debit);
            credit->SetAsString(row.Credit);
            document->SetAsString(row.Document);
            itemName->SetAsString(row.Name);
            note->SetAsString(row.Note);
            amount->SetAsFloat(row.Amount);
            detail.Post();
        }
    }

    // Held by reference, so the parameters must outlive the run, as they do in FillTables.
    const TMunkaszamListaParam &m_params;
    TPartnerNames m_partnerNames;
    QHash<QString, QString> m_workNumbers;   // M01 -> M02
    QHash<QString, QString> m_columnNames;   // N04 -> N06
    std::vector<TItem> m_items;
    // The cursor into m_items shared by WalkJournal and AddMunkszVoucher; it only moves forward.
    size_t m_next = 0;
    std::map<QString, TNamedTotal> m_columnTotals;          // kinds 1, 2: per column
    std::map<TKeyPair, TNamedTotal> m_columnDetails;        // kinds 1, 2: per column and work number
    std::map<TKeyPair, TWorkNumberTotal> m_workNumberTotals; // kinds 3, 4: per work number and column
    std::vector<TItemRow> m_itemRows;                        // kinds 3, 4: in order of creation
};

// A source table of the run, open until the run ends.
class TSourceTable
{
public:
    // Throws when opening fails. The constructor then never finishes, so this table is not closed,
    // while the sources built before it are closed by unwinding in reverse order.
    template<typename Open>
    TSourceTable(TZKDB &db, const char *what, Open open) : m_db(db)
    {
        if (!open(m_table))
            throw std::runtime_error(std::string("the ") + what + " cannot be opened");
    }
    ~TSourceTable() { m_db.CloseTable(m_table); }
    TSourceTable(const TSourceTable &) = delete;
    TSourceTable &operator=(const TSourceTable &) = delete;

    TTable &Table() { return m_table; }

private:
    TZKDB &m_db;
    TTable m_table;
};

// Empties both tables before anything is opened, so a failure while opening or reading leaves them
// empty.
int FillTables(TZKDB &db, TTable &result, TTable &detail, const TMunkaszamListaParam &params)
{
    if (!params.MunkaszamTable)
        throw std::invalid_argument("no work-number table to list");
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    detail.EmptyTable();
    // Each open runs under the year of the parameters; the MTE table is opened with 0 as its extra
    // argument.
    TSourceTable arc(db, "journal archive", [&](TTable &table) { return db.OpenArcTable(table, params.Ev); });
    TSourceTable nap(db, "chart of accounts", [&](TTable &table) { return db.OpenNapTable(table, params.Ev); });
    TSourceTable mte(db, "work-number items", [&](TTable &table) { return db.OpenMteTable(table, params.Ev, 0); });
    TSourceTable partners(db, "partner table", [&](TTable &table) { return db.OpenPartnerTable(table); });
    TMunkszRun run(db, partners.Table(), params);
    run.ReadWorkNumbers(*params.MunkaszamTable);
    run.ReadColumnNames(nap.Table());
    run.ReadItems(mte.Table());
    // The range is the journal's row count plus one, stepped once per journal row during the walk.
    KozosWinTools->StartProgress(1, arc.Table().RecordCount() + 1);
    run.WalkJournal(arc.Table());
    // The transaction covers only the writes, which start after all reading and summing are done.
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    run.Write(result, detail);
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // An empty result means no item fell on an interval column, and then the detail is empty too.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

// The index strings match the field lists: kinds 3 and 4 key the result by work number and column,
// and the detail by work number, plus the debit column for kind 4, and Kulcs.
bool CreateMunkszTemp(TListak &listak, TTable &result, TTable &detail, int kind)
{
    if (IsWorkNumberKind(kind)) {
        const bool debitColumn = kind == MunkszKind::WorkNumberItems;
        return listak.CreateTempTables(
            {{&result, {DefineWorkNumberResultFields, QStringLiteral("Msz;Oszl"), {}, {}}},
             {&detail,
              {debitColumn ? DefineDebitItemFields : DefineSideItemFields,
               debitColumn ? QStringLiteral("Msz;Oszl;Kulcs") : QStringLiteral("Msz;Kulcs"), {}, {}}}},
            true);
    }
    return listak.CreateTempTables({{&result, {DefineColumnResultFields, QStringLiteral("Oszl"), {}, {}}},
                                    {&detail, {DefineColumnDetailFields, QStringLiteral("Oszl;Msz"), {}, {}}}},
                                   true);
}

int ComputeMunksz(TZKDB &db, TTable &result, TTable &detail, const TMunkaszamListaParam &params)
{
    // Only std::exception is caught here; anything else propagates to the caller.
    try {
        return FillTables(db, result, detail, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The work-number extract cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropMunkszTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList MunkszTables(int year)
{
    // The company's munksz and partner tables, plus the year's ARC, NAP and MTE tables.
    return TableLayouts::RunTables({QStringLiteral("munksz"), QStringLiteral("partner")}, {year},
                                   {QStringLiteral("ARC"), QStringLiteral("NAP"), QStringLiteral("MTE")});
}
