// Speed of the listings over the journal archive of the generated year, each against its floor
// measured in the same run:
//   CashBook        create, compute and drop of the cash book of the whole year (months
//                   00..13) with the year's cash lists, computed as "Lista" computes it: in
//                   one state of the company's books
//   VatRegister     the same for the VAT register, months 00..13, with the year's VAT lists
//   EventsByDate    the same for the economic events, chronological, 00..13, serial numbers
//   EventsByColumn  the same by column, the interval "01".."99"
//   floors: one statement reading every archive row in "dateind" order through that index,
//     partner names joined by their key (the chart's names read once for the columns); the
//     running balances, document totals and group sums kept in plain variables; the same
//     result rows inserted by prepared statements into new files in one transaction. Every
//     row must be read: a row that matches no list still ends a document. The plan is
//     checked: no temporary B-tree, the archive scanned through "ix_dateind", the partner
//     searched by its key.
//   EventsText / EventsPdf  the chronological events of the whole year with serial numbers to
//     text and to PDF, from tables computed beforehand
//   floors: the same text file read from the same tables by bare SQLite in their index
//     orders, plain number formatting and buffered writes, put in place as the route puts its
//     file; the same texts at the same places with the PDF layer alone.
// Every benchmark reports the process's peak memory (peak_MB) and the rows (or pages) it
// wrote, and the first one the generated year's row counts.
#include "benchmain.h"
#include "benchpdffloor.h"
#include "benchindexreads.h"
#include "benchsqlite.h"
#include "benchtextfloor.h"
#include "benchlistingmain.h"
#include "benchroutedialogs.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/frmpdfall.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/formatfloat.h"
#include "reports/vatregister/afanyilvdata.h"
#include "reports/events/gazdesdata.h"
#include "reports/events/gazdesoutput.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/cashbook/pbanaldata.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <benchmark/benchmark.h>

#include <functional>
#include <sqlite3.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Used as a plain prefix: AttachResult and the floors name their files by appending, for example
// "rfloor.db" or "floor.txt", so the value must end with a separator for the files to land inside
// the folder.
QString g_workDir;
// Passed to GeneratedYear by every benchmark and to RunListingBenchmarks in main, so all
// benchmarks of the run read the same generated year.
QString g_cacheRoot;

// The archive rows in "dateind" order with their partners' names.
const char *const ArchiveQuery =
    "SELECT a.AR03, a.AR08, a.AR10, a.AR12, a.AR14, a.AR16, a.AR18, a.PKOD, p.Partner_Nev, a.PBI, a.HIV "
    "FROM a.data a LEFT JOIN p.data p ON p.Partner_Kod = a.PKOD "
    "ORDER BY a.AR03 COLLATE HU_CS, a.KUSER, a.AR14 COLLATE HU_CS";

// A connection with the program's collations, the year's archive as "a" and the partners as
// "p"; the archive query's plan is checked.
sqlite3 *OpenArchive(const TGeneratedYear &year)
{
    // The main database is in memory and holds nothing; the archive and the partners are attached
    // read sources, and each floor attaches its own result files next to them.
    sqlite3 *db = nullptr;
    OpenBare(":memory:", &db);
    // Registered before any statement is prepared, because the archive query and the result tables
    // use COLLATE HU_CS and SQLite refuses to prepare a statement that names an unknown collation.
    HuCollation::Register(db);
    // The archive file is the year number placed between "N" and "ARC.db" in the generated year's
    // folder.
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2ARC.db' AS a").arg(year.Dir).arg(year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/partner.db' AS p").arg(year.Dir));
    // Column 3 of each EXPLAIN QUERY PLAN row is its detail text; the steps are joined with
    // newlines so the three checks below can search the whole plan at once.
    sqlite3_stmt *plan = Prepare(db, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(ArchiveQuery));
    QString steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3))) + QLatin1Char('\n');
    sqlite3_finalize(plan);
    // A temporary B-tree would mean SQLite sorts the rows instead of walking "ix_dateind". A
    // missing "INDEX pk" would mean the partner is not looked up by its key. Either way the floor
    // would time a different plan, so the run stops.
    if (steps.contains(QStringLiteral("TEMP B-TREE")) || !steps.contains(QStringLiteral("ix_dateind"))
        || !steps.contains(QStringLiteral("INDEX pk")))
        throw std::runtime_error(("the floor's plan does more than the step: " + steps).toStdString());
    return db;
}

// A new result file attached as `name`, removed first.
QString AttachResult(sqlite3 *db, const char *name)
{
    // Removed before attaching so that each iteration starts with an empty file; a leftover file
    // would make the following CREATE TABLE fail because the table would already exist.
    const QString path = g_workDir + QLatin1String(name) + QStringLiteral("floor.db");
    QFile::remove(path);
    // The name goes in unquoted as the schema name, so it must be a plain identifier; the callers
    // pass only "r", "g" and "d".
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, QLatin1String(name)));
    return path;
}

// A column list of the year's general parameters holds one prefix here.
bool Starts(const unsigned char *column, const QByteArray &prefix)
{
    // A SQL NULL column has a null text pointer and never matches. Otherwise exactly prefix.size()
    // bytes are compared, so "38" matches "381" but "381" does not match "38".
    return column && std::strncmp(reinterpret_cast<const char *>(column), prefix.constData(), size_t(prefix.size())) == 0;
}

// A NULL column gives a null pointer, which QString::fromUtf8 turns into an empty string, so
// callers get "" instead of a failure.
QString Text(sqlite3_stmt *row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)));
}

// Opens the general-parameter table of the given year, reads its single row, and closes it again.
// The result is read once per benchmark, before the timing loop.
TNaploAltParAdat GeneralParams(TZKDB &db, int year)
{
    TTable table;
    TNaploAltParAdat params;
    if (!db.OpenAltTable(table, year))
        throw std::runtime_error("the general parameters of the generated year cannot be read");
    db.ReadAltRow(table, params);
    db.CloseAltTable(table);
    return params;
}

// Every benchmark ends here or sets its own counters the same way; rows holds the count from the
// last iteration only.
void ReportRows(benchmark::State &state, int rows)
{
    state.counters["rows"] = rows;
    ReportPeakMemory(state);
}

// Times a listing with a group and an item table in the company's folder booksDir: its steps
// over the two tables computed as "Lista" computes them, the items counted, the tables dropped.
void TimeGroupedListing(benchmark::State &state, const QString &booksDir, const char *failure,
                        const std::function<TListingSteps(TTable &result, TTable &detail)> &stepsOf)
{
    // Overwritten on each iteration; only the count from the last run is reported.
    int listed = 0;
    for (auto _ : state) {
        TTable result;
        TTable detail;
        // Both tables are set exclusive before stepsOf captures them, in the same way BM_CashBook
        // prepares its single table.
        result.SetExclusive(true);
        detail.SetExclusive(true);
        // stepsOf is called inside the loop, so each iteration's lambdas capture that iteration's
        // fresh pair of tables, and no state carries over from one run to the next.
        const TListingSteps steps = stepsOf(result, detail);
        // A result other than Data marks the benchmark as failed, but the iteration still counts
        // the rows and runs Drop, so no table is left behind.
        if (ComputeListing(booksDir, steps) != ListingResult::Data)
            state.SkipWithError(failure);
        // The item table is counted, not the group table, so the rows counter of the grouped
        // listings is their number of items.
        listed = detail.RecordCount();
        // Drop is called inside the timed loop, so every iteration pays for create, compute and
        // drop, as the header describes.
        steps.Drop();
    }
    ReportRows(state, listed);
}

void BM_CashBook(benchmark::State &state)
{
    // Loaded outside the timing loop; only the three listing steps are measured.
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    const TNaploAltParAdat general = GeneralParams(db, year.Year);
    TPBanalParam params;
    params.Ev = qint16(year.Year);
    params.Fajta = 1;
    // The month range 0 to 13 takes in the whole archive year, the same interval that the events
    // listings use.
    params.HonapTol = 0;
    params.HonapIg = 13;
    // The increasing and decreasing column lists are taken from the general parameters;
    // BM_CashBookFloor matches rows against the same two lists.
    params.NoveloOszlopok = general.AP08;
    params.CsokkentoOszlopok = general.AP10;
    int listed = 0;
    for (auto _ : state) {
        TTable result;
        result.SetExclusive(true);
        // Route is left empty, so only the computation is timed and no output is produced.
        const TListingSteps steps{
            .Create = [&] { return CreatePBAnalTemp(listak, result); },
            .Compute = [&] { return ComputePBAnal(db, result, params); },
            .Route = {},
            .Drop = [&] { DropPBAnalTemp(result); },
        };
        if (ComputeListing(year.Dir, steps) != ListingResult::Data)
            state.SkipWithError("the cash book cannot be computed");
        // The cash book has a single table, so its row count is the listed figure.
        listed = result.RecordCount();
        steps.Drop();
    }
    // Only this benchmark reports the generated year's row counts, one counter for each key of
    // year.Rows.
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
    // The writer does not own the statement; the caller finalizes it after the last Flush.
    explicit TCashFloorWriter(sqlite3_stmt *insert) : m_insert(insert) {}

    // The pending line is flushed without a total first, because a further line in the same
    // document means it was not the last one. The balance runs over the whole year and the
    // document total adds every amount. For example, an increase of 100 and then a decrease of 30
    // give a balance of 70 and a total of 130.
    void Line(sqlite3_stmt *row, int contraColumn, bool increase, const QString &name, double amount)
    {
        Flush(false);
        m_balance += increase ? amount : -amount;
        m_total += amount;
        // The cells are, in order, the date (column 0), the contra column passed in, the document
        // number (column 4), the note (column 3) and the name. The amount goes into the increase
        // cell or the decrease cell, and the balance after this line goes into the last one.
        m_held = {Text(row, 0), Text(row, contraColumn), Text(row, 4), Text(row, 3), name,
                  increase ? amount : 0, increase ? 0 : amount, m_balance};
    }

    // The caption row is written at once with zero amounts and no total, so it is always the
    // result's first row and is counted in Written.
    void Opening()
    {
        m_held = THeld{{}, {}, {}, {}, QString::fromUtf16(PBAnalOpeningCaption), 0, 0, 0};
        Flush(false);
    }

    // A repeated number keeps the current document open. A new number flushes the pending line
    // with the finished document's total and starts a new total. For example, for rows A, A, B the
    // second A line is written with A's total when B arrives.
    void Document(const QString &number)
    {
        if (m_document && *m_document == number)
            return;
        // On the first call m_document is empty, so the number can never match. Nothing is pending
        // at that point, because Opening has already flushed.
        Flush(true);
        m_document = number;
        m_total = 0;
    }

    void Flush(bool withTotal)
    {
        if (!m_held)
            return;
        // The UTF-8 buffers exist only inside this call, which is why SQLITE_TRANSIENT is used:
        // SQLite copies each text when it is bound.
        const QByteArray texts[] = {m_held->Dat.toUtf8(), m_held->Fsz.toUtf8(), m_held->Bsz.toUtf8(),
                                    m_held->Megj.toUtf8(), m_held->Megn.toUtf8()};
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_text(m_insert, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(m_insert, 6, m_held->Nov);
        sqlite3_bind_double(m_insert, 7, m_held->Csok);
        sqlite3_bind_double(m_insert, 8, m_held->Egy);
        // The ninth parameter, BEgy, carries the document total only on a document's last line and
        // is NULL on every other line.
        if (withTotal)
            sqlite3_bind_double(m_insert, 9, m_total);
        else
            sqlite3_bind_null(m_insert, 9);
        sqlite3_step(m_insert);
        // Resetting makes the statement ready for the next line; all nine parameters are bound
        // again each time, so no old value leaks into the next row.
        sqlite3_reset(m_insert);
        m_held.reset();
        ++m_written;
    }

    int Written() const { return m_written; }

private:
    // One pending output line, with the fields in the insert statement's column order.
    struct THeld
    {
        QString Dat, Fsz, Bsz, Megj, Megn;
        double Nov, Csok, Egy;
    };

    sqlite3_stmt *m_insert;
    // At most one line is pending at any time; Line and Document flush it before replacing it.
    std::optional<THeld> m_held;
    // Empty until the first Document call, so the first archive row always starts a document.
    std::optional<QString> m_document;
    // Never reset, so the balance carries over across documents and months; m_total is reset
    // whenever a new document starts.
    double m_balance = 0;
    double m_total = 0;
    int m_written = 0;
};

QString RowName(sqlite3_stmt *row)
{
    // The partner's name, cut to 30 characters, is used when the row has a non-zero partner key
    // (column 7) and the LEFT JOIN found a name. A row with key 0, or with a key that has no
    // partner, falls back to column 5.
    return sqlite3_column_int(row, 7) != 0 && sqlite3_column_type(row, 8) != SQLITE_NULL ? Text(row, 8).left(30)
                                                                                          : Text(row, 5);
}

void BM_CashBookFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TNaploAltParAdat general = GeneralParams(zkdb, year.Year);
    // The prefixes are converted to UTF-8 once, so that Starts can compare them byte by byte with
    // the raw column text.
    const QByteArray increasing = general.AP08.toUtf8();
    const QByteArray decreasing = general.AP10.toUtf8();
    int listed = 0;
    for (auto _ : state) {
        // The connection is opened and the plan checked inside the loop, so that work is part of
        // the floor's time, just as opening the books is part of the route's.
        sqlite3 *db = OpenArchive(year);
        const QString path = AttachResult(db, "r");
        // BEgy is the column that Flush fills with the document total, or with NULL.
        Exec(db, QStringLiteral("CREATE TABLE r.data (ID INTEGER PRIMARY KEY, Dat TEXT, FSZ TEXT, BSZ TEXT, "
                                "Megj TEXT, Megn TEXT, Nov REAL, Csok REAL, Egy REAL, BEgy REAL)"));
        // All inserts of one iteration share a single transaction, so nothing is synced row by
        // row.
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r.data (Dat, FSZ, BSZ, Megj, Megn, Nov, "
                                                          "Csok, Egy, BEgy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        sqlite3_stmt *rows = Prepare(db, QString::fromLatin1(ArchiveQuery));
        TCashFloorWriter writer(insert);
        writer.Opening();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Called for every row before the list tests, because a row that matches no list still
            // ends the previous document.
            writer.Document(Text(rows, 4));
            const unsigned char *debit = sqlite3_column_text(rows, 1);
            const unsigned char *credit = sqlite3_column_text(rows, 2);
            // The order is fixed: debit increasing, debit decreasing, credit increasing, credit
            // decreasing. The loop below relies on it.
            const bool tests[4] = {Starts(debit, increasing), Starts(debit, decreasing), Starts(credit, increasing),
                                   Starts(credit, decreasing)};
            if (!(tests[0] || tests[1] || tests[2] || tests[3]))
                continue;
            const QString name = RowName(rows);
            const double amount = sqlite3_column_double(rows, 6);
            // A row can give up to four lines. Debit matches (tests 0 and 1) take the credit
            // column as their contra, credit matches take the debit column, and even-numbered
            // tests are increases. For example, debit increasing plus credit decreasing give
            // +amount and then -amount: the balance does not change and the total grows by twice
            // the amount.
            for (int test = 0; test < 4; ++test) {
                if (tests[test])
                    writer.Line(rows, test < 2 ? 2 : 1, test % 2 == 0, name, amount);
            }
        }
        // The last pending line closes the year's last document and so receives its total.
        writer.Flush(true);
        sqlite3_finalize(rows);
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        // The count includes the opening caption row.
        listed = writer.Written();
        sqlite3_close(db);
        // The file is deleted after the connection closes, so the next iteration measures a new
        // file again.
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
    // Unlike the cash book, no kind is set here; the general parameters are passed to the
    // computation itself.
    TAFANyilvantartasParam params;
    params.Ev = qint16(year.Year);
    params.HonapTol = 0;
    params.HonapIg = 13;
    // Reported as the number of rows in the register's item table.
    TimeGroupedListing(state, year.Dir, "the VAT register cannot be computed", [&](TTable &result, TTable &detail) {
        return TListingSteps{
            .Create = [&] { return CreateAfaNyilvTemp(listak, result, detail); },
            .Compute = [&] { return ComputeAfaNyilv(db, result, detail, params, general); },
            .Route = {},
            .Drop = [&] { DropAfaNyilvTemp(result, detail); },
        };
    });
}
BENCHMARK(BM_VatRegister)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Texts are kept as UTF-8 bytes that live in the group vectors until the inserts are done, which
// lets them be bound with SQLITE_STATIC.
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
    // The first two lists decide the payable group (debit AF02, credit AF04), the last two the
    // reclaimable group (debit AF06, credit AF08).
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
        // Kulcs takes the serial number, which runs across both groups, so the unique key (ID, Ho,
        // Nap, Kulcs) cannot collide.
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (ID, Ho, Nap, Kulcs)"));
        // The items are collected in memory first, because each group row comes before its items
        // and needs its total, which is known only at the end of the scan.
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
            // A row that matches both groups is stored in both, with the same amount added to both
            // totals.
            for (int group : {0, 1}) {
                if (group == 0 ? payable : reclaimable) {
                    groups[size_t(group)].push_back(item);
                    totals[size_t(group)] += item.Amount;
                }
            }
        }
        sqlite3_finalize(rows);
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *group = Prepare(db, QStringLiteral("INSERT INTO g.data VALUES (?, ?)"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int serial = 0;
        // Groups have IDs 1 and 2. An empty group is skipped completely: no group row and no
        // items.
        for (int id : {1, 2}) {
            if (groups[size_t(id - 1)].empty())
                continue;
            sqlite3_bind_int(group, 1, id);
            sqlite3_bind_double(group, 2, totals[size_t(id - 1)]);
            sqlite3_step(group);
            sqlite3_reset(group);
            for (const TVatFloorItem &item : groups[size_t(id - 1)]) {
                // The serial is not restarted per group. With three payable items and two
                // reclaimable ones, group 1 gets 1 to 3, group 2 gets 4 and 5, and listed is 5.
                ++serial;
                sqlite3_bind_int(insert, 1, id);
                // The first two bytes of the date become Ho and the next two become Nap, so every
                // date text must be at least four bytes long.
                sqlite3_bind_text(insert, 2, item.Date.constData(), 2, SQLITE_STATIC);
                sqlite3_bind_text(insert, 3, item.Date.constData() + 2, 2, SQLITE_STATIC);
                sqlite3_bind_int(insert, 4, serial);
                sqlite3_bind_text(insert, 5, item.Document.constData(), int(item.Document.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 6, item.Name.constData(), int(item.Name.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 7, item.Note.constData(), int(item.Note.size()), SQLITE_STATIC);
                sqlite3_bind_double(insert, 8, item.Amount);
                // Srsz repeats the Kulcs serial.
                sqlite3_bind_int(insert, 9, serial);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(group);
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        listed = serial;
        sqlite3_close(db);
        QFile::remove(groupsPath);
        QFile::remove(itemsPath);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_VatRegisterFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Both the timed event listings and TComputedEvents take their parameters from here, so the route
// benchmarks use exactly the chronological run.
TGazdasagiEsemeny EventsParams(int year, bool byColumn)
{
    TGazdasagiEsemeny params;
    params.Ev = qint16(year);
    params.HonapTol = 0;
    params.HonapIg = 13;
    // By column gives list type 1 with no serial numbers; chronological gives type 0 with serial
    // numbers. Both use the column interval "01" to "99".
    params.ListaTipus = byColumn ? 1 : 0;
    params.Sorszam = !byColumn;
    params.Intervallum = true;
    params.OszlopTol = QStringLiteral("01");
    params.OszlopIg = QStringLiteral("99");
    return params;
}

// Shared by the two event benchmarks, which differ only in the byColumn flag passed to
// EventsParams.
void RunEvents(benchmark::State &state, bool byColumn)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    const TNaploAltParAdat general = GeneralParams(db, year.Year);
    const TGazdasagiEsemeny params = EventsParams(year.Year, byColumn);
    TimeGroupedListing(state, year.Dir, "the economic events cannot be computed", [&](TTable &result, TTable &detail) {
        return TListingSteps{
            .Create = [&] { return CreateGazdEsTemp(listak, result, detail); },
            .Compute = [&] { return ComputeGazdEs(db, result, detail, params, general); },
            .Route = {},
            .Drop = [&] { DropGazdEsTemp(result, detail); },
        };
    });
}

void BM_EventsByDate(benchmark::State &state)
{
    RunEvents(state, false);
}
BENCHMARK(BM_EventsByDate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EventsByColumn(benchmark::State &state)
{
    RunEvents(state, true);
}
BENCHMARK(BM_EventsByColumn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The prefixes of a column list of the general parameters.
QList<QByteArray> Prefixes(const QString &list)
{
    // The list is split on commas with no trimming, so any spaces around the commas stay part of
    // the prefixes.
    return list.toUtf8().split(',');
}

bool InList(const QList<QByteArray> &prefixes, const char *column, int length)
{
    // A prefix longer than length is skipped. The callers pass 2, so with the prefixes "3", "38"
    // and "381" only the first two can match.
    for (const QByteArray &prefix : prefixes) {
        if (prefix.size() <= length && std::strncmp(column, prefix.constData(), size_t(prefix.size())) == 0)
            return true;
    }
    return false;
}

// The events' result files: the groups (g) and the items (d) with their primary indexes.
void CreateEventFiles(sqlite3 *db)
{
    // The group key is the month or the column code, sorted by HU_CS. Its six columns match the
    // parameters of InsertGroups, and the fourteen item columns match those of InsertItem.
    Exec(db, QStringLiteral("CREATE TABLE g.data (ID TEXT COLLATE HU_CS PRIMARY KEY, Megn TEXT, hbev REAL, "
                            "hkiad REAL, intbev REAL, intkiad REAL)"));
    Exec(db, QStringLiteral("CREATE TABLE d.data (ID TEXT COLLATE HU_CS, ID2 INTEGER, Ho TEXT, Nap TEXT, To_ TEXT, "
                            "Ko TEXT, Megj TEXT, PBI TEXT, Bszam TEXT, HIV TEXT, Megn TEXT, Ertek REAL, Biz REAL, "
                            "Srsz TEXT)"));
    // Requires "g" and "d" to be attached already; the floors call AttachResult for both first.
    Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (ID, ID2)"));
}

struct TFloorGroup
{
    // Only the by-column floor fills Name, from the chart; the chronological groups keep it empty.
    QByteArray Name;
    double Income = 0;
    double Expense = 0;
};

// One item row: the archive row's fields, its group, its document total and serial.
void InsertItem(sqlite3_stmt *insert, sqlite3_stmt *row, const QByteArray &group, int key, double total,
                const QByteArray &serial)
{
    // row must have the archive query's column layout, either the query itself or the held copy in
    // BM_EventsByDateFloor, because the columns are read by position.
    const char *date = reinterpret_cast<const char *>(sqlite3_column_text(row, 0));
    const QByteArray name = RowName(row).toUtf8();
    // SQLITE_TRANSIENT is used because the date points into the row, which changes when it is
    // stepped or reset, and name is a local buffer.
    sqlite3_bind_text(insert, 1, group.constData(), int(group.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, key);
    sqlite3_bind_text(insert, 3, date, 2, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, date + 2, 2, SQLITE_TRANSIENT);
    // Parameters 5 to 10 take archive columns AR08, AR10, AR12, PBI, AR14 and HIV.
    // sqlite3_bind_value keeps each value's type, including NULL.
    const int sources[] = {1, 2, 3, 9, 4, 10};
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_value(insert, 5 + i, sqlite3_column_value(row, sources[i]));
    sqlite3_bind_text(insert, 11, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 12, sqlite3_column_double(row, 6));
    // The document total is 0 on every item except the last of a document; the by-column floor
    // always passes 0 and an empty serial.
    sqlite3_bind_double(insert, 13, total);
    sqlite3_bind_text(insert, 14, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
}

void InsertGroups(sqlite3 *db, const QMap<QByteArray, TFloorGroup> &groups, bool running)
{
    sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO g.data VALUES (?, ?, ?, ?, ?, ?)"));
    // The map is walked in byte order of its keys. The running sums follow that order: income of
    // 100 in "01" and 50 in "02" gives intbev values of 100 and then 150.
    double income = 0;
    double expense = 0;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        income += group->Income;
        expense += group->Expense;
        // SQLITE_STATIC is enough here, because the map outlives every step of the statement.
        sqlite3_bind_text(insert, 1, group.key().constData(), int(group.key().size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, group->Name.constData(), int(group->Name.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 3, group->Income);
        sqlite3_bind_double(insert, 4, group->Expense);
        // Without running sums the two interval columns are written as 0.
        sqlite3_bind_double(insert, 5, running ? income : 0);
        sqlite3_bind_double(insert, 6, running ? expense : 0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Chronologically an item is inserted when the next row is read, once its document total is
// known: the row is stepped on only after the insert, so the held item is the statement's
// previous row kept as values.
void BM_EventsByDateFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TNaploAltParAdat general = GeneralParams(zkdb, year.Year);
    const QList<QByteArray> arc02 = Prefixes(general.ARC02), arc04 = Prefixes(general.ARC04),
                            arc06 = Prefixes(general.ARC06), arc08 = Prefixes(general.ARC08);
    int listed = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenArchive(year);
        const QString groupsPath = AttachResult(db, "g");
        const QString itemsPath = AttachResult(db, "d");
        CreateEventFiles(db);
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                          "?, ?, ?)"));
        // Parameters 1 to 11 receive a copy of the previous archive row. Stepping this SELECT
        // brings that row back with the archive query's layout, so InsertItem can read it once the
        // next row has shown whether it was a document's last item.
        sqlite3_stmt *held = Prepare(db, QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"));
        sqlite3_stmt *rows = Prepare(db, QString::fromLatin1(ArchiveQuery));
        QMap<QByteArray, TFloorGroup> groups;
        // heldGroup is the month of the pending item, and heldSerial is its serial text.
        QByteArray document, heldGroup, heldSerial;
        bool holding = false;
        double total = 0;
        int key = 0;
        int serial = 0;
        // The held copy is written with the next key, and then its statement is reset so it can be
        // bound again; with nothing pending, the call does nothing.
        const auto writeHeld = [&](double documentTotal) {
            if (!holding)
                return;
            sqlite3_step(held);
            InsertItem(insert, held, heldGroup, ++key, documentTotal, heldSerial);
            sqlite3_reset(held);
            holding = false;
        };
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const char *date = reinterpret_cast<const char *>(sqlite3_column_text(rows, 0));
            // The document key is the date's first four bytes plus the number in column 4, so the
            // same number on another day counts as a different document.
            const QByteArray thisDocument = QByteArray(date, 4) + reinterpret_cast<const char *>(sqlite3_column_text(rows, 4));
            // A new document means the pending item was the last of the previous one and gets that
            // document's total; otherwise it is written with 0. On the first row nothing is
            // pending yet.
            if (thisDocument != document) {
                writeHeld(total);
                total = 0;
                document = thisDocument;
            } else {
                writeHeld(0);
            }
            const char *debit = reinterpret_cast<const char *>(sqlite3_column_text(rows, 1));
            const char *credit = reinterpret_cast<const char *>(sqlite3_column_text(rows, 2));
            const double amount = sqlite3_column_double(rows, 6);
            // The amount is added when the debit column matches a two-byte ARC02 prefix and
            // subtracted otherwise. For example, 100 on an ARC02 debit and 40 on any other row
            // give 60.
            total += InList(arc02, debit, 2) ? amount : -amount;
            const QByteArray month(date, 2);
            // Compared with the month of the previous row, before heldGroup is overwritten, so
            // months 01, 01, 02 give serials 1, 2 and 1.
            serial = month == heldGroup ? serial + 1 : 1;
            heldGroup = month;
            // The serial text is the number, a slash, the year and the month, such as "2/"
            // followed by the year and "01".
            heldSerial = QByteArray::number(serial) + '/' + QByteArray::number(year.Year) + month;
            // The previous row has already been written by writeHeld, so the held statement can be
            // bound again safely.
            for (int column = 0; column < sqlite3_column_count(rows); ++column)
                sqlite3_bind_value(held, column + 1, sqlite3_column_value(rows, column));
            holding = true;
            // Every row creates its month's group, even a row that matches no list. A row that
            // matches both sides adds to both income and expense.
            TFloorGroup &group = groups[month];
            if (InList(arc02, debit, 2) || InList(arc04, credit, 2))
                group.Income += amount;
            if (InList(arc06, debit, 2) || InList(arc08, credit, 2))
                group.Expense += amount;
        }
        // The last pending item ends the last document and receives its total.
        writeHeld(total);
        sqlite3_finalize(rows);
        sqlite3_finalize(held);
        sqlite3_finalize(insert);
        // The chronological groups are written with running sums.
        InsertGroups(db, groups, true);
        Exec(db, QStringLiteral("COMMIT"));
        listed = key;
        sqlite3_close(db);
        QFile::remove(groupsPath);
        QFile::remove(itemsPath);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_EventsByDateFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EventsByColumnFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    int listed = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenArchive(year);
        const QString groupsPath = AttachResult(db, "g");
        const QString itemsPath = AttachResult(db, "d");
        // The chart is read inside the timing, once per iteration, so that each column's name can
        // be found without a join.
        Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2NAP.db' AS n").arg(year.Dir).arg(year.Year));
        QHash<QByteArray, QByteArray> chart;
        sqlite3_stmt *columns = Prepare(db, QStringLiteral("SELECT N04, N06 FROM n.data"));
        while (sqlite3_step(columns) == SQLITE_ROW)
            chart.insert(reinterpret_cast<const char *>(sqlite3_column_text(columns, 0)),
                         reinterpret_cast<const char *>(sqlite3_column_text(columns, 1)));
        sqlite3_finalize(columns);
        CreateEventFiles(db);
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                          "?, ?, ?)"));
        sqlite3_stmt *rows = Prepare(db, QString::fromLatin1(ArchiveQuery));
        QMap<QByteArray, TFloorGroup> groups;
        int key = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // The debit side (1) and the credit side (2) are tested separately, so a row with two
            // charted columns in the interval gives two items.
            for (int side : {1, 2}) {
                const QByteArray column(reinterpret_cast<const char *>(sqlite3_column_text(rows, side)));
                // The range test is a byte comparison: "381" lies between "01" and "99" and
                // passes, while "9A" sorts after "99" and is skipped.
                if (column.isEmpty() || column < "01" || column > "99")
                    continue;
                const auto name = chart.constFind(column);
                // A column in the interval but missing from the chart is skipped with no group and
                // no item.
                if (name == chart.constEnd())
                    continue;
                TFloorGroup &group = groups[column];
                group.Name = *name;
                // Every amount goes to Income, whichever side it came from; Expense stays 0 for
                // every column group.
                group.Income += sqlite3_column_double(rows, 6);
                // The key runs across all groups, so the unique (ID, ID2) key never collides.
                InsertItem(insert, rows, column, ++key, 0, QByteArray());
            }
        }
        sqlite3_finalize(rows);
        sqlite3_finalize(insert);
        // Column groups have no running sums.
        InsertGroups(db, groups, false);
        Exec(db, QStringLiteral("COMMIT"));
        listed = key;
        sqlite3_close(db);
        QFile::remove(groupsPath);
        QFile::remove(itemsPath);
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_EventsByColumnFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The chronological events of the year with serial numbers, computed once for the route
// benchmarks and kept for the run.
struct TComputedEvents
{
    // year must be declared first, because db, listak and params are all built from it in the
    // member initializers, and members are initialized in declaration order.
    TComputedEvents()
        : year(GeneratedYear(g_cacheRoot)), db(year.Dir), listak(year.Dir), params(EventsParams(year.Year, false))
    {
        result.SetExclusive(true);
        detail.SetExclusive(true);
        CreateGazdEsTemp(listak, result, detail);
        // This call compares with 0 rather than with ListingResult::Data. A throw here leaves the
        // static unset, so the next ComputedEvents call tries again.
        if (ComputeGazdEs(db, result, detail, params, GeneralParams(db, year.Year)) != 0)
            throw std::runtime_error("the economic events cannot be computed");
    }
    // Runs when the program ends, dropping the tables that all the route benchmarks share.
    ~TComputedEvents() { DropGazdEsTemp(result, detail); }

    TGeneratedYear year;
    TZKDB db;
    TListak listak;
    TGazdasagiEsemeny params;
    TTable result;
    TTable detail;
};

TComputedEvents &ComputedEvents()
{
    // Built on the first call, which comes before the timing loop of the first route benchmark, so
    // the computation is never timed.
    static TComputedEvents events;
    return events;
}

void BM_EventsText(benchmark::State &state)
{
    TComputedEvents &events = ComputedEvents();
    const QString fileName = g_workDir + QStringLiteral("gazdes.txt");
    TNListak lists;
    // The dialogs send the route's output to fileName instead of asking the user.
    const TRouteDialogs dialogs = FileDialogs(fileName);
    const TListingHead head = GazdEsFileHead(events.params, QString());
    for (auto _ : state) {
        // The result table's row count is handed to the route along with the callback that writes
        // the listing text.
        WriteTextListing(lists, dialogs, events.result.RecordCount(), [&](QIODevice &file) {
            WriteGazdEsText(lists, file, events.result, events.detail, events.params, head);
        });
    }
    // Measured after the loop, so it is the size of the last file written.
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakMemory(state);
}
BENCHMARK(BM_EventsText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The economic events' result tables read by bare SQLite: the groups, then the items, each in
// its index order; both plans checked (through "pk", no temporary B-tree).
class TFloorEventTables : public TFloorIndexReads
{
public:
    // The result table is attached as "r" and the detail table as "d". The two statements read
    // them in the same key orders that the route walks.
    explicit TFloorEventTables(TComputedEvents &events)
        : TFloorIndexReads(
              {{QStringLiteral("r"), events.result.FilePath()}, {QStringLiteral("d"), events.detail.FilePath()}},
              {QStringLiteral("SELECT ID, hbev, hkiad, intbev, intkiad FROM r.data ORDER BY ID COLLATE HU_CS"),
               QStringLiteral("SELECT ID, Srsz, Ho, Nap, \"To\", Ko, Megj, PBI, Bszam, HIV, Megn, Ertek, Biz "
                              "FROM d.data ORDER BY ID COLLATE HU_CS, ID2")})
    {
    }

    // Each group's items (columns ID, Srsz, Ho, Nap, To, Ko, Megj, PBI, Bszam, HIV, Megn,
    // Ertek, Biz), then the group (ID, hbev, hkiad, intbev, intkiad).
    template <typename Item, typename Total>
    void Walk(const Item &item, const Total &total)
    {
        // The groups statement is passed first and the items second, with a no-op for the
        // remaining callback, so the floors see only item rows and group totals.
        WalkFloorGroups(Statement(0), Statement(1), [](sqlite3_stmt *) {}, item, total);
    }
};

// The least work for the same file from the same tables: one connection reading the groups
// and then the items in their index orders (the plan checked: both through "pk", no
// temporary B-tree), each line made of the values' bytes with printf's numbers and the fixed
// lines made beforehand, written with buffered writes and put in place as the route puts it.
void BM_EventsTextFloor(benchmark::State &state)
{
    // Passed unchanged to every fixed-text writer, so the prepared bytes match the route's layout
    // exactly.
    constexpr int ItemLayout = 8;
    // Set on lists as well, so the fixed blocks built below and the paging done by room agree.
    constexpr int LinesPerPage = 60;
    // After each page header, the line count is set to this value.
    constexpr int BlockLines = 18;
    // One width for each of the nine cells; the last two, the amounts, are right-aligned by the
    // column >= 7 test below.
    constexpr int ItemWidths[] = {11, 6, 5, 5, 30, 21, 24, 15, 16};
    TComputedEvents &events = ComputedEvents();
    TNListak lists;
    lists.LinesPerPage = LinesPerPage;
    const TListingHead head = GazdEsFileHead(events.params, QString());
    // The page header and column block are produced once by the program's own writers;
    // TFloorPageHeader then writes them with each page's number.
    const QByteArray pageOne = TextBytes([&](QIODevice &file) {
        lists.WriteTextPageHeader(file, ListingProgramName(), ItemLayout, 1, head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    });
    const QByteArray columnBlock = TextBytes([&](QIODevice &file) {
        lists.WriteTextRuleLine(file, ItemLayout);
        lists.WriteTextColumnHeaders(file,
                                     {"Sorszám", "Dátum", "T.o.", "K.o", "Megjegyzés/Pbiz.", "Bizszám/Hivsz.",
                                      "Megnevezés", "Érték", "Bizonylat össz."},
                                     ItemLayout);
        lists.WriteTextRuleLine(file, ItemLayout);
    });
    const TFloorPageHeader pageHeader(pageOne, columnBlock);
    const QByteArray pageBreak = TextBytes([&](QIODevice &file) { lists.WriteTextPageBreak(file, ItemLayout); });
    const QByteArray doubleRule =
        TextBytes([&](QIODevice &file) { lists.WriteTextDoubleRuleLine(file, ItemLayout); });
    const QByteArray opening = TextBytes([&](QIODevice &file) { lists.WritePrinterControl(file, true); });
    const QByteArray closing = TextBytes([&](QIODevice &file) {
        lists.WriteTextEnd(file, ItemLayout);
        lists.WritePrinterControl(file, false);
    });
    // The four total captions are built once, outside the timing.
    const auto label = [](const char *text) { return TFloorCell().Add(reinterpret_cast<const unsigned char *>(text)); };
    const std::array<TFloorCell, 4> labels = {label("Hónap összesen bevétel:"), label("Hónap összesen kiadás:"),
                                              label("Int.  összesen bevétel:"), label("Int.  összesen kiadás:")};

    TFloorEventTables tables(events);
    const QByteArray path = QFile::encodeName(g_workDir + QStringLiteral("floor.txt"));
    const QByteArray temporary = path + ".tmp";
    QByteArray line;
    for (auto _ : state) {
        // The file is written under a temporary name and renamed into place at the end, as the
        // route puts its file.
        FILE *file = std::fopen(temporary.constData(), "wb");
        const auto write = [&](const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file); };
        int page = 1;
        int lines = 0;
        const auto header = [&] {
            pageHeader.Write(file, page, line);
            lines = BlockLines;
        };
        // A new page starts when fewer than four lines would be left. At lines = 57 the test 60 <
        // 61 breaks the page and the count goes from 18 to 19; at 56 the page continues to 57.
        const auto room = [&] {
            if (LinesPerPage < lines + 4) {
                ++page;
                write(pageBreak);
                header();
            }
            ++lines;
        };
        write(opening);
        header();
        QByteArray previousMonth;
        bool first = true;
        tables.Walk(
            [&](sqlite3_stmt *items) {
                const auto text = [&](int column) { return sqlite3_column_text(items, column); };
                const QByteArray month(reinterpret_cast<const char *>(text(2)));
                // With the new-page-per-month option, every change of month except before the
                // first item starts a new page.
                if (events.params.UjLapHonap && !first && month != previousMonth) {
                    ++page;
                    write(pageBreak);
                    header();
                }
                previousMonth = month;
                first = false;
                room();
                // The cells are the serial, month and day, the two columns, note with the PBI,
                // document with reference, the name, the amount and the document total.
                const std::array<TFloorCell, 9> cells = {
                    TFloorCell().Add(text(1)), TFloorCell().Add(text(2)).Add(' ').Add(text(3)), TFloorCell().Add(text(4)),
                    TFloorCell().Add(text(5)), TFloorCell().Add(text(6)).Add('-').Add(text(7)),
                    TFloorCell().Add(text(8)).Add('-').Add(text(9)), TFloorCell().Add(text(10)),
                    FloorAmount(sqlite3_column_double(items, 11)), FloorAmount(sqlite3_column_double(items, 12))};
                line.resize(0);
                for (size_t column = 0; column < cells.size(); ++column)
                    AppendFloorCell(line, cells[column], ItemWidths[column], column >= 7);
                line.append("\r\n");
                write(line);
            },
            [&](sqlite3_stmt *groups) {
                // The block after each group is a rule, two total lines and a rule, and each takes
                // room first, as the items do.
                room();
                write(doubleRule);
                for (int total = 0; total < 2; ++total) {
                    room();
                    line.resize(0);
                    AppendFloorCell(line, labels[size_t(2 * total)], 41, true);
                    // The first line takes the month income and expense (columns 1 and 2), the
                    // second takes the interval ones (columns 3 and 4).
                    AppendFloorCell(line, FloorAmount(sqlite3_column_double(groups, 1 + 2 * total)), 23, true);
                    AppendFloorCell(line, labels[size_t(2 * total + 1)], 41, true);
                    AppendFloorCell(line, FloorAmount(sqlite3_column_double(groups, 2 + 2 * total)), 23, true);
                    line.append("\r\n");
                    write(line);
                }
                room();
                write(doubleRule);
            });
        write(closing);
        // The data is flushed and synced before closing and renaming, so the file is on disk when
        // it reaches its place, like the route's file.
        std::fflush(file);
        fdatasync(fileno(file));
        std::fclose(file);
        std::rename(temporary.constData(), path.constData());
    }
    // A floor that writes another file measures nothing.
    const QByteArray routeBytes = TextBytes([&](QIODevice &file) {
        // Built after the timing loop, so the check is not measured and compares against the
        // route's own bytes.
        WriteGazdEsText(lists, file, events.result, events.detail, events.params, head);
    });
    QFile written(QString::fromLocal8Bit(path));
    // Any difference in bytes stops the run.
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != routeBytes)
        throw std::runtime_error("the floor's file differs from the route's");
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(path)).size());
    ReportPeakMemory(state);
}
BENCHMARK(BM_EventsTextFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EventsPdf(benchmark::State &state)
{
    TComputedEvents &events = ComputedEvents();
    const QString fileName = g_workDir + QStringLiteral("gazdes.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName);
    int pages = 0;
    for (auto _ : state) {
        // The PDF route goes through the same file dialogs; the page count is read inside the
        // callback while the report is still alive.
        WritePdfListing(dialogs, QStringLiteral("gazdes.pdf"), 0, [&](TPDFReport &report) {
            WriteGazdEsPdf(report, events.result, events.detail, events.params);
            pages = report.PageCount;
        });
    }
    state.counters["pages"] = pages;
    ReportPeakMemory(state);
}
// A single iteration, as for the PDF floor.
BENCHMARK(BM_EventsPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same cells at the same places: portrait A4, 10 mm side and 15 mm top and bottom
// margins, the items one line high in the columns of the item row, the captions at the top
// of each page, two total lines and two rules after each month; the texts read from the same
// tables by bare SQLite inside the timing, the amounts formatted by printf.
void BM_EventsPdfFloor(benchmark::State &state)
{
    TComputedEvents &events = ComputedEvents();
    TFloorEventTables tables(events);
    // The PDF cells reuse the text floor's number formatting, so both print the same amount
    // strings.
    const auto amount = [](double value) {
        const TFloorCell cell = FloorAmount(value);
        return QString::fromLatin1(cell.Bytes);
    };
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    int pages = 0;
    for (auto _ : state) {
        // The probe report defines the listing's rows in the same way the route does, inside the
        // timing, so the floor gets the route's cell positions and font without repeating them.
        TPDFReport probe;
        probe.SetOrientation(0);
        probe.SetFontFamily(0);
        DefineGazdEsPdfRows(probe, true);
        probe.PrintRow(1, false);
        const TPdfRowDef &row = probe.RowDefs[1];
        // The last font the probe registered is the one the page is given.
        const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
        TPdfFloorPage page(row, fontName);
        bool first = true;
        tables.Walk(
            [&](sqlite3_stmt *items) {
                const auto text = [&](int column) {
                    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(items, column)));
                };
                // The eleven texts fill the item row's cells in order; first tells the page it is
                // about to draw its first line.
                page.Line({text(1), text(2) + QLatin1Char(' ') + text(3), text(4), text(5), text(6), text(7), text(8),
                           text(9), text(10), amount(sqlite3_column_double(items, 11)),
                           amount(sqlite3_column_double(items, 12))},
                          first);
                first = false;
            },
            [&](sqlite3_stmt *groups) {
                // Each month's totals are set between two rules drawn across the text width from
                // 10 to 200, each with one unit of space between the rule and the lines.
                page.Pdf.DrawLine(10, page.Y, 200, page.Y);
                page.Y -= 1;
                page.Line({QStringLiteral("Hónap összesen bevétel"), amount(sqlite3_column_double(groups, 1)),
                           QStringLiteral("Hónap összesen kiadás"), amount(sqlite3_column_double(groups, 2))},
                          false);
                page.Line({QStringLiteral("Int.  összesen bevétel"), amount(sqlite3_column_double(groups, 3)),
                           QStringLiteral("Int.  összesen kiadás"), amount(sqlite3_column_double(groups, 4))},
                          false);
                page.Y -= 1;
                page.Pdf.DrawLine(10, page.Y, 200, page.Y);
            });
        page.Pdf.SaveToFile(fileName);
        // Read from the saved document, so the last iteration's count is what gets reported.
        pages = page.Pdf.PageCount();
    }
    state.counters["pages"] = pages;
    ReportPeakMemory(state);
}
BENCHMARK(BM_EventsPdfFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The two globals are passed along here, so they hold their values before any benchmark reads
    // them.
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
