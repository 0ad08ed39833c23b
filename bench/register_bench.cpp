// Speed of the customer and supplier register and the shop retail VAT over the generated year,
// each against its floor measured in the same run:
//   VevoSzallArchive  create, compute and drop of the register from the archive, months 00..13,
//                     the non-VAT columns "31,45" (every row of the year with a partner
//                     and no VAT column), all partners
//   VevoSzallChosen   the same with all 500 partners chosen in the partner picker's work table
//   VevoSzallAna      the same from the VAT analytics, the VAT columns "46" (the generated
//                     year's 466x and 467x columns are VAT columns)
//   BoltKerDetails    the shop retail VAT's interval details, 00..13, the year's purchases
//                     (K01 "5") at 5, 15 and 20 % with their stock
//   BoltKerComputation  its VAT computation up to December, the year's K01 "5", K02 "91" and
//                     K03 "467"
//   floors: the least bare SQLite must do for the same result rows: the columns' VAT flags,
//     the partners and the rates read once into memory; the archive read once in "dateind"
//     order through that index, the VAT analytics and nfolyo once in their own order, the
//     voucher of a counting VAT row searched by its key; sums in plain variables; the same
//     rows inserted by prepared statements into new files in one transaction (the register's
//     files made in it too, so that they are synced once). The plans are checked: no
//     temporary B-tree, the archive through "ix_dateind", the voucher by "pk".
//   VevoSzallText / Pdf  the text (60 lines a page) and PDF routes of the largest result (see
//                     TLargestRegister), on the large year, from tables computed beforehand
//   floors: the same text file from the same tables read by bare SQLite in their key orders,
//     printf's numbers, the fixed lines made beforehand, buffered writes, put in place as the
//     route puts its file (checked equal to the route's); the same texts, rules, fonts, page
//     numbers and foot lines at the same places with the PDF layer alone (fonts, first line
//     and page count checked against the route's).
// The program's steps create and compute as "Lista" does: in one state of the company's books.
// Every benchmark reports the peak memory (peak_MB) and the rows (or bytes, pages) it wrote.
#include "benchmain.h"
#include "benchmemory.h"
#include "benchpdffloor.h"
#include "benchindexreads.h"
#include "benchsqlite.h"
#include "benchtextfloor.h"
#include "benchlistingmain.h"
#include "benchroutedialogs.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/reportparams.h"
#include "database/records/naploaltparadat.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/frmpdfall.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/readers/grossvatsplit.h"
#include "reports/shopvat/boltkerdata.h"
#include "reports/vevoszall/vevoszalldata.h"
#include "reports/vevoszall/vevoszalloutput.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <unistd.h>
#include <stdexcept>
#include <vector>

namespace {

// Directory prefix for every file the benchmarks write. File names are appended to it directly
// (for example "vszlista.txt" or "rfloor.db"), so it has to end with a path separator. main hands
// it to RunListingBenchmarks together with g_cacheRoot.
QString g_workDir;
// Root handed to GeneratedYear and GeneratedLargeYear, which supply the generated company years
// that the program's steps and the floors read.
QString g_cacheRoot;

// Comma-separated column prefixes. Prefixes splits them and InList matches by startsWith, so
// "31,45" selects every column whose code begins with 31 or 45, such as "3110" or "4540".
const QString ArchiveColumns = QStringLiteral("31,45");
// A single prefix, so every column code beginning with 46 is a candidate. The VAT analytics floor
// also requires the chart to flag the column as a VAT column.
const QString VatColumns = QStringLiteral("46");

// The generated year's general parameters, whose K01, K02 and K03 select the shop rows.
TNaploAltParAdat ShopLists(const TGeneratedYear &year)
{
    // The company of the generated year is opened afresh for each call. The shop benchmarks and
    // floors call this once, before their timing loops.
    TZKDB db(year.Dir);
    TTable table;
    TNaploAltParAdat params;
    // Without this row the shop rows cannot be selected, so failing to open the table is fatal
    // instead of being reported as a skipped benchmark.
    if (!db.OpenAltTable(table, year.Year))
        throw std::runtime_error("the general parameters of the generated year cannot be read");
    // Only the row that ReadAltRow delivers is used. The table is closed before the record is
    // returned by value, so nothing stays open afterwards.
    db.ReadAltRow(table, params);
    db.CloseAltTable(table);
    return params;
}

// Only the count from the last iteration is reported, because each caller overwrites its count on
// every pass. It sits beside the peak memory counter that ReportPeakMemory adds.
void ReportRows(benchmark::State &state, int rows)
{
    state.counters["rows"] = rows;
    ReportPeakMemory(state);
}

// --- the program's steps ---

// chosen: the partners looked up among the chosen ones, all 500 of them chosen, through the
// chosen-partners work table's "KodIndex".
void RunVevoSzall(benchmark::State &state, const QString &dir, int yearNumber, bool archive, bool chosen = false)
{
    // The company handle, the list helper and the partner table are set up once, outside the
    // timing loop. Each timed iteration then pays only for creating, computing and dropping the
    // register tables.
    TZKDB db(dir);
    TListak listak(dir);
    TTable partners, notChosen, chosenPartners;
    if (!db.OpenPartnerTable(partners))
        throw std::runtime_error("the partners cannot be opened");
    // Both partner work tables are opened exclusively. After creating them, FillPartnerTempTable
    // copies the partner table into the chosen one, which makes every partner chosen. A failure in
    // either step throws before any timing starts.
    if (chosen) {
        notChosen.SetExclusive(true);
        chosenPartners.SetExclusive(true);
        if (!TNListak::CreatePartnerTempTables(listak, notChosen, chosenPartners)
            || !TNListak::FillPartnerTempTable(db, chosenPartners, partners))
            throw std::runtime_error("the chosen partners cannot be made");
        // From here on, lookups in the chosen partners go through "KodIndex". This matches how the
        // chosen-partner case is described for the program.
        chosenPartners.SetIndexName(QStringLiteral("KodIndex"));
    }
    // These parameters cover months 0 to 13 and ask for a detailed listing. They are shared by all
    // iterations and are never changed inside the loop.
    TVevoSzallParam params;
    params.Ev = qint16(yearNumber);
    params.Archivbol = archive;
    params.HonapTol = 0;
    params.HonapIg = 13;
    // The archive run filters on the non-VAT prefixes, and the analytics run filters on the VAT
    // prefix.
    params.OszlopLista = archive ? ArchiveColumns : VatColumns;
    params.Reszletes = true;
    // The register reads its partners through this pointer. It points at a table local to this
    // function, so the table must stay open until the loop ends, which the closing steps below
    // ensure.
    params.PartnerTable = chosen ? &chosenPartners : &partners;
    int listed = 0;
    // Every iteration starts from fresh, exclusively opened result and detail tables. As a result,
    // no rows carry over from one pass to the next.
    for (auto _ : state) {
        TTable result, detail;
        result.SetExclusive(true);
        detail.SetExclusive(true);
        // Route is left empty, so ComputeListing only creates and computes. Drop is called by hand
        // after the detail rows are counted, because the count needs the detail table while it
        // still exists.
        const TListingSteps steps{
            .Create = [&] { return CreateVevoSzallTemp(listak, result, detail); },
            .Compute = [&] { return ComputeVevoSzall(db, result, detail, params); },
            .Route = {},
            .Drop = [&] { DropVevoSzallTemp(result, detail); },
        };
        // Any result other than Data marks the run as failed. The loop still completes its
        // iterations, and the row count reported is whatever the detail table held.
        if (ComputeListing(dir, steps) != ListingResult::Data)
            state.SkipWithError("the register cannot be computed");
        // The count is taken from the detail table, which in a detailed register holds one row per
        // listed item.
        listed = detail.RecordCount();
        steps.Drop();
    }
    // Cleanup runs in the reverse order of setup. The partner table is closed first, and the two
    // partner work tables are dropped only if they were made.
    db.ClosePartnerTable(partners);
    if (chosen)
        TNListak::DropPartnerTempTables(notChosen, chosenPartners);
    ReportRows(state, listed);
}

// The generated year is fetched before the benchmark loop, so building or loading it is never part
// of the timed work.
void BM_VevoSzallArchive(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    RunVevoSzall(state, year.Dir, year.Year, true);
}
// Iterations(3) fixes the number of passes instead of letting the library choose one. UseRealTime
// reports wall-clock time, which includes any time spent waiting on file writes and syncs.
BENCHMARK(BM_VevoSzallArchive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Its floor is the archive's: the floor reads the partners once either way.
void BM_VevoSzallChosen(benchmark::State &state)
{
    // The archive run again, with the chosen partner work table as the partner source, so that
    // only the cost of the chosen-partner lookups differs.
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    RunVevoSzall(state, year.Dir, year.Year, true, true);
}
BENCHMARK(BM_VevoSzallChosen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// With archive set to false, the register is computed from the VAT analytics using the "46"
// prefix.
void BM_VevoSzallAna(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    RunVevoSzall(state, year.Dir, year.Year, false);
}
BENCHMARK(BM_VevoSzallAna)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// listType selects which shop retail VAT list is computed. Everything else is shared: months 0 to
// 13, December as the month of the computation, and a coefficient of 1.
void RunBoltKer(benchmark::State &state, int listType)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    TBoltiKiskerListaParam params;
    params.Ev = qint16(year.Year);
    params.ListaTipus = qint16(listType);
    params.HonapTol = 0;
    params.HonapIg = 13;
    params.Honap = 12;
    params.Koef = 1;
    // The shop list codes (K01, K02, K03) are read once before timing and passed by reference into
    // every computation.
    const TNaploAltParAdat lists = ShopLists(year);
    int listed = 0;
    for (auto _ : state) {
        TTable result, detail;
        result.SetExclusive(true);
        detail.SetExclusive(true);
        const TListingSteps steps{
            .Create = [&] { return CreateBoltKerTemp(listak, result, detail, params); },
            .Compute = [&] { return ComputeBoltKer(db, result, detail, params, lists); },
            .Route = {},
            .Drop = [&] { DropBoltKerTemp(result, detail); },
        };
        if (ComputeListing(year.Dir, steps) != ListingResult::Data)
            state.SkipWithError("the shop retail VAT cannot be computed");
        // Which table holds the listed rows depends on the list type. When the detail table is
        // open, its rows are counted; otherwise the result table's rows are counted.
        listed = detail.Active() ? detail.RecordCount() : result.RecordCount();
        steps.Drop();
    }
    ReportRows(state, listed);
}

void BM_BoltKerDetails(benchmark::State &state)
{
    // The interval details list, which fills the detail table with purchases and stock rows.
    RunBoltKer(state, BoltKerList::Details);
}
BENCHMARK(BM_BoltKerDetails)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BoltKerComputation(benchmark::State &state)
{
    // The VAT computation list, whose floor writes twelve month rows.
    RunBoltKer(state, BoltKerList::VatComputation);
}
BENCHMARK(BM_BoltKerComputation)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// --- the floors ---

QByteArray Bytes(sqlite3_stmt *row, int column)
{
    // A deep copy of a text column. It stays valid after the statement steps on, which the
    // collected register rows need. A NULL column gives an empty array.
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(row, column)), sqlite3_column_bytes(row, column));
}

// A text only looked at before the next step: the statement's own bytes, not copied.
QByteArray Peek(sqlite3_stmt *row, int column)
{
    // The data is not copied, so the result is usable only until the next step, reset or finalize
    // of the same statement. The floors use it only for tests made before stepping on.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                   sqlite3_column_bytes(row, column));
}

// A connection with the program's collations and the tables of dir attached under their
// aliases; new result files attached as r and d.
class TFloorDb
{
public:
    // The main database is an in-memory one. The program's collations are registered on it because
    // the floor queries order by HU_CS and index by HU_CI. Each name has "YYYY" replaced by the
    // year: with year 2024, "NYYYYARC" is attached from dir/N2024ARC.db under its alias.
    TFloorDb(const QString &dir, int year, const std::vector<std::pair<const char *, QString>> &tables)
    {
        OpenBare(":memory:", &m_db);
        HuCollation::Register(m_db);
        for (const auto &[alias, name] : tables)
            Exec(m_db, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3")
                           .arg(dir, QString(name).replace(QStringLiteral("YYYY"), QString::number(year)),
                                QLatin1String(alias)));
        // The result files are named from the work directory, the alias and "floor.db", for
        // example "rfloor.db". Any file left over from earlier is removed first, so the CREATE
        // TABLE statements run against an empty, newly attached file.
        for (const char *alias : {"r", "d"}) {
            const QString path = g_workDir + QLatin1String(alias) + QStringLiteral("floor.db");
            QFile::remove(path);
            m_results << path;
            Exec(m_db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, QLatin1String(alias)));
        }
    }
    // The connection is closed before the result files are removed, so every iteration leaves no
    // floor files behind.
    ~TFloorDb()
    {
        sqlite3_close(m_db);
        for (const QString &path : m_results)
            QFile::remove(path);
    }
    sqlite3 *Db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QStringList m_results;
};

// For example, "31,45" gives "31" and "45". An empty list gives a single empty prefix, which
// InList ignores, so it matches no column.
QList<QByteArray> Prefixes(const QString &list)
{
    return list.toUtf8().split(',');
}

// Empty prefixes are skipped, so a trailing comma or an empty parameter never turns into a prefix
// that matches everything.
bool InList(const QList<QByteArray> &prefixes, const QByteArray &column)
{
    for (const QByteArray &prefix : prefixes)
        if (!prefix.isEmpty() && column.startsWith(prefix))
            return true;
    return false;
}

// The set of chart codes whose N18 field is 'I'. The archive floor drops rows that touch any of
// these columns, and the analytics floor keeps only rows whose column is in the set.
QSet<QByteArray> FloorVatColumns(sqlite3 *db)
{
    QSet<QByteArray> codes;
    sqlite3_stmt *rows = Prepare(db, QStringLiteral("SELECT N04 FROM v.data WHERE N18 = 'I'"));
    while (sqlite3_step(rows) == SQLITE_ROW)
        codes.insert(Bytes(rows, 0));
    sqlite3_finalize(rows);
    return codes;
}

struct TFloorPartner
{
    QByteArray Name, Tax;
};

// Partners keyed by Partner_Kod, with the name cut to its first 30 bytes. If two rows share a
// code, the later one replaces the earlier one.
QHash<int, TFloorPartner> FloorPartners(sqlite3 *db)
{
    QHash<int, TFloorPartner> partners;
    sqlite3_stmt *rows = Prepare(db, QStringLiteral("SELECT Partner_Kod, Partner_Nev, Partner_Adoszam FROM p.data"));
    while (sqlite3_step(rows) == SQLITE_ROW)
        partners.insert(sqlite3_column_int(rows, 0), {Bytes(rows, 1).left(30), Bytes(rows, 2)});
    sqlite3_finalize(rows);
    return partners;
}

// The register's partner totals and items as the floors collect them, and their insertion.
struct TFloorRegister
{
    // One partner's sums over all of its items, together with the partner data recorded by the
    // first item for that code.
    struct TTotal
    {
        TFloorPartner Partner;
        double Base = 0, Vat = 0, Gross = 0;
    };
    // One detail row, kept in arrival order. Its position later becomes its Kulcs.
    struct TItem
    {
        int Partner;
        QByteArray Date, Document;
        double Base, Percent, Vat, Gross;
    };
    // Ordered by partner code, so the rows of r.data are inserted in the order of its "pk" index.
    std::map<int, TTotal> Totals;
    std::vector<TItem> Items;

    // try_emplace creates a partner's total only on its first item. Later items for the same code
    // add to the sums and leave the stored partner data unchanged.
    void Add(int code, const TFloorPartner &partner, const QByteArray &date, const QByteArray &document, double base,
             double percent, double vat, double gross)
    {
        TTotal &total = Totals.try_emplace(code, TTotal{partner}).first->second;
        total.Base += base;
        total.Vat += vat;
        total.Gross += gross;
        Items.push_back({code, date, document, base, percent, vat, gross});
    }

    // The tables are made and filled in one transaction: one commit, as few syncs as SQLite needs.
    void Write(sqlite3 *db, int year) const
    {
        // The tables and indexes are created inside the same transaction as the inserts, so the
        // new files are written and synced together at COMMIT and not once per statement.
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, QStringLiteral("CREATE TABLE r.data (PID INTEGER, PNev TEXT, PAdo TEXT, AFAalap REAL, AFAert REAL, "
                                "Brutto REAL)"));
        // The indexes exist before the inserts, so they are filled as the rows go in, the same way
        // the program's register files carry them.
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX r.pk ON data (PID)"));
        Exec(db, QStringLiteral("CREATE INDEX r.ix_Pnev ON data (PNev COLLATE HU_CI, PID)"));
        Exec(db, QStringLiteral("CREATE TABLE d.data (PID INTEGER, Kulcs INTEGER, TDat INTEGER, Bszam TEXT, "
                                "AFAalap REAL, AFA REAL, AFAert REAL, Brutto REAL)"));
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (PID, Kulcs)"));
        sqlite3_stmt *partner = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?, ?, ?, ?)"));
        for (const auto &[code, total] : Totals) {
            sqlite3_bind_int(partner, 1, code);
            sqlite3_bind_text(partner, 2, total.Partner.Name.constData(), int(total.Partner.Name.size()), SQLITE_STATIC);
            sqlite3_bind_text(partner, 3, total.Partner.Tax.constData(), int(total.Partner.Tax.size()), SQLITE_STATIC);
            sqlite3_bind_double(partner, 4, total.Base);
            sqlite3_bind_double(partner, 5, total.Vat);
            sqlite3_bind_double(partner, 6, total.Gross);
            sqlite3_step(partner);
            sqlite3_reset(partner);
        }
        sqlite3_finalize(partner);
        sqlite3_stmt *item = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        // Kulcs numbers the items 1, 2, 3 and so on in arrival order. This keeps (PID, Kulcs)
        // unique even when a partner has several items.
        int key = 0;
        for (const TItem &row : Items) {
            sqlite3_bind_int(item, 1, row.Partner);
            sqlite3_bind_int(item, 2, ++key);
            // The date text starts with a two-digit month followed by a two-digit day. For
            // example, "0315" becomes March 15 of the year, while a month of 00 or 13 is not a
            // valid date and its TDat is NULL.
            const int month = row.Date.left(2).toInt(), day = row.Date.mid(2, 2).toInt();
            if (QDate::isValid(year, month, day))
                sqlite3_bind_int(item, 3, int(DateTimeUtil::EncodeDate(year, month, day)));
            else
                sqlite3_bind_null(item, 3);
            // SQLITE_STATIC is enough here because the bytes belong to Items, which outlives every
            // step of this statement.
            sqlite3_bind_text(item, 4, row.Document.constData(), int(row.Document.size()), SQLITE_STATIC);
            sqlite3_bind_double(item, 5, row.Base);
            sqlite3_bind_double(item, 6, row.Percent);
            sqlite3_bind_double(item, 7, row.Vat);
            sqlite3_bind_double(item, 8, row.Gross);
            sqlite3_step(item);
            sqlite3_reset(item);
        }
        sqlite3_finalize(item);
        Exec(db, QStringLiteral("COMMIT"));
    }
};

// The sort order is AR03 under HU_CS, then KUSER, then AR14 under HU_CS, which lets SQLite read
// through "ix_dateind" without sorting. The result columns are date, debit column, credit column,
// document, amount and partner code.
const QString DateOrderQuery = QStringLiteral(
    "SELECT AR03, AR08, AR10, AR14, AR18, PKOD FROM a.data ORDER BY AR03 COLLATE HU_CS, KUSER, AR14 COLLATE HU_CS");
// Fetches one archive row by its AR00 key: its date, document and partner code. The analytics
// floors bind each analytics row's EGYEZ to it.
const QString VoucherQuery = QStringLiteral("SELECT AR03, AR14, PKOD FROM a.data WHERE AR00 = ?");
// The result columns are date, voucher key, column, base, percent, rate key, VAT, gross and list
// code. They are ordered so that the plan check expects them to be read through "pk".
const QString AnaQuery = QStringLiteral(
    "SELECT AFA1, EGYEZ, AFA3, AFA5, AFA6, AFAKEY, AFA7, AFA8, AFA9 FROM n.data "
    "ORDER BY AFA1 COLLATE HU_CS, EGYEZ, EV");

// Each query's plan is passed to ExpectPlan together with the index it must use. In addition, a
// plan that contains a temporary B-tree throws here, so a floor never runs with a plan that sorts.
// The archive floor needs only the date-order query checked.
void ExpectPlans(sqlite3 *db, bool archive)
{
    if (archive) {
        ExpectPlan(db, DateOrderQuery, QStringLiteral("ix_dateind"));
        if (QueryPlan(db, DateOrderQuery).contains(QStringLiteral("TEMP B-TREE")))
            throw std::runtime_error("the archive floor sorts");
        return;
    }
    ExpectPlan(db, VoucherQuery, QStringLiteral("INDEX pk"));
    ExpectPlan(db, AnaQuery, QStringLiteral("INDEX pk"));
    if (QueryPlan(db, AnaQuery).contains(QStringLiteral("TEMP B-TREE")))
        throw std::runtime_error("the VAT analytics floor sorts");
}

// The connection, its attachments and the result files are built inside the loop, because the step
// also makes its files in every pass.
void BM_VevoSzallArchiveFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QList<QByteArray> list = Prefixes(ArchiveColumns);
    int listed = 0;
    for (auto _ : state) {
        TFloorDb floor(year.Dir, year.Year, {{"a", "NYYYYARC"}, {"v", "NYYYYNAP"}, {"p", "partner"}});
        sqlite3 *db = floor.Db();
        ExpectPlans(db, true);
        const QSet<QByteArray> vat = FloorVatColumns(db);
        const QHash<int, TFloorPartner> partners = FloorPartners(db);
        TFloorRegister reg;
        sqlite3_stmt *rows = Prepare(db, DateOrderQuery);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Both sides are only compared before the next step, so no copies are taken.
            const QByteArray debit = Peek(rows, 1), credit = Peek(rows, 2);
            // A row counts when either side matches a prefix and neither side is a VAT column. For
            // example, if "4670" is flagged as VAT, debit "3110" with credit "9100" is kept, while
            // debit "3110" with credit "4670" is dropped.
            if (!(InList(list, debit) || InList(list, credit)) || vat.contains(debit) || vat.contains(credit))
                continue;
            const auto partner = partners.constFind(sqlite3_column_int(rows, 5));
            // Rows whose partner code is 0 or unknown are left out, so only rows with a real
            // partner reach the register.
            if (partner == partners.cend() || partner.key() == 0)
                continue;
            // Archive rows carry only a base amount, taken from AR18. The percent, VAT and gross
            // are therefore recorded as zero.
            reg.Add(partner.key(), *partner, Bytes(rows, 0), Bytes(rows, 3), sqlite3_column_double(rows, 4), 0, 0, 0);
        }
        sqlite3_finalize(rows);
        reg.Write(db, year.Year);
        listed = int(reg.Items.size());
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_VevoSzallArchiveFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same register from the VAT analytics. Each analytics row that passes the filter costs one
// keyed voucher lookup in the archive.
void BM_VevoSzallAnaFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QList<QByteArray> list = Prefixes(VatColumns);
    int listed = 0;
    for (auto _ : state) {
        TFloorDb floor(year.Dir, year.Year, {{"a", "NYYYYARC"}, {"n", "NYYYYANA"}, {"v", "NYYYYNAP"}, {"p", "partner"}});
        sqlite3 *db = floor.Db();
        ExpectPlans(db, false);
        const QSet<QByteArray> vat = FloorVatColumns(db);
        const QHash<int, TFloorPartner> partners = FloorPartners(db);
        TFloorRegister reg;
        sqlite3_stmt *voucher = Prepare(db, VoucherQuery);
        sqlite3_stmt *rows = Prepare(db, AnaQuery);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QByteArray column = Peek(rows, 2);
            // The column must both start with "46" and be flagged as VAT in the chart.
            if (!InList(list, column) || !vat.contains(column))
                continue;
            // The voucher statement is reset after every lookup, whether or not it found a row, so
            // it can be rebound for the next analytics row.
            sqlite3_bind_int(voucher, 1, sqlite3_column_int(rows, 1));
            if (sqlite3_step(voucher) == SQLITE_ROW) {
                const auto partner = partners.constFind(sqlite3_column_int(voucher, 2));
                if (partner != partners.cend() && partner.key() != 0)
                    reg.Add(partner.key(), *partner, Bytes(voucher, 0), Bytes(voucher, 1), sqlite3_column_double(rows, 3),
                            sqlite3_column_double(rows, 4), sqlite3_column_double(rows, 6),
                            sqlite3_column_double(rows, 7));
            }
            sqlite3_reset(voucher);
        }
        sqlite3_finalize(rows);
        sqlite3_finalize(voucher);
        reg.Write(db, year.Year);
        listed = int(reg.Items.size());
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_VevoSzallAnaFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One VAT rate as read from the rate table, including its opening (NH1) and closing (NH2) stock
// amounts.
struct TFloorRate
{
    double Percent;
    int Key;
    QByteArray Name;
    int Opening, Closing;
};

std::vector<TFloorRate> FloorRates(sqlite3 *db)
{
    std::vector<TFloorRate> rates;
    sqlite3_stmt *rows = Prepare(db, QStringLiteral("SELECT AFAszazalek, AFAKEY, NEV, NH1, NH2 FROM k.data"));
    while (sqlite3_step(rows) == SQLITE_ROW)
        rates.push_back({sqlite3_column_double(rows, 0), sqlite3_column_int(rows, 1), Bytes(rows, 2),
                         sqlite3_column_int(rows, 3), sqlite3_column_int(rows, 4)});
    sqlite3_finalize(rows);
    return rates;
}

// The result columns are document, gross, rate, rate key, performance date (a day number), list
// code and partner code. It is read in table order because only the matching rows are kept.
const QString NfolyoQuery = QStringLiteral("SELECT F02, F06, F07, AFAKEY, F09, F10, PKOD FROM f.data");

// The shop retail purchases of the whole year with the stock rows of the 5, 15 and 20 % rates.
void BM_BoltKerDetailsFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    // The purchase prefixes come from K01 of the general parameters, so the floor selects the same
    // rows as the program's step.
    const QList<QByteArray> purchases = Prefixes(ShopLists(year).K01);
    int listed = 0;
    for (auto _ : state) {
        TFloorDb floor(year.Dir, year.Year,
                       {{"a", "NYYYYARC"}, {"n", "NYYYYANA"}, {"f", "nfolyo"}, {"k", "KYYYYAFT"}, {"p", "partner"}});
        sqlite3 *db = floor.Db();
        ExpectPlans(db, false);
        const QHash<int, TFloorPartner> partners = FloorPartners(db);
        const std::vector<TFloorRate> rates = FloorRates(db);
        struct TItem
        {
            double Rate;
            int Key;
            double Date;
            QByteArray Document, Text;
            double Net, Vat, Gross;
        };
        std::vector<TItem> items;
        // Keyed by (rate, key) in a std::map. Its iteration order is therefore the order of
        // r.data's unique "pk" on (AFA, AFAKEY).
        std::map<std::pair<double, int>, std::array<double, 3>> totals;
        double vatSum = 0, grossSum = 0;
        // Every item adds to the totals of its rate and key and to the two overall sums, and is
        // then kept for the detail table.
        const auto add = [&](TItem item) {
            std::array<double, 3> &total = totals[{item.Rate, item.Key}];
            total[0] += item.Net;
            total[1] += item.Vat;
            total[2] += item.Gross;
            vatSum += item.Vat;
            grossSum += item.Gross;
            items.push_back(std::move(item));
        };
        // A code of 0, or one not in the partner table, gives the fallback text. Here that
        // fallback is always an empty array.
        const auto name = [&](int code, const QByteArray &otherwise) {
            const auto partner = partners.constFind(code);
            return code != 0 && partner != partners.cend() ? partner->Name : otherwise;
        };
        sqlite3_stmt *voucher = Prepare(db, VoucherQuery);
        sqlite3_stmt *rows = Prepare(db, AnaQuery);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Only analytics rows whose list code (AFA9) starts with a purchase prefix are listed.
            if (!InList(purchases, Bytes(rows, 8)))
                continue;
            sqlite3_bind_int(voucher, 1, sqlite3_column_int(rows, 1));
            QByteArray document, text;
            if (sqlite3_step(voucher) == SQLITE_ROW) {
                document = Bytes(voucher, 1);
                text = name(sqlite3_column_int(voucher, 2), QByteArray());
            }
            sqlite3_reset(voucher);
            const QByteArray date = Bytes(rows, 0);
            // The day comes from AFA1's month and day digits. The amounts are the analytics row's
            // base, VAT and gross.
            add({sqlite3_column_double(rows, 4), sqlite3_column_int(rows, 5),
                 DateTimeUtil::EncodeDate(year.Year, date.left(2).toInt(), date.mid(2, 2).toInt()), document, text,
                 sqlite3_column_double(rows, 3), sqlite3_column_double(rows, 6), sqlite3_column_double(rows, 7)});
        }
        sqlite3_finalize(rows);
        sqlite3_finalize(voucher);
        sqlite3_stmt *open = Prepare(db, NfolyoQuery);
        while (sqlite3_step(open) == SQLITE_ROW) {
            if (!InList(purchases, Bytes(open, 5)))
                continue;
            const double performed = sqlite3_column_double(open, 4);
            // Invoice rows performed in another year are skipped, even when their list code
            // matches.
            if (DateTimeUtil::ToDate(performed).year() != year.Year)
                continue;
            const double gross = sqlite3_column_double(open, 1);
            // The gross amount is split into base and VAT at the invoice's rate by SplitGross.
            const TGrossVatSplit split = SplitGross(gross, sqlite3_column_double(open, 2));
            add({sqlite3_column_double(open, 2), sqlite3_column_int(open, 3), performed, Bytes(open, 0),
                 name(sqlite3_column_int(open, 6), QByteArray()), split.Base, split.Vat, gross});
        }
        sqlite3_finalize(open);
        // Only the 5, 15 and 20 % rates produce stock rows. The VAT is taken out of the gross
        // stock amount using the factor p / (p + 100).
        for (const TFloorRate &rate : rates) {
            if (rate.Percent != 5 && rate.Percent != 15 && rate.Percent != 20)
                continue;
            const long double factor = rate.Percent / (rate.Percent + 100.0L);
            if (rate.Opening != 0) {
                // Example: an opening of 12000 at 20 % gives a factor of 20/120, so the VAT is
                // nearbyint(2000) = 2000, the net is 10000 and the gross 12000. The row is dated
                // January 1.
                const double vat = double(std::nearbyint(rate.Opening * factor));
                add({rate.Percent, rate.Key, DateTimeUtil::EncodeDate(year.Year, 1, 1), {}, "Nyitó", rate.Opening - vat, vat,
                     double(rate.Opening)});
            }
            if (rate.Closing != 0) {
                // The closing stock is entered negated. Example: a closing of 6000 at 20 % gives a
                // VAT of nearbyint(-1000) = -1000, a net of -6000 - (-1000) = -5000 and a gross of
                // -6000, dated December 31.
                const double vat = double(std::nearbyint(-rate.Closing * factor));
                add({rate.Percent, rate.Key, DateTimeUtil::EncodeDate(year.Year, 12, 31), {}, "Záró", -rate.Closing - vat,
                     vat, double(-rate.Closing)});
            }
        }
        // The overall VAT share of the gross in percent, guarded against a gross of zero. It is
        // computed only so that the work is not optimised away.
        benchmark::DoNotOptimize(grossSum == 0 ? 0 : vatSum * 100 / grossSum);
        // These CREATE statements run before BEGIN, so each one commits separately. Only the
        // inserts share the transaction below.
        Exec(db, QStringLiteral("CREATE TABLE r.data (AFA REAL, AFAKEY INTEGER, Megn TEXT, Alap REAL, AFAer REAL, "
                                "Brutto REAL)"));
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX r.pk ON data (AFA, AFAKEY)"));
        Exec(db, QStringLiteral("CREATE TABLE d.data (AFA REAL, AFAKEY INTEGER, TDat INTEGER, Bszam TEXT, Kulcs INTEGER, "
                                "Megn TEXT, Alap REAL, AFAer REAL, Brutto REAL)"));
        // The running Kulcs is part of the unique key, so two items with the same rate, day and
        // document still fit.
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (AFA, AFAKEY, TDat, Bszam COLLATE HU_CS, Kulcs)"));
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *total = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?, ?, ?, ?)"));
        for (const auto &[key, sums] : totals) {
            // The rate name is found by a linear search over the rates. If several rates match,
            // the last one wins, and an unmatched key is given an empty name.
            QByteArray rateName;
            for (const TFloorRate &rate : rates)
                if (rate.Percent == key.first && rate.Key == key.second)
                    rateName = rate.Name;
            sqlite3_bind_double(total, 1, key.first);
            sqlite3_bind_int(total, 2, key.second);
            // SQLITE_TRANSIENT makes SQLite copy the name, because rateName is replaced on each
            // pass of the loop.
            sqlite3_bind_text(total, 3, rateName.constData(), int(rateName.size()), SQLITE_TRANSIENT);
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_double(total, 4 + i, sums[size_t(i)]);
            sqlite3_step(total);
            sqlite3_reset(total);
        }
        sqlite3_finalize(total);
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int key = 0;
        for (const TItem &item : items) {
            sqlite3_bind_double(insert, 1, item.Rate);
            sqlite3_bind_int(insert, 2, item.Key);
            // The day number is stored as an integer, so any fraction of the day is dropped.
            sqlite3_bind_int(insert, 3, int(item.Date));
            sqlite3_bind_text(insert, 4, item.Document.constData(), int(item.Document.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 5, ++key);
            sqlite3_bind_text(insert, 6, item.Text.constData(), int(item.Text.size()), SQLITE_STATIC);
            sqlite3_bind_double(insert, 7, item.Net);
            sqlite3_bind_double(insert, 8, item.Vat);
            sqlite3_bind_double(insert, 9, item.Gross);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        listed = int(items.size());
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_BoltKerDetailsFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The VAT computation up to December: purchases by month and rate, the sales and booked VAT
// from the columns' turnovers, twelve rows written.
void BM_BoltKerComputationFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const TNaploAltParAdat lists = ShopLists(year);
    // Purchases, sales and booked VAT are each selected by their own prefix list from K01, K02 and
    // K03.
    const QList<QByteArray> purchases = Prefixes(lists.K01), sales = Prefixes(lists.K02), booked = Prefixes(lists.K03);
    int listed = 0;
    for (auto _ : state) {
        TFloorDb floor(year.Dir, year.Year, {{"n", "NYYYYANA"}, {"f", "nfolyo"}, {"k", "KYYYYAFT"}, {"v", "NYYYYNAP"}});
        sqlite3 *db = floor.Db();
        // Indexed by month, with row 0 never filled, because addSales moves month 0 into row 1.
        // The five columns are the 5 %, 15 % and 20 % purchases, all purchases, and sales.
        std::array<std::array<double, 5>, 13> rows{};  // 5 %, 15 %, 20 %, all, sales
        double bookedVat = 0;
        // Month 0 counts as January and months above 12 are dropped. A rate of -1 marks sales, and
        // 6 falls into the 15 % column. Example: month 0, amount 100 at 15 % adds 100 to
        // rows[1][1] and to rows[1][3]. A rate of 27 is dropped.
        const auto addSales = [&](int month, double amount, double rate) {
            const int row = std::max(month, 1);
            if (row > 12)
                return;
            const int column = rate == -1 ? 4 : rate == 5 ? 0 : rate == 15 || rate == 6 ? 1 : rate == 20 ? 2 : -1;
            if (column < 0)
                return;
            rows[size_t(row)][size_t(column)] += amount;
            if (column != 4)
                rows[size_t(row)][3] += amount;
        };
        // The analytics rows are read unordered because only per-month sums are needed: date,
        // rate, gross and list code.
        sqlite3_stmt *ana = Prepare(db, QStringLiteral("SELECT AFA1, AFA6, AFA8, AFA9 FROM n.data"));
        while (sqlite3_step(ana) == SQLITE_ROW)
            if (InList(purchases, Bytes(ana, 3)))
                addSales(Bytes(ana, 0).left(2).toInt(), sqlite3_column_double(ana, 2), sqlite3_column_double(ana, 1));
        sqlite3_finalize(ana);
        for (const TFloorRate &rate : FloorRates(db)) {
            if (rate.Percent == 5 || rate.Percent == 15 || rate.Percent == 20) {
                // The opening stock goes into January, and the negated closing stock goes into
                // December, each at its rate.
                addSales(1, rate.Opening, rate.Percent);
                addSales(12, -rate.Closing, rate.Percent);
            }
        }
        sqlite3_stmt *open = Prepare(db, NfolyoQuery);
        while (sqlite3_step(open) == SQLITE_ROW) {
            if (!InList(purchases, Bytes(open, 5)))
                continue;
            const QDate performed = DateTimeUtil::ToDate(sqlite3_column_double(open, 4));
            if (performed.year() == year.Year)
                addSales(performed.month(), sqlite3_column_double(open, 1), sqlite3_column_double(open, 2));
        }
        sqlite3_finalize(open);
        // The names GY00 to GY12, which become result columns 1 to 13 after N04.
        QStringList turnovers;
        for (int month = 0; month <= 12; ++month)
            turnovers << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
        sqlite3_stmt *nap = Prepare(db, QStringLiteral("SELECT N04, ") + turnovers.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM v.data"));
        while (sqlite3_step(nap) == SQLITE_ROW) {
            const QByteArray code = Bytes(nap, 0);
            const bool isSales = InList(sales, code), isBooked = InList(booked, code);
            // The month loop runs only for columns that match the sales or booked prefixes. A
            // column matching both lists adds to both, and month 0's turnover goes into January
            // through addSales.
            for (int month = 0; (isSales || isBooked) && month <= 12; ++month) {
                if (isSales)
                    addSales(month, sqlite3_column_double(nap, 1 + month), -1);
                if (isBooked)
                    bookedVat += sqlite3_column_double(nap, 1 + month);
            }
        }
        sqlite3_finalize(nap);
        double s5 = 0, s15 = 0, s20 = 0, sold = 0;
        for (int month = 1; month <= 12; ++month) {
            s5 += rows[size_t(month)][0];
            s15 += rows[size_t(month)][1];
            s20 += rows[size_t(month)][2];
            sold += rows[size_t(month)][4];
        }
        const double s = s5 + s15 + s20;
        // The sales are split in proportion to each rate's purchases, and the VAT contained in
        // each part is summed. Example: with only 20 % purchases of 1200 and sales of 600,
        // 1200·600·20/1200/120 gives 100. With no purchases the result is 0.
        const double payable = s == 0 ? 0 : (s5 * sold * 5 / s / 105) + (s15 * sold * 15 / s / 115) + (s20 * sold * 20 / s / 120);
        benchmark::DoNotOptimize(payable - bookedVat);
        // Kulcs is the rowid, one row per month from 1 to 12. The table is created before BEGIN,
        // so only the inserts share the transaction.
        Exec(db, QStringLiteral("CREATE TABLE r.data (Kulcs INTEGER PRIMARY KEY, Szoveg TEXT, Nulla REAL, Hat_tiz REAL, "
                                "H_ot REAL, Termek REAL, Ertek REAL, Koef REAL, Mod_Ertek REAL)"));
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int month = 1; month <= 12; ++month) {
            // Each month caption is a temporary, which is why its binding uses SQLITE_TRANSIENT.
            const QByteArray caption = BoltKerMonthCaption(month).toUtf8();
            sqlite3_bind_int(insert, 1, month);
            sqlite3_bind_text(insert, 2, caption.constData(), int(caption.size()), SQLITE_TRANSIENT);
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_double(insert, 3 + i, rows[size_t(month)][size_t(i)]);
            sqlite3_bind_double(insert, 8, 1);
            // With the coefficient fixed at 1, the modified value equals the month's sales.
            sqlite3_bind_double(insert, 9, rows[size_t(month)][4]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        listed = 12;
    }
    ReportRows(state, listed);
}
BENCHMARK(BM_BoltKerComputationFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// --- the text and PDF routes of the largest result ---

// The largest result: the register from the archive of the large year, months 00..13, the
// columns "31,45", all partners, detailed: every customer invoice and settlement of its
// 56,000 more documents listed with the year's other partner rows, each partner's items
// closed by its total line between double rules. Computed once for the route benchmarks.
struct TLargestRegister
{
    // Everything is computed in the constructor: the large year, the partner table, and a register
    // with the same parameters as the archive run. Creating the object therefore does all the work
    // up front, and a failed computation throws.
    TLargestRegister() : year(GeneratedLargeYear(g_cacheRoot)), db(year.Dir), listak(year.Dir)
    {
        if (!db.OpenPartnerTable(partners))
            throw std::runtime_error("the partners cannot be opened");
        params.Ev = qint16(year.Year);
        params.Archivbol = true;
        params.HonapTol = 0;
        params.HonapIg = 13;
        params.OszlopLista = ArchiveColumns;
        params.Reszletes = true;
        params.PartnerTable = &partners;
        result.SetExclusive(true);
        detail.SetExclusive(true);
        CreateVevoSzallTemp(listak, result, detail);
        if (ComputeVevoSzall(db, result, detail, params) != 0)
            throw std::runtime_error("the largest register cannot be computed");
    }
    // The register tables are dropped before the partner table they were computed with is closed.
    ~TLargestRegister()
    {
        DropVevoSzallTemp(result, detail);
        db.ClosePartnerTable(partners);
    }

    TGeneratedYear year;
    TZKDB db;
    TListak listak;
    TTable partners;
    TVevoSzallParam params;
    TTable result;
    TTable detail;
};

TLargestRegister &LargestRegister()
{
    // The register is built on the first call and shared by all four route benchmarks. Each
    // benchmark calls this before its timing loop.
    static TLargestRegister largest;
    return largest;
}

int TextPages(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The page count is one more than the number of form feeds, so two form feeds mean three
    // pages. A file that cannot be opened counts as 0 pages.
    return int(file.readAll().count('\f')) + 1;
}

void BM_VevoSzallText(benchmark::State &state)
{
    TLargestRegister &largest = LargestRegister();
    const QString fileName = g_workDir + QStringLiteral("vszlista.txt");
    TNListak lists;
    const TRouteDialogs dialogs = FileDialogs(fileName);
    const TListingHead head = VevoSzallFileHead(largest.params, QString());
    // The peak memory is reset after the register and the head exist, so the reported peak covers
    // only the routes' writing.
    ResetPeakMemory();
    for (auto _ : state) {
        WriteTextListing(lists, dialogs, largest.result.RecordCount(), [&](QIODevice &file) {
            WriteVevoSzallText(lists, file, largest.result, largest.detail, largest.params, head);
        });
    }
    // Both counters are taken from the file left by the last iteration.
    state.counters["bytes"] = double(QFile(fileName).size());
    state.counters["pages"] = TextPages(fileName);
    ReportPeakSinceReset(state);
}

// The result's partners in code order and their items in key order, read by bare SQLite
// through "pk" (no temporary B-tree), walked side by side.
class TFloorRegisterTables : public TFloorIndexReads
{
public:
    // Two statements over the register files, read in key order. Statement 0 gives the partners as
    // code, name, tax number and base total. Statement 1 gives the items as partner, date,
    // document and base.
    explicit TFloorRegisterTables(TLargestRegister &largest)
        : TFloorIndexReads(
              {{QStringLiteral("r"), largest.result.FilePath()}, {QStringLiteral("d"), largest.detail.FilePath()}},
              {QStringLiteral("SELECT PID, PNev, PAdo, AFAalap FROM r.data ORDER BY PID"),
               QStringLiteral("SELECT PID, TDat, Bszam, AFAalap FROM d.data ORDER BY PID, Kulcs")})
    {
    }

    // Each item with its partner, then the partner's total.
    template <typename Item, typename Total>
    void Walk(const Item &item, const Total &total)
    {
        // The partner statement is captured so that the item callback receives it together with
        // the item statement. The group-start callback does nothing.
        sqlite3_stmt *partners = Statement(0);
        WalkFloorGroups(
            partners, Statement(1), [](sqlite3_stmt *) {}, [&](sqlite3_stmt *items) { item(partners, items); }, total);
    }
};

// The same file: the fixed lines made beforehand by the program's text writer, the cells from
// the same tables read by bare SQLite, printf's amounts, the library's date text once a day,
// buffered writes, put in place as the route puts its file (checked equal to the route's).
void BM_VevoSzallTextFloor(benchmark::State &state)
{
    // Layout 13 and EndLayout 14 are passed to the program's text writer as they stand. Margin is
    // the number of leading spaces on each data line, and BlockLines is the line count that a page
    // header sets. The five widths are those of the name, tax number, date, document and amount
    // columns.
    constexpr int Layout = 13;
    constexpr int EndLayout = 14;
    constexpr int Margin = 20;
    constexpr int LinesPerPage = 60;
    constexpr int BlockLines = 18;
    constexpr int Widths[] = {26, 17, 11, 15, 17};
    TLargestRegister &largest = LargestRegister();
    TNListak lists;
    lists.LinesPerPage = LinesPerPage;
    const TListingHead head = VevoSzallFileHead(largest.params, QString());
    // The fixed lines are made once by the program's own writer, outside the timing, so the floor
    // writes exactly the same bytes for them.
    const QByteArray pageOne = TextBytes([&](QIODevice &file) {
        lists.WriteTextPageHeader(file, ListingProgramName(), Layout, 1, head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    });
    const QByteArray columnBlock = TextBytes([&](QIODevice &file) {
        lists.WriteTextRuleLine(file, Layout);
        lists.WriteTextColumnHeaders(file, VevoSzallCaptions(true), Layout);
        lists.WriteTextRuleLine(file, Layout);
    });
    const TFloorPageHeader pageHeader(pageOne, columnBlock);
    const QByteArray pageBreak = TextBytes([&](QIODevice &file) { lists.WriteTextPageBreak(file, Layout); });
    const QByteArray doubleRule = TextBytes([&](QIODevice &file) { lists.WriteTextDoubleRuleLine(file, Layout); });
    const QByteArray closing = TextBytes([&](QIODevice &file) { lists.WriteTextEnd(file, EndLayout); });
    const TFloorCell totalCaption = TFloorCell().Add(reinterpret_cast<const unsigned char *>("Összesen"));

    TFloorRegisterTables tables(largest);
    // Each pass writes the temporary file and then renames it over the path, so the finished file
    // replaces the previous one in a single step.
    const QByteArray path = QFile::encodeName(g_workDir + QStringLiteral("floor.txt"));
    const QByteArray temporary = path + ".tmp";
    QByteArray line, shownName, shownTax;
    ResetPeakMemory();
    for (auto _ : state) {
        FILE *file = std::fopen(temporary.constData(), "wb");
        const auto write = [&](const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file); };
        int page = 1;
        int lines = 0;
        const auto header = [&] {
            pageHeader.Write(file, page, line);
            lines = BlockLines;
        };
        // A page break happens before a line when fewer than four lines of room would remain. For
        // example, with 57 lines used, 61 > 60 starts a new page: the header sets the count to 18,
        // and this line makes it 19.
        const auto room = [&] {
            if (LinesPerPage < lines + 4) {
                ++page;
                write(pageBreak);
                header();
            }
            ++lines;
        };
        const auto text = [](sqlite3_stmt *row, int column) {
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                              sqlite3_column_bytes(row, column));
        };
        // Each day's text made once, as the route makes it.
        QHash<double, TFloorCell> dates;
        // Dates are cached per day number, so each distinct day's text is converted only once per
        // pass.
        const auto dateCell = [&](double day) -> const TFloorCell & {
            const auto found = dates.constFind(day);
            if (found != dates.cend())
                return *found;
            return *dates.insert(day, TFloorCell().Add(reinterpret_cast<const unsigned char *>(
                                          DateTimeUtil::DateToStr(day).toLatin1().constData())));
        };
        // The page header is written once at the start, and the shown name and tax number are
        // cleared, so the first item prints both.
        header();
        shownName.clear();
        shownTax.clear();
        tables.Walk(
            [&](sqlite3_stmt *partner, sqlite3_stmt *item) {
                room();
                line.fill(' ', Margin);
                const QByteArray name = text(partner, 1), tax = text(partner, 2);
                // A name or tax number equal to the one on the previous line is left blank. As a
                // result, only a partner's first item shows them, unless the partner's data
                // changes.
                AppendFloorCell(line, name == shownName ? TFloorCell() : TFloorCell().Add(sqlite3_column_text(partner, 1)),
                                Widths[0], false);
                AppendFloorCell(line, tax == shownTax ? TFloorCell() : TFloorCell().Add(sqlite3_column_text(partner, 2)),
                                Widths[1], false);
                shownName = name;
                shownTax = tax;
                // An item with a NULL TDat gets an empty date cell.
                const bool dated = sqlite3_column_type(item, 1) != SQLITE_NULL;
                AppendFloorCell(line, dated ? dateCell(sqlite3_column_double(item, 1)) : TFloorCell(), Widths[2], false);
                AppendFloorCell(line, TFloorCell().Add(sqlite3_column_text(item, 2)), Widths[3], false);
                AppendFloorCell(line, FloorAmount(sqlite3_column_double(item, 3)), Widths[4], true);
                line.append("\r\n");
                write(line);
            },
            [&](sqlite3_stmt *partner) {
                // The total takes three lines, each checked for room: a double rule, the caption
                // with the partner's base total in the amount column, and another double rule.
                room();
                write(doubleRule);
                room();
                line.fill(' ', Margin);
                AppendFloorCell(line, totalCaption, Widths[0], false);
                for (int column = 1; column < 4; ++column)
                    AppendFloorCell(line, TFloorCell(), Widths[column], false);
                AppendFloorCell(line, FloorAmount(sqlite3_column_double(partner, 3)), Widths[4], true);
                line.append("\r\n");
                write(line);
                room();
                write(doubleRule);
            });
        write(closing);
        // Flushing and fdatasync put the bytes on disk before the rename, and this is part of the
        // timed pass.
        std::fflush(file);
        fdatasync(fileno(file));
        std::fclose(file);
        std::rename(temporary.constData(), path.constData());
    }
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(path)).size());
    state.counters["pages"] = TextPages(QString::fromLocal8Bit(path));
    ReportPeakSinceReset(state);
    // A floor that writes another file measures nothing.
    const QByteArray routeBytes = TextBytes([&](QIODevice &file) {
        WriteVevoSzallText(lists, file, largest.result, largest.detail, largest.params, head);
    });
    QFile written(QString::fromLocal8Bit(path));
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != routeBytes)
        state.SkipWithError("the floor's file differs from the route's");
}

void BM_VevoSzallPdf(benchmark::State &state)
{
    TLargestRegister &largest = LargestRegister();
    const QString fileName = g_workDir + QStringLiteral("vszlista.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName);
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        // The page count is read inside the callback, from the report that the route has just
        // written.
        WritePdfListing(dialogs, QStringLiteral("vszlista.pdf"), 0, [&](TPDFReport &report) {
            WriteVevoSzallPdf(report, largest.result, largest.detail, largest.params);
            pages = report.PageCount;
        });
    }
    state.counters["rows"] = largest.detail.RecordCount();
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakSinceReset(state);
}

// The route's pages drawn with the PDF layer alone, the cells taken beforehand, at the places
// of its row definition: portrait A4, 15 mm top and bottom and 10 mm side margins; on the first
// page the main header (two rules, the basis, date and program and the company in italics,
// the title in 14 point bold, the conditions' caption in 9 point italics and the condition);
// the captions in bold with a rule under them at the top of each page, the items one line
// high, each total line in bold between two rules a millimetre away; then page by page, as
// the route's second pass, "n/N oldal" at the top, a rule under the top margin from the second
// page on, the foot rule and foot line, in Times New Roman as the route's page texts. The fonts,
// the first line's place under the header and the page count are checked to be the route's.
void BM_VevoSzallPdfFloor(benchmark::State &state)
{
    // Indexes into fontNames and into the font handles added to each document.
    enum TFont { Regular, Italic, Bold, PageText };
    const std::array<QString, 4> fontNames = {QStringLiteral("Arial {1250}"), QStringLiteral("Arial [Italic] {1250}"),
                                              QStringLiteral("Arial [Bold] {1250}"),
                                              QStringLiteral("Times New Roman {1250}")};
    // Top is 282 mm, measured from the bottom of an A4 page. Width is 210 mm less two 10 mm side
    // margins.
    constexpr double Top = 297 - 15;
    constexpr double Bottom = 15;
    constexpr double Width = 190;
    TLargestRegister &largest = LargestRegister();
    std::vector<TPdfFloorLine> lines;
    // The cell texts are taken once, before timing. Each total line carries its caption and the
    // base amount in the fifth cell and is marked Ruled.
    WalkVevoSzall(largest.result, largest.detail, largest.params, {
        .Item = [&](const QStringList &cells) { lines.push_back({cells, false}); },
        .Total = [&](const TVevoSzallTotal &total) {
            lines.push_back({{total.Caption, QString(), QString(), QString(),
                              QString::fromLatin1(FloorAmount(total.Base).Bytes)},
                             true});
        },
    });
    int routePages = 0;
    {
        TPDFReport route;
        route.SetOrientation(0);
        route.SetFontFamily(0);
        WriteVevoSzallPdf(route, largest.result, largest.detail, largest.params);
        route.FinishPages();
        routePages = route.Pdf->PageCount();
        QStringList routeFonts;
        for (int font = 1; font <= route.Pdf->FontCount(); ++font)
            routeFonts << route.Pdf->FontName(font);
        routeFonts.sort();
        QStringList floorFonts(fontNames.begin(), fontNames.end());
        floorFonts.sort();
        if (routeFonts != floorFonts)
            throw std::runtime_error(("the route's fonts are not the floor's: " + routeFonts.join(", ")).toStdString());
    }
    TPDFReport probe;
    probe.SetOrientation(0);
    probe.SetFontFamily(0);
    // The result is restricted to the single key -1 while the probe writes. CurrentY afterwards is
    // taken as the place where the first line starts, and the range is cancelled straight after.
    largest.result.SetRange({-1}, {-1});
    WriteVevoSzallPdf(probe, largest.result, largest.detail, largest.params);
    largest.result.CancelRange();
    const double firstTop = probe.CurrentY;
    const TFoFejlecDef head = probe.Header;
    // One row printed lays the columns out.
    probe.PrintRow(1, false);
    const TPdfRowDef &row = probe.RowDefs[1];
    const std::vector<double> lefts = FloorColumnLefts(row);
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    // Fonts are embedded only when the program's settings exist and ask for it.
    const bool embed = Kini && Kini->Embed;
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TPdfDocument pdf;
        pdf.CompressFonts(true);
        pdf.SetPageSize(210, 297);
        std::array<int, 4> fonts{};
        for (size_t font = 0; font < fonts.size(); ++font)
            fonts[font] = pdf.AddTrueTypeFont(fontNames[font], embed);
        pdf.SetLineWidth(0.05);
        const auto use = [&](TFont font, double size) {
            pdf.SelectFont(fonts[size_t(font)]);
            pdf.SetTextSize(size);
            return pdf.GetLineHeight();
        };
        // The route's rule: just under y, by the current font's box; above the top line 3 mm over it.
        const auto rule = [&](double y) {
            // The rule is placed at y plus the current font's text height, less its bound 2
            // divided by 3.5. Any place above Top is drawn at Top + 3 instead.
            const double under = y + pdf.GetTextHeight() - pdf.GetTextBound(2) / 3.5;
            const double at = under > Top ? Top + 3 : under;
            pdf.DrawLine(10, at, 10 + Width, at);
        };
        const auto cell = [&](double left, double top, double width, int align, const QString &text) {
            pdf.SetTextAlign(align);
            pdf.DrawWrappedText(left, top, width, text);
        };
        // The main header: each of its rows a line of captions over a line of empty data texts.
        const double dataLine = use(Regular, 8);
        double y = Top - 1;
        rule(y);
        y -= 1;
        // Each third is 33.3 % of 190 mm, about 63.27 mm, and the first two cells are each 0.5 mm
        // narrower.
        const double third = Width * 33.3 / 100;
        double line = use(Italic, 8);
        cell(10, y, third - 0.5, 0, QStringLiteral("Kigyűjtés alapja :") + head.Alap);
        cell(10 + third, y, third - 0.5, 1, QStringLiteral("Listakészítés dátuma :") + head.Datum);
        cell(10 + 2 * third, y, third, 2, QStringLiteral("Program: Kelvar Win32"));
        y -= line + dataLine;
        cell(10, y, Width / 2 - 0.5, 0, QStringLiteral("Cég :") + head.CegNev);
        y -= line + dataLine + 2;
        line = use(Bold, 14);
        cell(10, y, Width, 1, head.Cim);
        y -= line + dataLine;
        line = use(Italic, 9);
        cell(10, y, Width, 1, QStringLiteral("Listázási feltételek"));
        y -= line + dataLine;
        line = use(Regular, 9);
        for (const QString &condition : head.Feltetelek) {
            cell(10, y, Width, 1, condition);
            y -= line + dataLine;
        }
        y -= 1;
        use(Regular, 8);
        rule(y);
        y -= 2;
        // The header must end exactly at the route's first line, otherwise the floor would place
        // every line differently.
        if (std::abs(y - firstTop) > 1e-9)
            throw std::runtime_error("the floor's main header is not the route's");
        // Bold 8 point captions at the row definition's places, followed by a rule under them.
        const auto captions = [&] {
            const double height = use(Bold, 8);
            for (int column = 1; column <= row.ColCount; ++column)
                cell(lefts[size_t(column - 1)], y, row.ColWidth[column], row.Align[column], row.Texts[column]);
            y -= height;
            rule(y);
        };
        // A page started by a move alone has no captions, as the route's.
        const auto moveDown = [&](double height) {
            // Passing the bottom margin starts a new page at Top without captions.
            if (y - height < Bottom) {
                pdf.NewPage();
                y = Top;
            } else {
                y -= height;
            }
        };
        captions();
        for (const TPdfFloorLine &item : lines) {
            if (item.Ruled) {
                rule(y);
                moveDown(1);
            }
            const double height = use(item.Ruled ? Bold : Regular, 8);
            // A new page is opened only if y is below Top, so a page that a move has just started
            // is reused. Captions are then drawn, and the line's font is selected again because
            // the captions switched to bold.
            if (y - height < Bottom) {
                if (y < Top)
                    pdf.NewPage();
                y = Top;
                captions();
                use(item.Ruled ? Bold : Regular, 8);
            }
            for (int column = 1; column <= row.ColCount; ++column)
                cell(lefts[size_t(column - 1)], y, row.ColWidth[column], row.Align[column], item.Cells.value(column - 1));
            y -= height;
            if (item.Ruled) {
                moveDown(1);
                rule(y);
            }
        }
        // The page texts are drawn in a second pass over the finished pages, because each one
        // needs the total count. For example, page 2 of 5 reads "2/5 oldal". The last page gets
        // its own foot text.
        const int count = pdf.PageCount();
        use(PageText, 8);
        for (int page = 1; page <= count; ++page) {
            pdf.SelectPage(page);
            pdf.SetTextAlign(TPdfDocument::AlignCenter);
            pdf.DrawText(10 + Width / 2, Top + pdf.GetTextHeight(), QStringLiteral("%1/%2 oldal").arg(page).arg(count));
            if (page > 1)
                rule(Top);
            rule(Bottom);
            cell(10, Bottom, Width, 1,
                 page == count ? QStringLiteral("Lista vége") : QStringLiteral("Folytatás a következő oldalon"));
        }
        pdf.SaveToFile(fileName);
        pages = pdf.PageCount();
    }
    // The check comes after the timing. A floor with a different page count is reported as failed.
    if (pages != routePages)
        state.SkipWithError("the floor's page count is not the route's");
    state.counters["rows"] = double(lines.size());
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakSinceReset(state);
}

// The text route and its floor are handed together to RunOnceAlternately during static
// initialisation. The bool only holds its result.
const bool g_textPair = RunOnceAlternately("BM_VevoSzallText", BM_VevoSzallText,
                                           "BM_VevoSzallTextFloor", BM_VevoSzallTextFloor);

// The same pairing for the PDF route and its floor.
const bool g_pdfPair = RunOnceAlternately("BM_VevoSzallPdf", BM_VevoSzallPdf,
                                          "BM_VevoSzallPdfFloor", BM_VevoSzallPdfFloor);

} // namespace

int main(int argc, char **argv)
{
    // The cache and work directories are handed over by reference together with the command line.
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
