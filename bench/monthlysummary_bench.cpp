// Speed of the monthly summary over a copy of the generated year with 50 definition rows of
// each of the seven types, each against its floor measured in the same run:
//   Monthly   cumulative to month 13, detailed: create, compute and drop the result tables,
//     computed as "Lista" computes them: in one state of the company's books
//     floor: the year's NAP read once with each column's interval and cumulative sums, the
//     lines summed over it in memory as the step sums them, and the same result rows written
//     into two new files in one transaction
//   Daily     "0000".."1331": the same, summed from the journal
//     floor: the journal rows of each month read on the date index and summed per column and
//     month in memory, written a row per column into a new file, then the monthly floor over
//     that file
// Every benchmark reports the peak memory of the process while it ran (peak_MB).
#include "benchmain.h"
#include "benchmemory.h"
#include "benchsqlite.h"
#include "benchlistingmain.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "database/records/haviosszadat.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "reports/frame/listingrun.h"
#include "reports/monthly/haviosszdata.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int RowsPerType = 50;
constexpr int Periods = TFokSzamAdat::MonthCount;

QString g_workDir;
QString g_cacheRoot;
QString g_bookDir;   // the copy of the generated year with the definitions
int g_year = 0;

// The main columns and lists the definitions use: the chart's cost, revenue, cash, bank,
// partner and VAT groups.
const QStringList MainColumns{"50", "51", "52", "53", "91", "38", "31", "45", "46"};

QList<THaviOsszAdat> Definitions()
{
    QList<THaviOsszAdat> rows;
    for (int i = 0; i < RowsPerType; ++i) {
        const QString main = MainColumns[i % MainColumns.size()];
        const QString other = MainColumns[(i + 3) % MainColumns.size()];
        rows.append({0, "B", QStringLiteral("Szöveg %1").arg(i), {}, {}, {}});
        rows.append({0, "S", QStringLiteral("Összeg %1").arg(i), main, {}, {}});
        rows.append({0, "E", QStringLiteral("Egyenleg %1").arg(i), {}, main + "," + other + ",", "91,"});
        rows.append({0, "K", QStringLiteral("Közép %1").arg(i), {}, {}, {}});
        rows.append({0, "J", QStringLiteral("Jobb %1").arg(i), {}, {}, {}});
        rows.append({0, "A", {}, {}, {}, {}});
        rows.append({0, "U", {}, {}, {}, {}});
    }
    return rows;
}

// The copy of the generated year, with the definitions, made once outside every timing.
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
    TTable hoo;
    if (!db.OpenHooTable(hoo, g_year))
        throw std::runtime_error("the definitions cannot be opened");
    hoo.EmptyTable();
    for (THaviOsszAdat row : Definitions())
        db.AddHooRow(hoo, row, false);
    db.CloseHooTable(hoo);
}

THaviOsszParameterek Params(bool monthly)
{
    THaviOsszParameterek params;
    params.Ev = qint16(g_year);
    params.Havi = monthly;
    params.Gongyolt = true;
    params.HonapIg = QStringLiteral("13");
    params.DatumTol = QStringLiteral("0000");
    params.DatumIg = QStringLiteral("1331");
    params.Reszletes = true;
    return params;
}

void RunSummary(benchmark::State &state, bool monthly)
{
    PrepareBook();
    TZKDB db(g_bookDir);
    TListak listak(g_bookDir);
    int lines = 0;
    int details = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        THaviOsszParameterek params = Params(monthly);
        TTable result;
        TTable detail;
        const TListingSteps steps{
            .Create = [&] { return CreateHaviOsszTemp(listak, result, detail); },
            .Compute = [&] { return ComputeHaviOssz(db, listak, result, detail, params); },
            .Route = {},
            .Drop = [&] { DropHaviOsszTemp(result, detail); },
        };
        if (ComputeListing(g_bookDir, steps) != ListingResult::Data)
            state.SkipWithError("the monthly summary found nothing");
        lines = result.RecordCount();
        details = detail.RecordCount();
        steps.Drop();
    }
    state.counters["lines"] = lines;
    state.counters["details"] = details;
    ReportPeakSinceReset(state);
}

void BM_MonthlySummary(benchmark::State &state)
{
    RunSummary(state, true);
}
BENCHMARK(BM_MonthlySummary)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_DailySummary(benchmark::State &state)
{
    RunSummary(state, false);
}
BENCHMARK(BM_DailySummary)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The floors' shared part: the sum table s.data read once in code order, each column's
// interval and cumulative turnover summed by the engine; the definitions read in key order;
// each line's sums over the columns its prefixes begin (as the step sums them, in memory);
// the lines and sub-columns written into r.result and r.detail.
class TFloorLines
{
public:
    TFloorLines(sqlite3 *db, int monthFrom, int monthTo) : m_db(db)
    {
        QStringList interval;
        for (int month = monthFrom; month <= monthTo; ++month)
            interval << TurnoverField(month);
        QStringList cumulative;
        for (int month = 0; month <= monthTo; ++month)
            cumulative << TurnoverField(month);
        // EXPLAIN QUERY PLAN: SCAN data USING INDEX pk (the chart), USING INDEX
        // sqlite_autoindex_data_1 (the daily file)
        sqlite3_stmt *chart = Prepare(db, QStringLiteral("SELECT N04, N06, %1, %2 FROM s.data ORDER BY N04")
                                              .arg(interval.join('+'), cumulative.join('+')));
        while (sqlite3_step(chart) == SQLITE_ROW)
            m_chart.push_back({Text(chart, 0), Text(chart, 1), sqlite3_column_double(chart, 2),
                               sqlite3_column_double(chart, 3)});
        sqlite3_finalize(chart);
        m_line = Prepare(db, QStringLiteral("INSERT INTO r.result (H02, H04, Ertek, Gongy) VALUES (?, ?, ?, ?)"));
        m_detail = Prepare(db, QStringLiteral("INSERT INTO r.detail VALUES (?, ?, ?, ?, ?)"));
    }
    ~TFloorLines()
    {
        sqlite3_finalize(m_line);
        sqlite3_finalize(m_detail);
    }

    void Run()
    {
        sqlite3_stmt *definitions = Prepare(m_db, QStringLiteral("SELECT H02, H04, H06, H08, H10 FROM h.data ORDER BY H00"));
        while (sqlite3_step(definitions) == SQLITE_ROW) {
            const QString type = Text(definitions, 0);
            const QString name = Text(definitions, 1);
            double amount = 0;
            double cumulative = 0;
            if (type == QLatin1String("S")) {
                Sum(Text(definitions, 2), amount, cumulative);
                const qint64 line = Line(type, name, amount, cumulative);
                Details(line, Text(definitions, 2));
            } else if (type == QLatin1String("E")) {
                double down = 0;
                double downCumulative = 0;
                SumList(Text(definitions, 3), amount, cumulative);
                SumList(Text(definitions, 4), down, downCumulative);
                Line(type, name, amount - down, cumulative - downCumulative);
            } else {
                Line(type, name, 0, 0);
            }
        }
        sqlite3_finalize(definitions);
    }

private:
    struct TColumn
    {
        QString Code;
        QString Name;
        double Interval;
        double Cumulative;
    };

    static QString Text(sqlite3_stmt *statement, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    }

    void Sum(const QString &prefix, double &amount, double &cumulative) const
    {
        for (const TColumn &column : m_chart) {
            if (column.Code.startsWith(prefix)) {
                amount += column.Interval;
                cumulative += column.Cumulative;
            }
        }
    }

    void SumList(const QString &list, double &amount, double &cumulative) const
    {
        QStringList items = list.split(QLatin1Char(','));
        if (items.constLast().isEmpty())
            items.removeLast();
        for (const QString &item : items)
            Sum(item, amount, cumulative);
    }

    qint64 Line(const QString &type, const QString &name, double amount, double cumulative)
    {
        const QByteArray typeText = type.toUtf8();
        const QByteArray nameText = name.toUtf8();
        sqlite3_bind_text(m_line, 1, typeText.constData(), int(typeText.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_line, 2, nameText.constData(), int(nameText.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(m_line, 3, amount);
        sqlite3_bind_double(m_line, 4, cumulative);
        Check(sqlite3_step(m_line), m_db);
        sqlite3_reset(m_line);
        return sqlite3_last_insert_rowid(m_db);
    }

    void Details(qint64 line, const QString &prefix)
    {
        for (const TColumn &column : m_chart) {
            if (!column.Code.startsWith(prefix) || column.Code == prefix)
                continue;
            const QByteArray code = column.Code.toUtf8();
            const QByteArray name = column.Name.toUtf8();
            sqlite3_bind_int64(m_detail, 1, line);
            sqlite3_bind_text(m_detail, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(m_detail, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(m_detail, 4, column.Interval);
            sqlite3_bind_double(m_detail, 5, column.Cumulative);
            Check(sqlite3_step(m_detail), m_db);
            sqlite3_reset(m_detail);
        }
    }

    sqlite3 *m_db;
    std::vector<TColumn> m_chart;
    sqlite3_stmt *m_line = nullptr;
    sqlite3_stmt *m_detail = nullptr;
};

QString TableFile(const QString &code)
{
    return g_bookDir + TZKDB::YearTableName(g_year, code) + QStringLiteral(".db");
}

// A connection with the definitions attached (h) and two new result files (r).
sqlite3 *OpenFloor(const QString &resultPath)
{
    QFile::remove(resultPath);
    sqlite3 *db = nullptr;
    OpenBare(":memory:", &db);
    HuCollation::Register(db);
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS h").arg(TableFile(QStringLiteral("HOO"))));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS r").arg(resultPath));
    Exec(db, QStringLiteral("CREATE TABLE r.result (H00 INTEGER PRIMARY KEY AUTOINCREMENT, H02 TEXT, H04 TEXT, "
                            "Ertek REAL, Gongy REAL)"));
    Exec(db, QStringLiteral("CREATE TABLE r.detail (H00 INTEGER, FSZ TEXT, H04 TEXT, Ertek REAL, Gongy REAL, "
                            "PRIMARY KEY (H00, FSZ))"));
    return db;
}

void BM_MonthlySummaryFloor(benchmark::State &state)
{
    PrepareBook();
    const QString resultPath = g_workDir + QStringLiteral("monthlyfloor.db");
    ResetPeakMemory();
    for (auto _ : state) {
        sqlite3 *db = OpenFloor(resultPath);
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS s").arg(TableFile(QStringLiteral("NAP"))));
        Exec(db, QStringLiteral("BEGIN"));
        {
            TFloorLines lines(db, 13, 13);
            lines.Run();
        }
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
        QFile::remove(resultPath);
    }
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_MonthlySummaryFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Both sides of every journal row of the dates, per column and month: a month's dates are a
// range of the date index, read as the step reads them and summed in memory.
// EXPLAIN QUERY PLAN: SEARCH data USING INDEX ix_dateind (AR03>? AND AR03<?)
void SumJournal(sqlite3 *db, std::map<QString, std::array<double, Periods>> &sums)
{
    sqlite3_stmt *statement = Prepare(
        db, QStringLiteral("SELECT AR08, AR10, AR18 FROM j.data WHERE AR03 >= ?1 || '00' AND AR03 <= ?1 || '99'"));
    for (int month = 0; month < Periods; ++month) {
        const QByteArray prefix = TwoDigits(month).toUtf8();
        sqlite3_bind_text(statement, 1, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const double amount = sqlite3_column_double(statement, 2);
            for (int side = 0; side < 2; ++side) {
                const QString code =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, side)));
                sums[code][size_t(month)] += amount;
            }
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// The daily turnovers written a row per column, with the chart's name.
void WriteDailyRows(sqlite3 *db, const std::map<QString, std::array<double, Periods>> &sums)
{
    // The bare markers after ?1 number on from 2: the fifteen turnovers.
    sqlite3_stmt *insert = Prepare(
        db, QStringLiteral("INSERT INTO s.data SELECT ?1, (SELECT N06 FROM c.data WHERE N04 = ?1), %1")
                .arg(QStringList(Periods, QStringLiteral("?")).join(QLatin1Char(','))));
    for (const auto &[code, months] : sums) {
        const QByteArray key = code.toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        for (int month = 0; month < Periods; ++month)
            sqlite3_bind_double(insert, month + 2, months[size_t(month)]);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

void BM_DailySummaryFloor(benchmark::State &state)
{
    PrepareBook();
    const QString resultPath = g_workDir + QStringLiteral("dailyfloor.db");
    const QString dailyPath = g_workDir + QStringLiteral("dailyfloornap.db");
    QStringList columns{QStringLiteral("N04 TEXT PRIMARY KEY"), QStringLiteral("N06 TEXT")};
    for (int month = 0; month < Periods; ++month)
        columns << TurnoverField(month) + QStringLiteral(" REAL");
    ResetPeakMemory();
    for (auto _ : state) {
        QFile::remove(dailyPath);
        sqlite3 *db = OpenFloor(resultPath);
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS j").arg(TableFile(QStringLiteral("ARC"))));
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS c").arg(TableFile(QStringLiteral("NAP"))));
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS s").arg(dailyPath));
        Exec(db, QStringLiteral("CREATE TABLE s.data (%1)").arg(columns.join(QLatin1Char(','))));
        std::map<QString, std::array<double, Periods>> sums;
        SumJournal(db, sums);
        Exec(db, QStringLiteral("BEGIN"));
        WriteDailyRows(db, sums);
        {
            TFloorLines lines(db, 0, 13);
            lines.Run();
        }
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
        QFile::remove(resultPath);
        QFile::remove(dailyPath);
    }
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_DailySummaryFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
