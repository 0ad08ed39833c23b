// Speed of the table engine against bare SQLite on the same files.
#include "benchsqlite.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

namespace {

// Each table is filled with keys 0 to Rows - 1, so a key drawn as random() % Rows always names an
// existing row.
constexpr int Rows = 100000;

// Owns a temporary directory that every benchmark's tables share. The constructor creates and
// fills the "scan" table with Rows rows once; tables made by the append benchmarks are added
// beside it. The directory and its files go away with m_dir.
class Fixture
{
public:
    Fixture()
    {
        Create(QStringLiteral("scan"));
        Fill(QStringLiteral("scan"), Rows);
    }
    // Dir ends in a slash because Path appends the table's name directly, giving the .db file that
    // bare SQLite opens.
    QString Dir() const { return m_dir.path() + QLatin1Char('/'); }
    QString Path(const QString &table) const { return Dir() + table + QStringLiteral(".db"); }

    // Six columns with a primary index on K. The bare queries' plan checks expect this index.
    void Create(const QString &name) const
    {
        TTable table;
        table.SetDatabaseName(Dir());
        table.SetTableName(name);
        table.FieldDefs().Add(QStringLiteral("K"), TFieldType::ftInteger);
        table.FieldDefs().Add(QStringLiteral("N04"), TFieldType::ftString, 4);
        table.FieldDefs().Add(QStringLiteral("N06"), TFieldType::ftString, 30);
        table.FieldDefs().Add(QStringLiteral("D"), TFieldType::ftDate);
        table.FieldDefs().Add(QStringLiteral("A"), TFieldType::ftFloat);
        table.FieldDefs().Add(QStringLiteral("B"), TFieldType::ftFloat);
        table.IndexDefs().Add(QString(), QStringLiteral("K"), ixPrimary);
        table.CreateTable();
    }

    // All rows are appended inside one transaction and committed once, keys 0 to rows - 1 in
    // order.
    void Fill(const QString &name, int rows) const
    {
        TTable table;
        table.SetDatabaseName(Dir());
        table.SetTableName(name);
        table.Open();
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        for (int i = 0; i < rows; ++i)
            AppendOne(table, i);
        transaction.Commit();
    }

    // Every value follows from the key. For example, key 12345 gives N04 "2345" (key mod 10000,
    // zero-padded to four digits), D = 45000 + 12345 % 365 = 45300, A = 18517.5 and B = 3086.25.
    // It is static so the append benchmarks can use it on their own tables.
    static void AppendOne(TTable &table, int key)
    {
        table.Append();
        table.FieldByName(QStringLiteral("K"))->SetAsInteger(key);
        table.FieldByName(QStringLiteral("N04"))->SetAsString(QStringLiteral("%1").arg(key % 10000, 4, 10, QLatin1Char('0')));
        table.FieldByName(QStringLiteral("N06"))->SetAsString(QStringLiteral("Főkönyvi szám %1").arg(key));
        table.FieldByName(QStringLiteral("D"))->SetAsDateTime(45000 + key % 365);
        table.FieldByName(QStringLiteral("A"))->SetAsFloat(key * 1.5);
        table.FieldByName(QStringLiteral("B"))->SetAsFloat(key * 0.25);
        table.Post();
    }

private:
    QTemporaryDir m_dir;
};

// The fixture is built on the first call and reused by every later one. Benchmarks call it before
// their timing loop, so the fill stays out of the measurement.
Fixture &Data()
{
    static Fixture fixture;
    return fixture;
}

// Registers the engine's Hungarian collation on the bare connection, so it compares text the same
// way the table engine does.
sqlite3 *OpenBare(const QString &path)
{
    sqlite3 *db = nullptr;
    OpenBare(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE);
    HuCollation::Register(db);
    return db;
}

// Fetches each value by its stored type, so every column of the row is actually read. NULL and
// BLOB values are skipped.
void ReadColumns(sqlite3_stmt *stmt, benchmark::State &)
{
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, c)); break;
        case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(stmt, c)); break;
        default: break;
        }
    }
}

// The table is opened once outside the timing. Each iteration walks from First to Eof, which
// should count Rows rows.
void BM_ScanTable(benchmark::State &state)
{
    TTable table;
    table.SetDatabaseName(Data().Dir());
    table.SetTableName(QStringLiteral("scan"));
    table.Open();
    for (auto _ : state) {
        int count = 0;
        for (table.First(); !table.Eof(); table.Next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ScanTable)->Unit(benchmark::kMillisecond);

// One prepared statement walking the key's index, every column of every row read: the least a
// scan in key order reads. The plan, checked before the timing: SCAN data USING INDEX, no
// temporary B-tree for the order.
void BM_ScanBareSqlite(benchmark::State &state)
{
    sqlite3 *db = OpenBare(Data().Path(QStringLiteral("scan")));
    const QString sql = QStringLiteral("SELECT rowid, * FROM data ORDER BY K, rowid");
    const QString plan = QueryPlan(db, sql);
    if (!plan.contains(QLatin1String("USING INDEX")) || plan.contains(QLatin1String("TEMP B-TREE"))) {
        state.SkipWithError(("the scan does not walk the key's index: " + plan).toStdString().c_str());
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt *stmt = Prepare(db, sql);
    for (auto _ : state) {
        int count = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ReadColumns(stmt, state);
            ++count;
        }
        // Rewinds the statement but keeps it prepared, so the next iteration scans from the first
        // row again without preparing it anew.
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(count);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_ScanBareSqlite)->Unit(benchmark::kMillisecond);

void BM_FindKeyTable(benchmark::State &state)
{
    TTable table;
    table.SetDatabaseName(Data().Dir());
    table.SetTableName(QStringLiteral("scan"));
    table.Open();
    // Uses the same seed as the bare lookup, so both benchmarks draw the same sequence of keys.
    std::mt19937 random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.FindKey({int(random() % Rows)}));
}
BENCHMARK(BM_FindKeyTable);

// One prepared lookup of a key in its index, the row's columns read: the least a key search
// does. The plan, checked before the timing: SEARCH data USING INDEX (K=?).
void BM_FindKeyBareSqlite(benchmark::State &state)
{
    sqlite3 *db = OpenBare(Data().Path(QStringLiteral("scan")));
    const QString sql = QStringLiteral("SELECT rowid, * FROM data WHERE K = ?");
    const QString plan = QueryPlan(db, sql);
    if (!plan.contains(QLatin1String("SEARCH data USING INDEX")) || !plan.contains(QLatin1String("(K=?)"))) {
        state.SkipWithError(("the lookup does not search the key's index: " + plan).toStdString().c_str());
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt *stmt = Prepare(db, sql);
    std::mt19937 random(7);
    for (auto _ : state) {
        // Keys fall in 0 to 99,999 and all exist, so each step finds one row.
        sqlite3_bind_int64(stmt, 1, random() % Rows);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            ReadColumns(stmt, state);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_FindKeyBareSqlite);

// Each round creates a fresh table (single0, single1 and so on) because it appends the same keys 0
// to 999 again. Flushing after every post writes each row on its own, with no transaction grouping
// them.
void BM_AppendPostFlush1000(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("single%1").arg(round++);
        Data().Create(name);
        TTable table;
        table.SetDatabaseName(Data().Dir());
        table.SetTableName(name);
        table.Open();
        for (int i = 0; i < 1000; ++i) {
            Fixture::AppendOne(table, i);
            table.FlushBuffers();
        }
    }
}
// A fixed count of two rounds caps the number of extra tables this benchmark leaves in the shared
// directory.
BENCHMARK(BM_AppendPostFlush1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same 1000 rows as the flushing benchmark, appended through Fill's single transaction.
// Creating the table is timed in both benchmarks, so they differ only in how the rows are written.
void BM_Append1000InTransaction(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("batch%1").arg(round++);
        Data().Create(name);
        Data().Fill(name, 1000);
    }
}
BENCHMARK(BM_Append1000InTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
