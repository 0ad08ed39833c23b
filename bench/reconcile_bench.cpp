// Turnover reconciliation of a year with 100,000 journal rows and a 500-column chart, against
// the bare SQLite grouping queries that compute the same sums from the same file.
#include "database/param.h"
#include "database/programcontext.h"
#include "database/zkdb.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr int Year = 2024;
constexpr int Columns = 500;
constexpr int JournalRows = 100000;

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString ColumnCode(int index)
{
    return QString::number(1000 + index);
}

// A company in a temporary directory with one year: the chart and the journal filled.
class Book
{
public:
    Book()
    {
        const QByteArray base = m_root.path().toUtf8();
        setenv("KELVAR_HOME", (base + "/home").constData(), 1);
        setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
        InitProgramContext();
        const QString dir = m_root.path() + QStringLiteral("/ceg");
        QDir().mkpath(dir);
        m_db = std::make_unique<TZKDB>(dir);
        m_db->CreateCompanyTables();
        Param->Ev = Year;
        Param->UserNo = 1;
        m_db->CreateYear(Year, false);
        FillChart();
        FillJournal();
    }

    ~Book()
    {
        m_db.reset();
        FinalizeProgramContext();
    }

    TZKDB &Db() { return *m_db; }
    QString ArcPath() const
    {
        return m_db->DataDir + TZKDB::YearTableName(Year, QStringLiteral("ARC")) + QStringLiteral(".db");
    }

private:
    void FillChart()
    {
        TTable nap;
        m_db->OpenNapTable(nap, Year);
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        for (int i = 0; i < Columns; ++i) {
            nap.Append();
            nap.FieldByName(QStringLiteral("N04"))->SetAsString(ColumnCode(i));
            nap.FieldByName(QStringLiteral("N06"))->SetAsString(QStringLiteral("Oszlop %1").arg(i));
            for (int month = 0; month <= 14; ++month)
                nap.FieldByName(QStringLiteral("GY") + TwoDigits(month))->SetAsFloat(0);
            nap.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
            nap.Post();
        }
        transaction.Commit();
        m_db->CloseNapTable(nap);
    }

    void FillJournal()
    {
        TTable arc;
        m_db->OpenArcTable(arc, Year);
        TTransaction transaction;
        transaction.Add(arc);
        transaction.Start();
        std::mt19937 random(11);
        for (int row = 0; row < JournalRows; ++row) {
            arc.Append();
            arc.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1 + int(random() % 6));
            const int month = 1 + int(random() % 12);
            const int day = 1 + int(random() % 28);
            arc.FieldByName(QStringLiteral("AR03"))->SetAsString(TwoDigits(month) + TwoDigits(day));
            arc.FieldByName(QStringLiteral("KONYVD"))->SetAsDateTime(DateTimeUtil::EncodeDate(Year, 6, 1));
            arc.FieldByName(QStringLiteral("AR08"))->SetAsString(ColumnCode(int(random() % Columns)));
            arc.FieldByName(QStringLiteral("AR10"))->SetAsString(ColumnCode(int(random() % Columns)));
            arc.FieldByName(QStringLiteral("AR14"))->SetAsString(QStringLiteral("B-%1").arg(row));
            arc.FieldByName(QStringLiteral("AR16"))->SetAsString(QStringLiteral("Könyvelési tétel %1").arg(row));
            arc.FieldByName(QStringLiteral("AR18"))->SetAsFloat(double(random() % 10000000) / 100);
            arc.FieldByName(QStringLiteral("EGYEZ"))->SetAsInteger(row);
            arc.Post();
        }
        transaction.Commit();
        m_db->CloseArcTable(arc);
    }

    QTemporaryDir m_root;
    std::unique_ptr<TZKDB> m_db;
};

Book &Data()
{
    static Book book;
    return book;
}

void BM_ReconcileTurnover(benchmark::State &state)
{
    TZKDB &db = Data().Db();
    for (auto _ : state) {
        if (db.ReconcileTurnover(Year) != 0)
            state.SkipWithError("the reconciliation failed");
    }
}
BENCHMARK(BM_ReconcileTurnover)->Unit(benchmark::kMillisecond);

// Every column's turnovers wrong before each run, so that every chart row is written.
void BM_ReconcileTamperedChart(benchmark::State &state)
{
    TZKDB &db = Data().Db();
    TQuery tamper;
    tamper.SetDatabaseName(db.DataDir);
    const QString nap = TZKDB::YearTableName(Year, QStringLiteral("NAP"));
    tamper.SQL().append(QStringLiteral("update %1 set GY01=-1, GY07=-1").arg(nap));
    for (auto _ : state) {
        state.PauseTiming();
        tamper.ExecSQL();
        state.ResumeTiming();
        if (db.ReconcileTurnover(Year) != 0)
            state.SkipWithError("the reconciliation failed");
    }
}
BENCHMARK(BM_ReconcileTamperedChart)->Unit(benchmark::kMillisecond);

void StepAll(sqlite3_stmt *stmt)
{
    int groups = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
        ++groups;
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(groups);
}

// The same sums for the debit and the credit side, without writing them anywhere.
void BM_BareGroupBy(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(Data().ArcPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    HuCollation::Register(db);
    sqlite3_stmt *debit = nullptr;
    sqlite3_stmt *credit = nullptr;
    sqlite3_prepare_v2(db, "SELECT AR08, substr(AR03,1,2), SUM(AR18) FROM data GROUP BY AR08, substr(AR03,1,2)",
                       -1, &debit, nullptr);
    sqlite3_prepare_v2(db, "SELECT AR10, substr(AR03,1,2), SUM(AR18) FROM data GROUP BY AR10, substr(AR03,1,2)",
                       -1, &credit, nullptr);
    for (auto _ : state) {
        StepAll(debit);
        StepAll(credit);
    }
    sqlite3_finalize(debit);
    sqlite3_finalize(credit);
    sqlite3_close(db);
}
BENCHMARK(BM_BareGroupBy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
