// Speed of the XML export of the books, against its floor measured in the same run:
//   Export       the full export (master data and the journal of every year) of a company with
//                one year of 100,000 recorded entries, a work-number item on every tenth entry
//                and 10,000 partner open items
//     floor: the table engine's own scan of the same tables, reading every written field as
//            text (the work-number items in one pass, as the export reads them)
// Both report the process's peak memory (peak_MB).
#include "benchcache.h"
#include "benchmain.h"

#include "journal/export/bookexport.h"

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int Year = 2024;
constexpr int Entries = 100000;
constexpr int EntriesPerItem = 10;
constexpr int OpenItems = 10000;

std::unique_ptr<TZKDB> g_db;
QString g_file;

TTable &Opened(TTable &table, bool opened)
{
    if (!opened)
        throw std::runtime_error("a table of the benchmark company cannot be opened");
    return table;
}

void FillEntries(TZKDB &db)
{
    TTable sav;
    TTable items;
    Opened(sav, db.OpenSavTable(sav, Year));
    Opened(items, db.OpenMteTable(items, Year, 0));
    TTransaction transaction;
    transaction.Add(sav);
    transaction.Add(items);
    transaction.Start();
    for (int entry = 0; entry < Entries; ++entry) {
        sav.Append();
        sav.FieldByName("FIOKKOD")->SetAsInteger(1 + entry % 6);
        sav.FieldByName("EGYEZ")->SetAsInteger(entry);
        sav.FieldByName("A02")->SetAsString(QStringLiteral("%1").arg(1 + entry % 12, 2, 10, QLatin1Char('0')));
        sav.FieldByName("A04")->SetAsString(QStringLiteral("%1").arg(1 + entry % 28, 2, 10, QLatin1Char('0')));
        sav.FieldByName("A08")->SetAsString(QString::number(5000 + entry % 400));
        sav.FieldByName("A10")->SetAsString(QStringLiteral("3810"));
        sav.FieldByName("A12")->SetAsString(QStringLiteral("B-%1").arg(entry));
        sav.FieldByName("A18")->SetAsString(QStringLiteral("Könyvelési tétel %1").arg(entry));
        sav.FieldByName("PKOD")->SetAsInteger(1 + entry % 50);
        sav.FieldByName("A20")->SetAsFloat(double(entry % 100000) / 4);
        sav.FieldByName("A24")->SetAsFloat(double(entry % 1000));
        sav.FieldByName("AFADAT")->SetAsDateTime(DateTimeUtil::EncodeDate(Year, 1 + entry % 12, 1 + entry % 28));
        sav.Post();
        if (entry % EntriesPerItem == 0) {
            items.Append();
            items.FieldByName("MT00")->SetAsInteger(entry);
            items.FieldByName("MT02")->SetAsString(QStringLiteral("M-%1").arg(entry % 20));
            items.FieldByName("MT08")->SetAsFloat(double(entry % 1000) / 2);
            items.Post();
        }
    }
    transaction.Commit();
    db.CloseTable(items);
    db.CloseTable(sav);
}

void FillOpenItems(TZKDB &db)
{
    TTable items;
    Opened(items, db.OpenNfolyoTable(items));
    TTransaction transaction;
    transaction.Add(items);
    transaction.Start();
    for (int item = 0; item < OpenItems; ++item) {
        items.Append();
        items.FieldByName("F02")->SetAsString(QStringLiteral("SZ-%1").arg(item));
        items.FieldByName("F03")->SetAsString(item % 5 == 0 ? QStringLiteral("Z") : QStringLiteral("V"));
        items.FieldByName("PKOD")->SetAsInteger(1 + item % 50);
        items.FieldByName("F07")->SetAsFloat(double(item) * 1.25);
        items.Post();
    }
    transaction.Commit();
    db.CloseTable(items);
}

// What the export reads, read by the engine alone: every written field of every row as text.
qint64 ScanTable(TZKDB &db, const QString &name, const QStringList &fields = {}, int fieldCount = -1)
{
    TTable table;
    Opened(table, db.OpenTable(name, QString(), table));
    std::vector<const TField *> columns;
    if (fields.isEmpty()) {
        const int count = fieldCount < 0 ? table.FieldCount() : fieldCount;
        for (int index = 0; index < count; ++index)
            columns.push_back(table.Fields(index));
    } else {
        for (const QString &field : fields)
            columns.push_back(table.FieldByName(field));
    }
    qint64 characters = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        for (const TField *column : columns)
            characters += column->AsString().trimmed().size();
    }
    db.CloseTable(table);
    return characters;
}

void BM_Export(benchmark::State &state)
{
    for (auto _ : state) {
        const QString failure = BookExport::Export(*g_db, *g_db, g_file, BookExport::TScope::MasterDataAndJournal);
        if (!failure.isEmpty())
            state.SkipWithError(failure.toUtf8().constData());
    }
    state.counters["MB_written"] = double(QFile(g_file).size()) / (1024.0 * 1024.0);
    ReportPeakMemory(state);
}

// The engine's plain scan of every table the export reads, each written field taken as text:
// the export cannot write what it has not read, so reading it is the least it does.
void BM_ExportFloor(benchmark::State &state)
{
    const auto year = [](const char *code) { return TZKDB::YearCodeTableName(Year, QLatin1String(code)); };
    for (auto _ : state) {
        qint64 characters = 0;
        for (const char *table : {"nceg", "nman", "kkamat", "munksz", "partner", "partnereu"})
            characters += ScanTable(*g_db, QLatin1String(table));
        characters += ScanTable(*g_db, year("ALT"));
        characters += ScanTable(*g_db, year("NAP"), {}, 11);
        for (const char *code : {"ADO", "AFT", "AKK", "HOO", "KKA"})
            characters += ScanTable(*g_db, year(code));
        characters += ScanTable(*g_db, year("MTE"), {"MT00", "MT02", "MT08"});
        characters += ScanTable(*g_db, year("SAV"),
                                {"EGYEZ", "A02", "A04", "A08", "A10", "A11", "A12", "A14", "A16", "A18", "PKOD", "A20",
                                 "A22", "AFAKEY", "A24", "A26", "PBIZ", "AFADAT"});
        characters += ScanTable(*g_db, QStringLiteral("nfolyo"),
                                {"F02", "F03", "PKOD", "MEGJEGYZES", "F05", "F06", "F07", "AFAKEY", "F08", "F09", "F10",
                                 "F11"});
        benchmark::DoNotOptimize(characters);
    }
    ReportPeakMemory(state);
}

// Three passes a run.
void ThreeTimes(const std::string &name, void (*step)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name.c_str(), step)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

const bool ExportAlternates = RunAlternately({"BM_Export", "BM_ExportFloor",
    [](const std::string &name) { ThreeTimes(name, BM_Export); },
    [](const std::string &name) { ThreeTimes(name, BM_ExportFloor); }});

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    InitProgramContext();
    Param->Ev = Year;
    Param->UserNo = 1;
    // The company is generated once into the build tree's cache; the run exports a copy of it.
    const QString cached = BenchCache::Folder(QStringLiteral("export-v1"), [](const QString &dir) {
        TZKDB db(dir);
        db.CreateCompanyTables();
        db.CreateYear(Year, false);
        FillEntries(db);
        FillOpenItems(db);
    });
    const BenchCache::TRunFolder work;
    const QString dir = work.Path() + QStringLiteral("/ceg");
    QDir().mkpath(dir);
    BenchCache::Copy(cached, dir);
    g_db = std::make_unique<TZKDB>(dir);
    g_file = work.Path() + QStringLiteral("/naploexport.zkxxml");
    RunBenchmarks(argc, argv);
    g_db.reset();
    FinalizeProgramContext();
    return 0;
}
