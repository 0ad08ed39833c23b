// Speed of the cash and bank book and the VAT register over the generated year, each against
// its floor measured in the same run:
//   CashBook      create, compute and drop of the cash book of the whole year (months 00..13)
//                 with the year's cash lists
//   VatRegister   the same for the VAT register, months 00..13, with the year's VAT lists
//   floors: one statement reading every archive row in "dateind" order through that index,
//     partner names joined by their key; the running balance, document totals or VAT groups
//     kept in plain variables; the same result rows inserted by prepared statements into new
//     files in one transaction. Every row must be read: a row that matches no list still
//     ends a document. The plan is checked: no temporary B-tree, the archive scanned through
//     "ix_dateind", the partner searched by its key.
// Every benchmark reports the process's peak memory (peak_MB) and the rows it wrote, and the
// first one the generated year's row counts.
#include "benchmain.h"
#include "benchsqlite.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "reports/afanyilvdata.h"
#include "reports/pbanaldata.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Set by the callback in main to the run root plus "/work/", with a trailing slash, so file names
// can be appended to it directly.
QString g_workDir;
// Set from KELVAR_BENCH_CACHE in main and passed to GeneratedYear by every benchmark.
QString g_cacheRoot;

// The archive rows in "dateind" order with their partners' names.
const char *const ArchiveQuery =
    "SELECT a.AR03, a.AR08, a.AR10, a.AR12, a.AR14, a.AR16, a.AR18, a.PKOD, p.Partner_Nev "
    "FROM a.data a LEFT JOIN p.data p ON p.Partner_Kod = a.PKOD "
    "ORDER BY a.AR03 COLLATE HU_CS, a.KUSER, a.AR14 COLLATE HU_CS";

// Every statement's result code goes to Check together with the connection, so a failing CREATE,
// ATTACH, BEGIN or COMMIT is never silently ignored.
void Exec(sqlite3 *db, const QString &sql)
{
    Check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
}

// A connection with the program's collations, the year's archive as "a" and the partners as
// "p"; the archive query's plan is checked.
sqlite3 *OpenArchive(const TGeneratedYear &year)
{
    sqlite3 *db = nullptr;
    // The main database is in memory and holds nothing; all data lives in the attached archive,
    // partner and result files.
    sqlite3_open(":memory:", &db);
    // The collations must be registered before ArchiveQuery is prepared, because its ORDER BY
    // names HU_CS; SQLite refuses to prepare a statement with an unknown collation.
    HuCollation::Register(db);
    // The archive file is named from the year, e.g. "N2024ARC.db" for 2024, inside the generated
    // year's folder.
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2ARC.db' AS a").arg(year.Dir).arg(year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/partner.db' AS p").arg(year.Dir));
    // Column 3 of each EXPLAIN QUERY PLAN row is SQLite's detail text; the rows are joined into
    // one string so they can be searched.
    sqlite3_stmt *plan = Prepare(db, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(ArchiveQuery));
    QString steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3))) + QLatin1Char('\n');
    sqlite3_finalize(plan);
    // All three conditions are required: no TEMP B-TREE means no sort, "ix_dateind" means the
    // archive is read in index order, and "INDEX pk" means each partner is looked up by key. Any
    // other plan throws rather than timing something different.
    if (steps.contains(QStringLiteral("TEMP B-TREE")) || !steps.contains(QStringLiteral("ix_dateind"))
        || !steps.contains(QStringLiteral("INDEX pk")))
        throw std::runtime_error(("the floor's plan does more than the step: " + steps).toStdString());
    return db;
}

// A new result file attached as `name`, removed first.
QString AttachResult(sqlite3 *db, const char *name)
{
    // For name "r" this gives "<work>/rfloor.db"; the name is also the schema alias used in the
    // SQL.
    const QString path = g_workDir + QLatin1String(name) + QStringLiteral("floor.db");
    // Removing the file first ensures CREATE TABLE on the attached schema finds no table left by
    // an earlier iteration.
    QFile::remove(path);
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, QLatin1String(name)));
    return path;
}

// A column list of the year's general parameters holds one prefix here.
bool Starts(const unsigned char *column, const QByteArray &prefix)
{
    // A NULL column gives a null pointer and never matches. Only prefix.size() bytes are compared,
    // so "38" matches both "381" and "38".
    return column && std::strncmp(reinterpret_cast<const char *>(column), prefix.constData(), size_t(prefix.size())) == 0;
}

QString Text(sqlite3_stmt *row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)));
}

TNaploAltParAdat GeneralParams(TZKDB &db, int year)
{
    // The row read is the one the table stands on after opening; a year whose table cannot be
    // opened stops the benchmark with an exception.
    TTable table;
    TNaploAltParAdat params;
    if (!db.OpenAltTable(table, year))
        throw std::runtime_error("the general parameters of the generated year cannot be read");
    db.ReadAltRow(table, params);
    db.CloseAltTable(table);
    return params;
}

void ReportRows(benchmark::State &state, int rows)
{
    // The row count is the one from the last iteration.
    state.counters["rows"] = rows;
    ReportPeakMemory(state);
}

void BM_CashBook(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    const TNaploAltParAdat general = GeneralParams(db, year.Year);
    TPBanalParam params;
    params.Ev = qint16(year.Year);
    // HonapTol and HonapIg cover periods 0 to 13, the same range the floor reads. The increasing
    // and decreasing column lists are the same AP08 and AP10 that the floor matches against.
    params.Fajta = 1;
    params.HonapTol = 0;
    params.HonapIg = 13;
    params.NoveloOszlopok = general.AP08;
    params.CsokkentoOszlopok = general.AP10;
    int listed = 0;
    for (auto _ : state) {
        TTable result;
        // The table is made exclusive before the create step opens it.
        result.SetExclusive(true);
        CreatePBAnalTemp(listak, result);
        // Any non-zero return marks the run as failed, but the loop still counts and drops the
        // result.
        if (ComputePBAnal(db, result, params) != 0)
            state.SkipWithError("the cash book cannot be computed");
        // The count must be read before the drop, which removes the table.
        listed = result.RecordCount();
        DropPBAnalTemp(result);
    }
    // The generated year's row counts are added as counters once, after the timed loop.
    for (auto row = year.Rows.cbegin(); row != year.Rows.cend(); ++row)
        state.counters[row.key().toStdString()] = row.value();
    ReportRows(state, listed);
}
BENCHMARK(BM_CashBook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The cash book's lines: a line is held until the next one, so that a document's last line is
// inserted once, with its total.
class TCashFloorWriter
{
public:
    // The statement must take nine parameters in the order Dat, FSZ, BSZ, Megj, Megn, Nov, Csok,
    // Egy, BEgy. The writer does not finalize it.
    explicit TCashFloorWriter(sqlite3_stmt *insert) : m_insert(insert) {}

    // The line held so far is written without a total, since a newer line follows it. Example:
    // from balance 0, an increase of 100 gives balance 100 and total 100. A decrease of 30 then
    // gives balance 70 and total 130, and the held line is Nov 0, Csok 30, Egy 70. The document
    // total adds every amount regardless of direction.
    void Line(sqlite3_stmt *row, int contraColumn, bool increase, const QString &name, double amount)
    {
        Flush(false);
        m_balance += increase ? amount : -amount;
        m_total += amount;
        m_held = {Text(row, 0), Text(row, contraColumn), Text(row, 4), Text(row, 3), name,
                  increase ? amount : 0, increase ? 0 : amount, m_balance};
    }

    // Must be called before any Line, because it overwrites whatever line is held. The caption row
    // is written at once with zero amounts and no total.
    void Opening()
    {
        m_held = THeld{{}, {}, {}, {}, QString::fromUtf16(PBAnalOpeningCaption), 0, 0, 0};
        Flush(false);
    }

    // Flush runs before m_total is reset, so the previous document's last line carries that
    // document's total. A repeated number changes nothing.
    void Document(const QString &number)
    {
        if (m_document && *m_document == number)
            return;
        Flush(true);
        m_document = number;
        m_total = 0;
    }

    void Flush(bool withTotal)
    {
        if (!m_held)
            return;
        // The byte arrays live only until the end of this call, so SQLITE_TRANSIENT makes SQLite
        // copy them before they are freed.
        const QByteArray texts[] = {m_held->Dat.toUtf8(), m_held->Fsz.toUtf8(), m_held->Bsz.toUtf8(),
                                    m_held->Megj.toUtf8(), m_held->Megn.toUtf8()};
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_text(m_insert, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(m_insert, 6, m_held->Nov);
        sqlite3_bind_double(m_insert, 7, m_held->Csok);
        sqlite3_bind_double(m_insert, 8, m_held->Egy);
        // Only a document's last line gets BEgy; every other line stores NULL there.
        if (withTotal)
            sqlite3_bind_double(m_insert, 9, m_total);
        else
            sqlite3_bind_null(m_insert, 9);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        m_held.reset();
        // The count includes the opening caption row.
        ++m_written;
    }

    int Written() const { return m_written; }

private:
    struct THeld
    {
        // The fields are in the order of the insert's columns.
        QString Dat, Fsz, Bsz, Megj, Megn;
        double Nov, Csok, Egy;
    };

    sqlite3_stmt *m_insert;
    std::optional<THeld> m_held;
    // Optional, so that the first document is always treated as new, whatever its number.
    std::optional<QString> m_document;
    double m_balance = 0;
    double m_total = 0;
    int m_written = 0;
};

QString RowName(sqlite3_stmt *row)
{
    // The partner's name, cut to 30 characters, is used only when PKOD (column 7) is non-zero and
    // the join found a partner; otherwise the row's AR16 text is used.
    return sqlite3_column_int(row, 7) != 0 && sqlite3_column_type(row, 8) != SQLITE_NULL ? Text(row, 8).left(30)
                                                                                          : Text(row, 5);
}

void BM_CashBookFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TNaploAltParAdat general = GeneralParams(zkdb, year.Year);
    const QByteArray increasing = general.AP08.toUtf8();
    const QByteArray decreasing = general.AP10.toUtf8();
    int listed = 0;
    for (auto _ : state) {
        // The connection is opened and its plan checked inside the timed loop, just as the step
        // opens its tables each run.
        sqlite3 *db = OpenArchive(year);
        const QString path = AttachResult(db, "r");
        Exec(db, QStringLiteral("CREATE TABLE r.data (ID INTEGER PRIMARY KEY, Dat TEXT, FSZ TEXT, BSZ TEXT, "
                                "Megj TEXT, Megn TEXT, Nov REAL, Csok REAL, Egy REAL, BEgy REAL)"));
        // BEGIN comes before any insert, so all result rows are committed together at COMMIT.
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r.data (Dat, FSZ, BSZ, Megj, Megn, Nov, "
                                                          "Csok, Egy, BEgy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        sqlite3_stmt *rows = Prepare(db, QString::fromLatin1(ArchiveQuery));
        TCashFloorWriter writer(insert);
        writer.Opening();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // This call must stay before the list test and its continue, or a non-matching row
            // would not end its document.
            writer.Document(Text(rows, 4));
            const unsigned char *debit = sqlite3_column_text(rows, 1);
            const unsigned char *credit = sqlite3_column_text(rows, 2);
            // The four tests are, in order: debit in the increasing list, debit in the decreasing
            // list, credit in the increasing list, credit in the decreasing list.
            const bool tests[4] = {Starts(debit, increasing), Starts(debit, decreasing), Starts(credit, increasing),
                                   Starts(credit, decreasing)};
            if (!(tests[0] || tests[1] || tests[2] || tests[3]))
                continue;
            const QString name = RowName(rows);
            const double amount = sqlite3_column_double(rows, 6);
            // A matched debit shows the credit (column 2) as its contra, and a matched credit
            // shows the debit (column 1); even tests increase the balance. If the debit matches
            // increasing and the credit matches decreasing, two lines are written: an increase
            // against AR10 and a decrease against AR08.
            for (int test = 0; test < 4; ++test) {
                if (tests[test])
                    writer.Line(rows, test < 2 ? 2 : 1, test % 2 == 0, name, amount);
            }
        }
        // Without this last flush, the final document's last line would never be written.
        writer.Flush(true);
        sqlite3_finalize(rows);
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        listed = writer.Written();
        sqlite3_close(db);
        QFile::remove(path);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_CashBookFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_VatRegister(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    const TNaploAltParAdat general = GeneralParams(db, year.Year);
    TAFANyilvantartasParam params;
    params.Ev = qint16(year.Year);
    params.HonapTol = 0;
    params.HonapIg = 13;
    int listed = 0;
    for (auto _ : state) {
        TTable result;
        TTable detail;
        // Both tables are made exclusive before the create step, as in the cash book.
        result.SetExclusive(true);
        detail.SetExclusive(true);
        CreateAfaNyilvTemp(listak, result, detail);
        if (ComputeAfaNyilv(db, result, detail, params, general) != 0)
            state.SkipWithError("the VAT register cannot be computed");
        // Unlike the cash book, this counts the detail rows, not the result rows.
        listed = detail.RecordCount();
        DropAfaNyilvTemp(result, detail);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_VatRegister)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The values are held as UTF-8 bytes so that SQLITE_STATIC bindings point at memory that stays
// alive through each step.
struct TVatFloorItem
{
    QByteArray Date, Document, Name, Note;
    double Amount;
};

void BM_VatRegisterFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TNaploAltParAdat general = GeneralParams(zkdb, year.Year);
    // Payable rows match AF02 on the debit or AF04 on the credit; reclaimable rows match AF06 on
    // the debit or AF08 on the credit.
    const std::array<QByteArray, 4> lists = {general.AF02.toUtf8(), general.AF04.toUtf8(), general.AF06.toUtf8(),
                                             general.AF08.toUtf8()};
    int listed = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenArchive(year);
        const QString groupsPath = AttachResult(db, "g");
        const QString itemsPath = AttachResult(db, "d");
        Exec(db, QStringLiteral("CREATE TABLE g.data (ID INTEGER PRIMARY KEY, Egy REAL)"));
        Exec(db, QStringLiteral("CREATE TABLE d.data (ID INTEGER, Ho TEXT COLLATE HU_CS, Nap TEXT COLLATE HU_CS, "
                                "Kulcs INTEGER, Bszam TEXT, Megn TEXT, Megj TEXT, Ertek REAL, Srsz INTEGER)"));
        // The unique key includes Kulcs, which receives the serial number, so two items with the
        // same date and group never collide.
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (ID, Ho, Nap, Kulcs)"));
        // Index 0 holds payable items and index 1 reclaimable ones; a row that matches both is
        // kept in both groups with its amount counted in both totals.
        std::array<std::vector<TVatFloorItem>, 2> groups;
        std::array<double, 2> totals{};
        sqlite3_stmt *rows = Prepare(db, QString::fromLatin1(ArchiveQuery));
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const unsigned char *debit = sqlite3_column_text(rows, 1);
            const unsigned char *credit = sqlite3_column_text(rows, 2);
            const bool payable = Starts(debit, lists[0]) || Starts(credit, lists[1]);
            const bool reclaimable = Starts(debit, lists[2]) || Starts(credit, lists[3]);
            if (!payable && !reclaimable)
                continue;
            const TVatFloorItem item{Text(rows, 0).toUtf8(), Text(rows, 4).toUtf8(), RowName(rows).toUtf8(),
                                     Text(rows, 3).toUtf8(), sqlite3_column_double(rows, 6)};
            for (int group : {0, 1}) {
                if (group == 0 ? payable : reclaimable) {
                    groups[size_t(group)].push_back(item);
                    totals[size_t(group)] += item.Amount;
                }
            }
        }
        sqlite3_finalize(rows);
        // Writing starts only after the whole archive has been read, because each group's total
        // must precede its items.
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *group = Prepare(db, QStringLiteral("INSERT INTO g.data VALUES (?, ?)"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int serial = 0;
        // Group 1 is payable and group 2 reclaimable; an empty group gets neither a group row nor
        // items.
        for (int id : {1, 2}) {
            if (groups[size_t(id - 1)].empty())
                continue;
            sqlite3_bind_int(group, 1, id);
            sqlite3_bind_double(group, 2, totals[size_t(id - 1)]);
            sqlite3_step(group);
            sqlite3_reset(group);
            for (const TVatFloorItem &item : groups[size_t(id - 1)]) {
                // The serial runs on across both groups, so Kulcs and Srsz number every item from
                // 1, and the final count is the number of detail rows.
                ++serial;
                sqlite3_bind_int(insert, 1, id);
                // The date is split into its first two and next two characters, e.g. "0315" gives
                // Ho "03" and Nap "15".
                sqlite3_bind_text(insert, 2, item.Date.constData(), 2, SQLITE_STATIC);
                sqlite3_bind_text(insert, 3, item.Date.constData() + 2, 2, SQLITE_STATIC);
                sqlite3_bind_int(insert, 4, serial);
                sqlite3_bind_text(insert, 5, item.Document.constData(), int(item.Document.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 6, item.Name.constData(), int(item.Name.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 7, item.Note.constData(), int(item.Note.size()), SQLITE_STATIC);
                sqlite3_bind_double(insert, 8, item.Amount);
                sqlite3_bind_int(insert, 9, serial);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(group);
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        // The count is taken from the last iteration.
        listed = serial;
        sqlite3_close(db);
        QFile::remove(groupsPath);
        QFile::remove(itemsPath);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_VatRegisterFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

// The data root, settings and work files go to a temporary directory, never to the user's own;
// the generated year stays in the build tree between runs.
int main(int argc, char **argv)
{
    // The cache root comes from the build, so the generated year persists there between runs.
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot, [](const QString &root) {
        g_workDir = root + QStringLiteral("/work/");
        QDir().mkpath(g_workDir);
        // The program's temporary folder is set to the same work folder that the floors write
        // their result files to.
        Kini->Tmp = g_workDir;
    });
}
