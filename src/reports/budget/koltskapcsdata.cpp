/*
 * Computes the budget linkage into two temporary tables. Each chosen definition gets a result row
 * with its charge and payment totals, and, when one of its charge lists matched a column, a detail
 * row per month from 0 up to the chosen month. FillResult reads the year's chart turnovers once
 * and offers every column to every chosen definition through AddColumn, which matches the column
 * code against the definition's four lists. WriteRows writes both tables inside one transaction.
 * ComputeKoltsKapcs logs any exception and turns it into a failed result.
 */
#include "reports/budget/koltskapcsdata.h"

#include "reports/budget/columnlist.h"

#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

#include "database/books/chartturnovers.h"
#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/records/koltskapcsadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// The last month a listing sums: the closing period 13; period 14 is never listed.
constexpr int LastMonth = 13;

void DefineResultFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Tossz"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("TBef"), TFieldType::ftFloat);
}

void DefineDetailFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("ID"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Honap"), TFieldType::ftInteger);
    // Holds the month label, for example "Nyitó érték:" or "07.hónap:".
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 14);
    fields.Add(QStringLiteral("Ertek"), TFieldType::ftFloat);
}

// What one chosen definition sums up to, with its four lists split once.
struct TDefinitionSums
{
    explicit TDefinitionSums(const TKoltsKapcsAdat &definition)
        : Definition(&definition), ChargeUp(definition.KK04), ChargeDown(definition.KK06),
          PaymentUp(definition.KK08), PaymentDown(definition.KK10)
    {
    }

    const TKoltsKapcsAdat *Definition;
    TColumnList ChargeUp;
    TColumnList ChargeDown;
    TColumnList PaymentUp;
    TColumnList PaymentDown;
    double Charge = 0;
    double Payment = 0;
    bool HasMonths = false;
    // Slot 0 is the opening value and 1..13 the months: LastMonth+1 = 14 slots.
    std::array<double, LastMonth + 1> Months{};
};

// Adds one column to a definition, as the lists it matches say.
void AddColumn(TDefinitionSums &sums, const TChartTurnovers::TColumn &column, int lastMonth)
{
    // A charge list adds the column's signed monthly values both into the month array and into the
    // total, and marks that the definition has months.
    const auto charge = [&](double sign) {
        double total = 0;
        for (int month = 0; month <= lastMonth; ++month) {
            const double amount = sign * column.GY[size_t(month)];
            sums.Months[size_t(month)] += amount;
            total += amount;
        }
        sums.HasMonths = true;
        return total;
    };
    // A payment list adds only to the total, so payment columns never create month lines.
    const auto payment = [&] {
        double total = 0;
        for (int month = 0; month <= lastMonth; ++month)
            total += column.GY[size_t(month)];
        return total;
    };
    double chargeOfColumn = 0;
    double paymentOfColumn = 0;
    // A column found in both lists of a kind cancels out: 100 in each of months 0..2 adds +300 and
    // -300 to the charge and 0 to each month, yet the month lines still appear.
    if (sums.ChargeUp.Contains(column.Code))
        chargeOfColumn += charge(1);
    if (sums.ChargeDown.Contains(column.Code))
        chargeOfColumn += charge(-1);
    if (sums.PaymentUp.Contains(column.Code))
        paymentOfColumn += payment();
    if (sums.PaymentDown.Contains(column.Code))
        paymentOfColumn -= payment();
    sums.Charge += chargeOfColumn;
    sums.Payment += paymentOfColumn;
}

void WriteRows(TTable &result, TTable &detail, const std::vector<TDefinitionSums> &all, int lastMonth)
{
    // Both tables commit together.
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    for (const TDefinitionSums &sums : all) {
        result.Append();
        result.FieldByName(QStringLiteral("ID"))->SetAsInteger(sums.Definition->KK00);
        result.FieldByName(QStringLiteral("Megn"))->SetAsString(sums.Definition->KK02);
        result.FieldByName(QStringLiteral("Tossz"))->SetAsFloat(sums.Charge);
        result.FieldByName(QStringLiteral("TBef"))->SetAsFloat(sums.Payment);
        result.Post();
        if (!sums.HasMonths)
            continue;
        for (int month = 0; month <= lastMonth; ++month) {
            detail.Append();
            detail.FieldByName(QStringLiteral("ID"))->SetAsInteger(sums.Definition->KK00);
            detail.FieldByName(QStringLiteral("Honap"))->SetAsInteger(month);
            detail.FieldByName(QStringLiteral("Megn"))->SetAsString(KoltsKapcsMonthLabel(month));
            detail.FieldByName(QStringLiteral("Ertek"))->SetAsFloat(sums.Months[size_t(month)]);
            detail.Post();
        }
    }
    transaction.Commit();
}

int FillResult(TZKDB &db, TTable &result, TTable &detail, const TKKapcsParameterek &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Emptied first, so a run that throws after this point leaves both tables empty.
    result.EmptyTable();
    detail.EmptyTable();
    // A month past the closing period is a failed run, never a read past the turnovers.
    if (params.Honap < 0 || params.Honap > LastMonth)
        throw std::runtime_error("the month is outside 00..13");
    TTable nap;
    if (!db.OpenNapTable(nap, params.Ev))
        throw std::runtime_error("the chart of accounts of the year cannot be opened");
    TChartTurnovers chart;
    chart.Read(nap);
    // Closed right after reading; the loop below works on the turnovers already held in chart.
    db.CloseNapTable(nap);
    // One step per column plus one.
    KozosWinTools->StartProgress(1, int(chart.Columns().size()) + 1);

    std::vector<TDefinitionSums> all;
    for (const TKoltsKapcsAdat *definition : params.Chosen)
        if (definition && definition->Chosen)
            all.emplace_back(*definition);
    // Every chosen definition gets its row once the chart has a column.
    if (chart.Columns().empty())
        all.clear();
    // With no columns, or with no chosen definition, nothing is written and the run reports
    // Nothing.
    for (const TChartTurnovers::TColumn &column : chart.Columns()) {
        for (TDefinitionSums &sums : all)
            AddColumn(sums, column, params.Honap);
        KozosWinTools->StepProgress(1);
    }
    WriteRows(result, detail, all, params.Honap);
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

QString KoltsKapcsMonthLabel(int month)
{
    // Month 0 is the opening value; other months are zero-padded, so 7 gives "07.hónap:".
    return month == 0 ? QStringLiteral("Nyitó érték:") : QStringLiteral("%1.hónap:").arg(month, 2, 10, QLatin1Char('0'));
}

bool CreateKoltsKapcsTemp(TListak &listak, TTable &result, TTable &detail)
{
    // The detail key "ID;Honap" keeps a definition's lines in month order under its ID.
    return listak.CreateTempTables({{&result, {DefineResultFields, QStringLiteral("ID"), {}, {}}},
                                    {&detail, {DefineDetailFields, QStringLiteral("ID;Honap"), {}, {}}}},
                                   true);
}

int ComputeKoltsKapcs(TZKDB &db, TTable &result, TTable &detail, const TKKapcsParameterek &params)
{
    try {
        return FillResult(db, result, detail, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The budget linkage cannot be computed:" << error.what();
        // Any std::exception, including the month and chart checks, ends as Failed with its reason
        // logged.
        return ListingResult::Failed;
    }
}

void DropKoltsKapcsTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList KoltsKapcsTables(int year)
{
    return TableLayouts::RunTables({}, {year}, {QStringLiteral("KKA"), QStringLiteral("NAP")});
}
