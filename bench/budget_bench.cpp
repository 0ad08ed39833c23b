// Speed of the budget linkage over a copy of the generated year with 50 definitions whose four
// lists cover its chart (items of two to four characters of its codes, the shorter ones
// matching several columns), listed to month 13, against its floor measured in the same run:
//   BudgetLinkage   create, compute and drop the result and detail tables, computed as "Lista"
//     computes them: in one state of the company's books
//     floor: the year's NAP read once in code order with its fourteen turnovers, each
//     definition's charges per month and payments summed over it in memory as the step sums
//     them, and the same result and detail rows written into two new files in one transaction
// The definitions are read outside both timings. Every benchmark reports the peak memory of the
// process while it ran (peak_MB).
#include "benchmain.h"
#include "benchmemory.h"
#include "benchsqlite.h"
#include "benchlistingmain.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "database/records/koltskapcsadat.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "reports/budget/koltskapcsdata.h"
#include "reports/frame/listingrun.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int DefinitionCount = 50;
constexpr int ItemsPerList = 4;
constexpr int LastMonth = 13;

QString g_workDir;
QString g_cacheRoot;
QString g_bookDir;   // the copy of the generated year with the definitions
int g_year = 0;
std::vector<std::unique_ptr<TKoltsKapcsAdat>> g_definitions;

QString TableFile(const QString &code)
{
    return g_bookDir + TZKDB::YearTableName(g_year, code) + QStringLiteral(".db");
}

// A list of four items taken from the chart's codes from `first` on, cut to two, three and
// four characters in turn, each followed by a comma as a drop leaves it.
QString List(const QStringList &codes, int first)
{
    QString list;
    for (int item = 0; item < ItemsPerList; ++item) {
        const QString code = codes[(first + item) % codes.size()];
        list += code.left(2 + (first + item) % 3) + QLatin1Char(',');
    }
    return list;
}

// The copy of the generated year with its definitions, made once outside every timing; the
// definitions are read back in key order, all chosen.
void PrepareBook()
{
    if (!g_bookDir.isEmpty())
        return;
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    g_year = year.Year;
    g_bookDir = g_workDir + QStringLiteral("book/");
    QDir().mkpath(g_bookDir);
    for (const QString &file : QDir(year.Dir).entryList(QDir::Files))
        QFile::copy(year.Dir + QLatin1Char('/') + file, g_bookDir + file);
    TZKDB db(g_bookDir);
    TTable nap;
    if (!db.OpenNapTable(nap, g_year))
        throw std::runtime_error("the chart cannot be opened");
    QStringList codes;
    for (const QVariant &code : nap.Values(QStringLiteral("N04")))
        codes << code.toString();
    db.CloseNapTable(nap);
    TTable kka;
    if (!db.OpenKkaTable(kka, g_year))
        throw std::runtime_error("the definitions cannot be opened");
    kka.EmptyTable();
    for (int i = 0; i < DefinitionCount; ++i) {
        TKoltsKapcsAdat row;
        const int first = i * 4 * ItemsPerList;
        row.KK02 = QStringLiteral("Kapcsolat %1").arg(i);
        row.KK04 = List(codes, first);
        row.KK06 = List(codes, first + ItemsPerList);
        row.KK08 = List(codes, first + 2 * ItemsPerList);
        row.KK10 = List(codes, first + 3 * ItemsPerList);
        db.WriteKkaRow(kka, row, true);
    }
    for (kka.First(); !kka.Eof(); kka.Next()) {
        auto row = std::make_unique<TKoltsKapcsAdat>();
        db.ReadKkaRow(kka, *row);
        row->Chosen = true;
        g_definitions.push_back(std::move(row));
    }
    db.CloseKkaTable(kka);
}

void BM_BudgetLinkage(benchmark::State &state)
{
    PrepareBook();
    TZKDB db(g_bookDir);
    TListak listak(g_bookDir);
    TKKapcsParameterek params;
    params.Ev = qint16(g_year);
    params.Honap = LastMonth;
    for (const auto &row : g_definitions)
        params.Chosen.append(row.get());
    int definitions = 0;
    int months = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TTable result;
        TTable detail;
        const TListingSteps steps{
            .Create = [&] { return CreateKoltsKapcsTemp(listak, result, detail); },
            .Compute = [&] { return ComputeKoltsKapcs(db, result, detail, params); },
            .Route = {},
            .Drop = [&] { DropKoltsKapcsTemp(result, detail); },
        };
        if (ComputeListing(g_bookDir, steps) != ListingResult::Data)
            state.SkipWithError("the budget linkage found nothing");
        definitions = result.RecordCount();
        months = detail.RecordCount();
        steps.Drop();
    }
    state.counters["definitions"] = definitions;
    state.counters["months"] = months;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_BudgetLinkage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A definition's four lists split once into their items; a trailing comma adds none.
struct TFloorDefinition
{
    int Key = 0;
    QByteArray Name;
    std::array<QStringList, 4> Lists;
    double Charge = 0;
    double Payment = 0;
    bool HasMonths = false;
    std::array<double, LastMonth + 1> Months{};
};

bool Matches(const QStringList &items, const QString &code)
{
    for (const QString &item : items)
        if (code.startsWith(item))
            return true;
    return false;
}

std::vector<TFloorDefinition> FloorDefinitions()
{
    std::vector<TFloorDefinition> all;
    for (const auto &row : g_definitions) {
        TFloorDefinition definition{row->KK00, row->KK02.toUtf8(), {}};
        const QString lists[] = {row->KK04, row->KK06, row->KK08, row->KK10};
        for (size_t list = 0; list < 4; ++list)
            definition.Lists[list] = lists[list].split(QLatin1Char(','), Qt::SkipEmptyParts);
        all.push_back(std::move(definition));
    }
    return all;
}

// The chart read once in code order with the turnovers of periods 0..13, each column added to
// every definition whose lists it matches, as the step adds it.
// EXPLAIN QUERY PLAN: SCAN data USING INDEX pk
void SumChart(sqlite3 *db, std::vector<TFloorDefinition> &all)
{
    QStringList turnovers;
    for (int month = 0; month <= LastMonth; ++month)
        turnovers << TurnoverField(month);
    const QString sql = QStringLiteral("SELECT N04, %1 FROM s.data ORDER BY N04").arg(turnovers.join(QLatin1Char(',')));
    ExpectPlan(db, sql, QStringLiteral("USING INDEX"));
    sqlite3_stmt *chart = Prepare(db, sql);
    while (sqlite3_step(chart) == SQLITE_ROW) {
        const QString code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(chart, 0)));
        std::array<double, LastMonth + 1> gy{};
        for (int month = 0; month <= LastMonth; ++month)
            gy[size_t(month)] = sqlite3_column_double(chart, month + 1);
        for (TFloorDefinition &definition : all) {
            double charge = 0;
            double payment = 0;
            for (int list = 0; list < 2; ++list) {
                if (!Matches(definition.Lists[size_t(list)], code))
                    continue;
                const double sign = list == 0 ? 1 : -1;
                for (int month = 0; month <= LastMonth; ++month) {
                    definition.Months[size_t(month)] += sign * gy[size_t(month)];
                    charge += sign * gy[size_t(month)];
                }
                definition.HasMonths = true;
            }
            for (int list = 2; list < 4; ++list) {
                if (!Matches(definition.Lists[size_t(list)], code))
                    continue;
                double total = 0;
                for (int month = 0; month <= LastMonth; ++month)
                    total += gy[size_t(month)];
                payment += list == 2 ? total : -total;
            }
            definition.Charge += charge;
            definition.Payment += payment;
        }
    }
    sqlite3_finalize(chart);
}

void WriteFloorRows(sqlite3 *db, const std::vector<TFloorDefinition> &all)
{
    sqlite3_stmt *result = Prepare(db, QStringLiteral("INSERT INTO r.result VALUES (?, ?, ?, ?)"));
    sqlite3_stmt *detail = Prepare(db, QStringLiteral("INSERT INTO d.detail VALUES (?, ?, ?, ?)"));
    QList<QByteArray> labels;
    for (int month = 0; month <= LastMonth; ++month)
        labels << KoltsKapcsMonthLabel(month).toUtf8();
    for (const TFloorDefinition &definition : all) {
        sqlite3_bind_int(result, 1, definition.Key);
        sqlite3_bind_text(result, 2, definition.Name.constData(), int(definition.Name.size()), SQLITE_STATIC);
        sqlite3_bind_double(result, 3, definition.Charge);
        sqlite3_bind_double(result, 4, definition.Payment);
        Check(sqlite3_step(result), db);
        sqlite3_reset(result);
        if (!definition.HasMonths)
            continue;
        for (int month = 0; month <= LastMonth; ++month) {
            sqlite3_bind_int(detail, 1, definition.Key);
            sqlite3_bind_int(detail, 2, month);
            sqlite3_bind_text(detail, 3, labels[month].constData(), int(labels[month].size()), SQLITE_STATIC);
            sqlite3_bind_double(detail, 4, definition.Months[size_t(month)]);
            Check(sqlite3_step(detail), db);
            sqlite3_reset(detail);
        }
    }
    sqlite3_finalize(result);
    sqlite3_finalize(detail);
}

void BM_BudgetLinkageFloor(benchmark::State &state)
{
    PrepareBook();
    const QString resultPath = g_workDir + QStringLiteral("budgetresult.db");
    const QString detailPath = g_workDir + QStringLiteral("budgetdetail.db");
    int months = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        QFile::remove(resultPath);
        QFile::remove(detailPath);
        sqlite3 *db = nullptr;
        OpenBare(":memory:", &db);
        HuCollation::Register(db);
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS s").arg(TableFile(QStringLiteral("NAP"))));
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS r").arg(resultPath));
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS d").arg(detailPath));
        Exec(db, QStringLiteral("CREATE TABLE r.result (ID INTEGER PRIMARY KEY, Megn TEXT, Tossz REAL, TBef REAL)"));
        Exec(db, QStringLiteral("CREATE TABLE d.detail (ID INTEGER, Honap INTEGER, Megn TEXT, Ertek REAL, "
                                "PRIMARY KEY (ID, Honap))"));
        std::vector<TFloorDefinition> all = FloorDefinitions();
        SumChart(db, all);
        Exec(db, QStringLiteral("BEGIN"));
        WriteFloorRows(db, all);
        Exec(db, QStringLiteral("COMMIT"));
        months = 0;
        for (const TFloorDefinition &definition : all)
            months += definition.HasMonths ? LastMonth + 1 : 0;
        sqlite3_close(db);
        QFile::remove(resultPath);
        QFile::remove(detailPath);
    }
    state.counters["months"] = months;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_BudgetLinkageFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
