/*
 * Computes the VAT register into two temporary tables, groups and items. FillTables empties both
 * tables and reads the year's archive rows once, in order. It skips rows before the start month
 * and stops at the first row past the end month. Each row in between is tested against four column
 * lists and collected in memory into the payable group, the reclaimable group or both. Only then
 * does it write one total row per non-empty group and its items, inside a single transaction over
 * both tables. ComputeAfaNyilv turns any std::exception into the failure result.
 */
#include "reports/vatregister/afanyilvdata.h"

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
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <array>
#include <exception>
#include <vector>

namespace {

// These fields and the ones below must match what WriteGroups writes and what the output routes
// read by name.
void DefineGroupFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Egy"), TFieldType::ftFloat);
}

void DefineItemFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Ho"), TFieldType::ftString, 2);
    fields.Add(QStringLiteral("Nap"), TFieldType::ftString, 2);
    // The autoincrement ends the detail index ID;Ho;Nap;Kulcs, which keeps same-day items of a
    // group unique and in insertion order.
    fields.Add(QStringLiteral("Kulcs"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("Bszam"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Megj"), TFieldType::ftString, 15);
    fields.Add(QStringLiteral("Ertek"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Srsz"), TFieldType::ftInteger);
}

struct TAfaItem
{
    QString Date, Document, Name, Note;
    double Amount = 0;
};

// The items of both groups as they are found. Rows come in date order, so each group's items
// are already in the detail table's index order; written group by group they get their
// serial numbers in the same pass.
struct TAfaGroups
{
    std::array<std::vector<TAfaItem>, 2> Items;
    std::array<double, 2> Totals{};

    // group must be 1 or 2; it becomes index 0 or 1.
    void Add(int group, const TAfaItem &item)
    {
        Items[size_t(group - 1)].push_back(item);
        Totals[size_t(group - 1)] += item.Amount;
    }
};

void CollectItems(TZKDB &db, TArchiveScan &scan, TAfaGroups &groups, const TAFANyilvantartasParam &params,
                  const TNaploAltParAdat &lists)
{
    TArchivePartnerNames partners(db);
    TArchivAdat row;
    bool more = scan.Next(row);
    // The skip relies on date order: it stops at the first row whose month is at least HonapTol.
    // Skipped rows still step the progress bar.
    for (; more && ArchiveMonth(row.AR03) < params.HonapTol; more = scan.Next(row))
        KozosWinTools->StepProgress(1);
    // Stops at the first row past HonapIg; later rows are not read, so progress may end short of
    // its maximum.
    for (; more && ArchiveMonth(row.AR03) <= params.HonapIg; more = scan.Next(row)) {
        const bool payable = TParam::IsInColumnList(lists.AF02, row.AR08) || TParam::IsInColumnList(lists.AF04, row.AR10);
        const bool reclaimable =
            TParam::IsInColumnList(lists.AF06, row.AR08) || TParam::IsInColumnList(lists.AF08, row.AR10);
        if (payable || reclaimable) {
            // The item is built once and copied into each group it belongs to.
            const TAfaItem item{row.AR03, row.AR14, partners.Describe(row), row.AR12, row.AR18};
            // Not else-if: a row matching both tests is added to both groups and counted in both
            // totals, with its own sign.
            if (payable)
                groups.Add(AfaNyilvGroup::Payable, item);
            if (reclaimable)
                groups.Add(AfaNyilvGroup::Reclaimable, item);
        }
        KozosWinTools->StepProgress(1);
    }
}

void WriteGroups(TTable &result, TTable &detail, const TAfaGroups &groups)
{
    // Numbering runs through both groups. With 3 payable items numbered 1 to 3, the first
    // reclaimable item gets 4.
    int serial = 0;
    for (int group : {AfaNyilvGroup::Payable, AfaNyilvGroup::Reclaimable}) {
        const std::vector<TAfaItem> &items = groups.Items[size_t(group - 1)];
        // An empty group writes no total row, so the output walk counts it as 0.
        if (items.empty())
            continue;
        result.Append();
        result.FieldByName(QStringLiteral("ID"))->SetAsInteger(group);
        result.FieldByName(QStringLiteral("Egy"))->SetAsFloat(groups.Totals[size_t(group - 1)]);
        result.Post();
        for (const TAfaItem &item : items) {
            detail.Append();
            detail.FieldByName(QStringLiteral("ID"))->SetAsInteger(group);
            // The first two characters of the date give the month and the next two give the day;
            // for example "0315" gives "03" and "15".
            detail.FieldByName(QStringLiteral("Ho"))->SetAsString(item.Date.left(2));
            detail.FieldByName(QStringLiteral("Nap"))->SetAsString(item.Date.mid(2, 2));
            detail.FieldByName(QStringLiteral("Bszam"))->SetAsString(item.Document);
            detail.FieldByName(QStringLiteral("Megn"))->SetAsString(item.Name);
            detail.FieldByName(QStringLiteral("Megj"))->SetAsString(item.Note);
            detail.FieldByName(QStringLiteral("Ertek"))->SetAsFloat(item.Amount);
            detail.FieldByName(QStringLiteral("Srsz"))->SetAsInteger(++serial);
            detail.Post();
        }
    }
}

int FillTables(TZKDB &db, TTable &result, TTable &detail, const TAFANyilvantartasParam &params,
               const TNaploAltParAdat &lists)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    detail.EmptyTable();
    TAfaGroups groups;
    {
        TArchiveScan scan(db, params.Ev);
        // The maximum is the row count plus one.
        KozosWinTools->StartProgress(1, scan.RowCount() + 1);
        CollectItems(db, scan, groups, params, lists);
    }
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    WriteGroups(result, detail, groups);
    transaction.Commit();
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // The result table holds only non-empty groups, so it is empty exactly when no row qualified.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateAfaNyilvTemp(TListak &listak, TTable &result, TTable &detail)
{
    // The result is indexed by ID and the detail by ID;Ho;Nap;Kulcs. Both the output walk's range
    // on ID and the screen layout's master link on ID depend on ID leading the detail index.
    return listak.CreateTempTables({{&result, {DefineGroupFields, QStringLiteral("ID"), {}, {}}},
                                    {&detail, {DefineItemFields, QStringLiteral("ID;Ho;Nap;Kulcs"), {}, {}}}},
                                   true);
}

int ComputeAfaNyilv(TZKDB &db, TTable &result, TTable &detail, const TAFANyilvantartasParam &params,
                    const TNaploAltParAdat &generalParams)
{
    // Errors from the scan, the classification or the writes all end here, are logged and return
    // Failed.
    try {
        return FillTables(db, result, detail, params, generalParams);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The VAT register cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropAfaNyilvTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList AfaNyilvTables(int year)
{
    return TableLayouts::RunTables({QStringLiteral("partner")}, {year}, {QStringLiteral("ARC")});
}
