// A company with one year of 100,000 journal rows over a 500-column chart, for the benchmarks
// that work on a full year. The year is generated once into the build tree's cache
// (KELVAR_BENCH_CACHE) and each run works on a copy of it there, never in a system directory.
#pragma once

#include "benchcache.h"
#include "benchmain.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace BenchYear {

constexpr int Year = 2024;
constexpr int Columns = 500;
constexpr int JournalRows = 100000;

inline QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

inline QString ColumnCode(int index)
{
    return QString::number(1000 + index);
}

// The company: the chart and the journal filled, the turnovers left at zero.
class Book
{
public:
    Book()
    {
        UseTemporaryHome(m_home.path());
        InitProgramContext();
        Param->Ev = Year;
        Param->UserNo = 1;
        const QString cached = BenchCache::Folder(QStringLiteral("benchyear-v1"), [this](const QString &dir) {
            m_db = std::make_unique<TZKDB>(dir);
            m_db->CreateCompanyTables();
            m_db->CreateYear(Year, false);
            FillChart();
            FillJournal();
            m_db.reset();
        });
        const QString dir = m_work.Path() + QStringLiteral("/ceg");
        QDir().mkpath(dir);
        BenchCache::Copy(cached, dir);
        m_db = std::make_unique<TZKDB>(dir);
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

    // The settings and data root of the run; the working copy of the company in the cache.
    QTemporaryDir m_home;
    BenchCache::TRunFolder m_work;
    std::unique_ptr<TZKDB> m_db;
};

} // namespace BenchYear
