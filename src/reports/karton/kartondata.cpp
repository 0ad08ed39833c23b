#include "reports/karton/kartondata.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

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

namespace {

constexpr int MainColumnLength = 2;

void DefineKartonFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("FSZ"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
        fields.Add(TurnoverField(period), TFieldType::ftFloat);
}

bool HasTurnover(const TFokSzamAdat &column)
{
    return std::any_of(column.GY.cbegin(), column.GY.cend(), [](double value) { return value != 0; });
}

// A non-bookable main column shows its group's sums. Its own row is one of the group, so its
// turnovers, already read, are cleared first lest they count twice.
bool SumGroupOfMainColumn(TZKDB &db, TTable &nap, TFokSzamAdat &column)
{
    if (column.N15 != 0)
        return true;
    column.GY.fill(0);
    return db.SumNapGroup(nap, column);
}

// The groups are summed on a cursor of their own, so the walk over the chart keeps its place
// and the rows it has read ahead.
void CollectColumns(TZKDB &db, TTable &nap, TTable &groups, TTable &result, const TKartonParam &params)
{
    for (nap.First(); !nap.Eof(); nap.Next()) {
        TFokSzamAdat column;
        db.ReadNapRow(nap, column);
        if (column.N04.trimmed().size() == MainColumnLength) {
            if (!SumGroupOfMainColumn(db, groups, column))
                throw std::runtime_error("the turnovers of a column group cannot be summed");
            AppendKartonRow(result, column, params.Magyar);
        } else if (params.Reszletes && HasTurnover(column)) {
            AppendKartonRow(result, column, params.Magyar);
        }
        KozosWinTools->StepProgress(1);
    }
}

int FillResult(TZKDB &db, TTable &result, const TKartonParam &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    result.EmptyTable();
    TTable nap;
    TTable groups;
    if (!db.OpenNapTable(nap, params.Ev) || !db.OpenNapTable(groups, params.Ev))
        throw std::runtime_error("the chart of accounts of the year cannot be opened");
    KozosWinTools->StartProgress(1, nap.RecordCount() + 1);
    TTransaction transaction;
    transaction.Add(result);
    transaction.Start();
    CollectColumns(db, nap, groups, result, params);
    transaction.Commit();
    db.CloseNapTable(groups);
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
    result.FieldByName(QStringLiteral("Megn"))->SetAsString(hungarian ? column.N06 : column.IDEGEN);
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period)
        result.FieldByName(TurnoverField(period))->SetAsFloat(column.GY[size_t(period)]);
    result.Post();
}
