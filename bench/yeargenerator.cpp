#include "yeargenerator.h"
#include "benchmain.h"

#include "postingmix.h"

#include "database/records/fokszamadat.h"
#include "database/records/naploaltparadat.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace {

// Raised whenever the generated books change, so that an old cache is not used.
constexpr int FormatVersion = 1;
constexpr int GeneratedEntries = 100000;
constexpr int EntriesPerTransaction = 1000;
const QString CountsFile = QStringLiteral("rows.txt");

using namespace PostingMix;

void WriteGeneralParameters(TZKDB &db)
{
    TTable table;
    if (!db.OpenAltTable(table, Year))
        throw std::runtime_error("the general parameters cannot be opened");
    TNaploAltParAdat params;
    params.AP08 = Cash;
    params.AP10 = Cash;
    params.AP12 = Bank;
    params.AP14 = Bank;
    params.AF02 = OutputVat;
    params.AF04 = OutputVat;
    params.AF06 = InputVat;
    params.AF08 = InputVat;
    params.ARC02 = QStringLiteral("91");
    params.ARC04 = QStringLiteral("91");
    params.ARC06 = QStringLiteral("50,51,52,53");
    params.ARC08 = QStringLiteral("50,51,52,53");
    if (db.WriteAltRow(table, params) != 0)
        throw std::runtime_error("the general parameters cannot be written");
    db.CloseAltTable(table);
}

QMap<QString, int> CountRows(const QString &dir)
{
    TZKDB db(dir);
    QMap<QString, int> rows;
    for (const char *code : {"ARC", "NAP", "ANA", "MTE", "SAV"}) {
        TTable table;
        const QString name = TZKDB::YearTableName(Year, QLatin1String(code));
        if (db.OpenTable(name, QString(), table))
            rows.insert(name, table.RecordCount());
        db.CloseTable(table);
    }
    TTable nfolyo;
    if (db.OpenNfolyoTable(nfolyo))
        rows.insert(QStringLiteral("nfolyo"), nfolyo.RecordCount());
    db.CloseTable(nfolyo);
    return rows;
}

void SaveCounts(const QString &dir, const QMap<QString, int> &rows)
{
    QFile file(dir + QLatin1Char('/') + CountsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("the row counts of the generated year cannot be written");
    QTextStream out(&file);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        out << row.key() << ' ' << row.value() << '\n';
}

QMap<QString, int> LoadCounts(const QString &dir)
{
    QMap<QString, int> rows;
    QFile file(dir + QLatin1Char('/') + CountsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '));
        if (parts.size() == 2)
            rows.insert(parts[0], parts[1].toInt());
    }
    return rows;
}

// The ledger lists group the chart by main column: one non-bookable main column for every
// two-character beginning of the mix's codes.
void AddMainColumns(TZKDB &db)
{
    TTable nap;
    if (!db.OpenNapTable(nap, Year))
        throw std::runtime_error("the chart of accounts cannot be opened");
    QStringList mains;
    for (const QString &code : ChartCodes()) {
        if (!mains.contains(code.left(2)))
            mains << code.left(2);
    }
    for (const QString &main : mains) {
        TFokSzamAdat column;
        column.N04 = main;
        column.N06 = QStringLiteral("Főoszlop ") + main;
        column.IDEGEN = QStringLiteral("Main column ") + main;
        if (db.WriteNapRow(nap, column, true) != 0)
            throw std::runtime_error("a main column cannot be written");
    }
    db.CloseNapTable(nap);
}

void Generate(const QString &dir)
{
    TPostingBook book(dir, GeneratedEntries);
    {
        TZKDB db(dir);
        WriteGeneralParameters(db);
        AddMainColumns(db);
    }
    PostEntries(dir, book.Entries(), GeneratedEntries, EntriesPerTransaction);
}

} // namespace

TGeneratedYear GeneratedYear(const QString &cacheRoot)
{
    if (cacheRoot.isEmpty())
        throw std::runtime_error("no folder for the generated year");
    const QString dir = QStringLiteral("%1/generated-year-v%2").arg(cacheRoot).arg(FormatVersion);
    QMap<QString, int> rows = LoadCounts(dir);
    if (rows.isEmpty()) {
        // A half-built year of an interrupted run is built again from the start.
        const QString building = dir + QStringLiteral(".building");
        QDir(building).removeRecursively();
        Generate(building);
        SaveCounts(building, CountRows(building));
        if (!QDir().rename(building, dir))
            throw std::runtime_error("the generated year cannot be put in place");
        rows = LoadCounts(dir);
    }
    return {dir, Year, rows};
}

int RunYearBenchmarks(int argc, char **argv, const QString &cacheRoot,
                      const std::function<void(const QString &root)> &setUp)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    InitProgramContext();
    Param->Ev = PostingMix::Year;
    Param->UserNo = PostingMix::User;
    QDir().mkpath(cacheRoot);
    if (setUp)
        setUp(root.path());
    RunBenchmarks(argc, argv);
    FinalizeProgramContext();
    return 0;
}
