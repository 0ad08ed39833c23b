/*
 * Builds the ledger card's result table from the year's chart of columns. CollectColumns walks the
 * chart rows in table order. A two-character code is a main column: it is appended at once when
 * N15 is nonzero, and otherwise kept as an open group. Longer codes are appended only in the
 * detailed variant, and only when they have turnover. FollowGroups adds every row to the groups
 * whose code it starts with and appends the groups it leaves. FillResult wraps the walk in one
 * transaction and a progress display, and ComputeKarton turns any exception into the failure
 * result.
 */
#include "reports/karton/kartondata.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

#include "database/company/tablelayouts.h"
#include "database/records/fokszamadat.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/lists/listak.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

constexpr int MainColumnLength = 2;

void DefineKartonFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("FSZ"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    // One float per period, named by TurnoverField, so the table has MonthCount amount fields
    // after FSZ and Megn.
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
        fields.Add(TurnoverField(period), TFieldType::ftFloat);
}

bool HasTurnover(const TFokSzamAdat &column)
{
    return std::any_of(column.GY.cbegin(), column.GY.cend(), [](double value) { return value != 0; });
}

void AddTurnovers(TFokSzamAdat &sum, const TFokSzamAdat &column)
{
    for (size_t period = 0; period < sum.GY.size(); ++period)
        sum.GY[period] += column.GY[period];
}

// A non-bookable main column shows the sums of its group: the rows from its own on, in code
// order, while their codes begin with its code. The groups open on the walk over the chart are
// summed as it goes; a group's row is appended once a code leaves it (the result is read back
// in code order). Closes the groups the row's code no longer belongs to; adds the row to the
// others.
void FollowGroups(std::vector<TFokSzamAdat> &groups, const TFokSzamAdat &column, TTable &result,
                  const TKartonParam &params)
{
    // Example: with group "31" open, row "311" is added to it. Row "32" does not start with "31",
    // so the "31" row with its sums is appended and erased. Rows count toward a group whatever the
    // list variant, even when they are not listed themselves.
    for (auto group = groups.begin(); group != groups.end();) {
        if (column.N04.startsWith(group->N04)) {
            AddTurnovers(*group, column);
            ++group;
        } else {
            AppendKartonRow(result, *group, params.Magyar);
            group = groups.erase(group);
        }
    }
}

void CollectColumns(TZKDB &db, TTable &nap, TTable &result, const TKartonParam &params)
{
    std::vector<TFokSzamAdat> groups;
    for (nap.First(); !nap.Eof(); nap.Next()) {
        TFokSzamAdat column;
        db.ReadNapRow(nap, column);
        FollowGroups(groups, column, result, params);
        // Runs after FollowGroups, so a new main column closes the previous group before opening
        // its own; the group starts from its own turnovers and is not added to itself.
        if (column.N04.trimmed().size() == MainColumnLength) {
            if (column.N15 == 0)
                groups.push_back(column);
            else
                AppendKartonRow(result, column, params.Magyar);
        } else if (params.Reszletes && HasTurnover(column)) {
            AppendKartonRow(result, column, params.Magyar);
        }
        // One step per chart row, against the range of RecordCount + 1 set in FillResult.
        KozosWinTools->StepProgress(1);
    }
    // Groups still open when the chart ends are appended here.
    for (const TFokSzamAdat &group : groups)
        AppendKartonRow(result, group, params.Magyar);
}

int FillResult(TZKDB &db, TTable &result, const TKartonParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Empties earlier contents so that a repeated run does not add to them.
    result.EmptyTable();
    TTable nap;
    if (!db.OpenNapTable(nap, params.Ev))
        throw std::runtime_error("the chart of accounts of the year cannot be opened");
    KozosWinTools->StartProgress(1, nap.RecordCount() + 1);
    TTransaction transaction;
    transaction.Add(result);
    transaction.Start();
    CollectColumns(db, nap, result, params);
    transaction.Commit();
    db.CloseNapTable(nap);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateKartonTemp(TListak &listak, TTable &result)
{
    return listak.CreateTempTables({{&result, {DefineKartonFields, QStringLiteral("FSZ"), {}, {}}}}, true);
}

int ComputeKarton(TZKDB &db, TTable &result, const TKartonParam &params)
{
    try {
        return FillResult(db, result, params);
    } catch (const std::exception &error) {
        // Logged and reported as Failed instead of being propagated into the window.
        qCWarning(lcReports) << "The ledger card cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropKartonTemp(TTable &result)
{
    DropListingTables({&result});
}

void AppendKartonRow(TTable &result, const TFokSzamAdat &column, bool hungarian)
{
    result.Append();
    result.FieldByName(QStringLiteral("FSZ"))->SetAsString(column.N04);
    // Megn takes N06 for a Hungarian list and IDEGEN otherwise.
    result.FieldByName(QStringLiteral("Megn"))->SetAsString(hungarian ? column.N06 : column.IDEGEN);
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
        result.FieldByName(TurnoverField(period))->SetAsFloat(column.GY[size_t(period)]);
    result.Post();
}

QStringList KartonTables(int year)
{
    return TableLayouts::RunTables({}, {year}, {QStringLiteral("NAP")});
}
