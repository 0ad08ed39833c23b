// Speed of the settlement listings over the generated year's open items, each against its
// floor measured in the same run:
//   FolyoBizSzer   the open items by document, all four choices (customers or suppliers,
//                  settled or unsettled), each created, computed and dropped
//     floor: per choice, over the same nfolyo file, the listed documents with their balance and
//     due date in one statement, then their rows with running balances and each late
//     settlement's interest (a join on the rate periods) into a new file of the same layout
//   RendSzamla     the settled and unsettled invoices, "Mindkettő", customers, all partners,
//                  the whole year, created, computed and dropped; on the generated year
//                  (severalkeys:0) and on its copy whose customer documents carry several VAT
//                  keys (severalkeys:1, see SeveralKeyYear)
//     floor: the listed documents with their balance and last invoice in one statement, then
//     the same item, partner and VAT summary rows into three new files of the same layouts,
//     the settlements without a VAT key split over their document's keys as the program
//     splits them (its VAT summary checked equal to the program's). Both report the VAT
//     summary's rows (vat_rows) and the sum of its amounts' absolute values (vat_abs).
//   RendSzamlaPdf  the PDF route of the largest result (see BM_RendSzamlaPdf), on the large
//                  year
//     floor: the same cell texts and rules at the same places with the PDF layer alone
// The listings create and compute as "Lista" does: in one state of the company's books.
// Every benchmark reports the process's peak memory while it ran (peak_MB). The generated
// year (100,000 posted entries) and the large year are built at their first run and kept in
// the build tree.
#include "benchcache.h"
#include "benchmemory.h"
#include "benchpdffloor.h"
#include "benchsqlite.h"
#include "benchlistingmain.h"
#include "benchroutedialogs.h"
#include "benchvatshares.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"
#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/rendszamlaoutput.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/settlement/rendszamladata.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

QString g_workDir;
QString g_cacheRoot;

struct TChoice
{
    bool Vevo;
    bool Rendezett;
};
constexpr TChoice Choices[] = {{true, true}, {true, false}, {false, true}, {false, false}};

// The files of the company tables the listings read.
struct TSourceFiles
{
    QString Nfolyo;
    QString Partner;
    QString Kkamat;
};

TSourceFiles SourceFiles(TZKDB &db)
{
    TTable nfolyo, partner, kkamat;
    db.OpenNfolyoTable(nfolyo);
    db.OpenPartnerTable(partner);
    db.OpenKkamatTable(kkamat);
    return {nfolyo.FilePath(), partner.FilePath(), kkamat.FilePath()};
}

// A connection on the sources, the result files attached as r0, r1, ...
sqlite3 *OpenFloor(const TSourceFiles &files, const QStringList &results)
{
    sqlite3 *db = nullptr;
    OpenBare(":memory:", &db);
    HuCollation::Register(db);
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS n").arg(files.Nfolyo));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS p").arg(files.Partner));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS k").arg(files.Kkamat));
    for (int i = 0; i < results.size(); ++i) {
        QFile::remove(results[i]);
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS r%2").arg(results[i]).arg(i));
    }
    return db;
}

// The rate periods: each row runs to the next start, the last one to any end date.
const QString RatePeriods = QStringLiteral(
    "rates AS (SELECT ERVKEZD AS s, KesKamat AS p, LEAD(ERVKEZD, 1, 1e9) OVER (ORDER BY ERVKEZD, ERVVEG) AS nxt "
    "FROM k.data)");

// The interest of settlement i paid late on due date `due`, over the rate periods.
QString Interest(const QString &due)
{
    return QStringLiteral("COALESCE((SELECT SUM((MIN(i.F05, q.nxt) - MAX(%1, q.s)) * i.F06 * (q.p / 100) / 365) "
                          "FROM rates q WHERE MIN(i.F05, q.nxt) > MAX(%1, q.s)), 0)")
        .arg(due);
}

void BM_FolyoBizSzer(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        listed = 0;
        for (const TChoice &choice : Choices) {
            TFolyoBizszamSzerParam params;
            params.Ev = qint16(year.Year);
            params.Vevo = choice.Vevo;
            params.Rendezett = choice.Rendezett;
            TTable result;
            const TListingSteps steps{
                .Create = [&] { return CreateFolyoBizSzerTemp(listak, result); },
                .Compute = [&] { return ComputeFolyoBizSzer(db, result, params); },
                .Route = {},
                .Drop = [&] { DropFolyoBizSzerTemp(result); },
            };
            if (ComputeListing(year.Dir, steps) == ListingResult::Failed)
                state.SkipWithError("the open items by document failed");
            listed += result.RecordCount();
            steps.Drop();
        }
    }
    state.counters["rows"] = listed;
    for (auto row = year.Rows.cbegin(); row != year.Rows.cend(); ++row)
        state.counters[row.key().toStdString()] = row.value();
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A document's last invoice row: its row number and date packed in one value, so that the
// greatest row number carries its date.
constexpr qint64 DatePack = 100000;

// The listed documents of a floor run, by key: balance and last invoice row.
const QString DocumentsLayout = QStringLiteral(
    "CREATE TEMP TABLE docs (PKOD INTEGER, F02 TEXT COLLATE HU_CS, balance REAL, lastInvoice INTEGER, "
    "PRIMARY KEY (PKOD, F02)) WITHOUT ROWID");

// The documents with an invoice row of the chosen kind, settled or unsettled as chosen.
QString FolyoBizSzerDocuments(const TChoice &choice)
{
    const QString kind = choice.Vevo ? QStringLiteral("V") : QStringLiteral("S");
    return QStringLiteral(
               "INSERT INTO docs SELECT PKOD, F02, SUM(CASE WHEN F03 = 'Z' THEN -F06 WHEN F03 = '%1' THEN F06 ELSE 0 END), "
               "  MAX(CASE WHEN F03 = '%1' THEN F00 * %3 + F05 END) AS lastInvoice "
               "FROM n.data NOT INDEXED GROUP BY PKOD, F02 "
               "HAVING lastInvoice IS NOT NULL "
               "  AND (round(SUM(CASE WHEN F03 = 'Z' THEN -F06 WHEN F03 = '%1' THEN F06 ELSE 0 END), 2) = 0) = %2")
        .arg(kind, choice.Rendezett ? QStringLiteral("1") : QStringLiteral("0"))
        .arg(DatePack);
}

// Every row of the listed documents with its running balance, row number, and a late
// settlement's days and interest.
QString FolyoBizSzerRows(const TChoice &choice)
{
    const QString kind = choice.Vevo ? QStringLiteral("V") : QStringLiteral("S");
    return QStringLiteral(
               "WITH %1, "
               "listed AS (SELECT n.PKOD, n.F02, n.F03, n.F05, n.F06, d.lastInvoice % %3 AS due, "
               "  ROW_NUMBER() OVER (ORDER BY n.PKOD, n.F02, n.F03, n.rowid) AS kulcs, "
               "  SUM(CASE WHEN n.F03 = 'Z' THEN -n.F06 WHEN n.F03 = '%2' THEN n.F06 ELSE 0 END) "
               "    OVER (PARTITION BY n.PKOD, n.F02 ORDER BY n.F03, n.rowid ROWS UNBOUNDED PRECEDING) AS running "
               "  FROM n.data n NOT INDEXED JOIN docs d ON d.PKOD = n.PKOD AND d.F02 = n.F02) "
               "INSERT INTO r0.data (PID, BSZ, Kulcs, Megn, Eskelt, TDat, Ert, Egy, Keses, Kamat) "
               "SELECT i.PKOD, i.F02, i.kulcs, COALESCE(pt.Partner_Nev, ''), NULLIF(i.due, 0), "
               "  CASE WHEN i.F03 = 'Z' THEN i.F05 END, i.F06, i.running, "
               "  CASE WHEN i.F03 = 'Z' AND i.due > 0 AND i.F05 > i.due THEN i.F05 - i.due END, "
               "  CASE WHEN i.F03 = 'Z' AND i.due > 0 AND i.F05 > i.due THEN %4 END "
               "FROM listed i LEFT JOIN p.data pt ON pt.Partner_Kod = i.PKOD")
        .arg(RatePeriods, kind)
        .arg(DatePack)
        .arg(Interest(QStringLiteral("i.due")));
}

const QString FolyoBizSzerLayout = QStringLiteral(
    "CREATE TABLE r0.data (PID INTEGER, BSZ TEXT, Kulcs INTEGER, Megn TEXT, Eskelt INTEGER, TDat INTEGER, "
    "Ert REAL, Egy REAL, Keses INTEGER, Kamat REAL); "
    "CREATE UNIQUE INDEX r0.pk ON data (PID, BSZ COLLATE HU_CS, Kulcs)");

// Fails the benchmark when a floor statement's plan lacks a step its least-work claim needs.
void ExpectPlans(sqlite3 *db, const QString &sql, const QStringList &steps)
{
    for (const QString &step : steps)
        ExpectPlan(db, sql, step);
}

// Least work: one scan of nfolyo and one sort give each document its balance and due date
// (the scan and sort cost less than the document index's row-by-row lookups, and the two
// steps less than windows over every row of the file), one more scan
// and one sort over the listed documents' rows give the running balance and the row number,
// the interest is a join on the rate periods per late settlement and the name a search by key.
// Plans (checked before the run): the documents SCAN n.data, USE TEMP B-TREE FOR GROUP BY; the
// rows SCAN n, SEARCH d USING PRIMARY KEY (PKOD=? AND F02=?), USE TEMP B-TREE FOR ORDER BY
// (one sort serves both windows), SEARCH pt USING INDEX pk (Partner_Kod=?), the rate periods
// in a CORRELATED SCALAR SUBQUERY.
void BM_FolyoBizSzerFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TSourceFiles files = SourceFiles(zkdb);
    const QString path = g_workDir + QStringLiteral("folyofloor.db");
    {
        sqlite3 *db = OpenFloor(files, {path});
        Exec(db, FolyoBizSzerLayout);
        Exec(db, DocumentsLayout);
        ExpectPlans(db, FolyoBizSzerDocuments(Choices[0]),
                    {QStringLiteral("SCAN n.data"), QStringLiteral("USE TEMP B-TREE FOR GROUP BY")});
        ExpectPlans(db, FolyoBizSzerRows(Choices[0]),
                    {QStringLiteral("SCAN n"), QStringLiteral("SEARCH d USING PRIMARY KEY (PKOD=? AND F02=?)"),
                     QStringLiteral("SEARCH pt USING INDEX pk (Partner_Kod=?)"),
                     QStringLiteral("CORRELATED SCALAR SUBQUERY")});
        sqlite3_close(db);
    }
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        listed = 0;
        for (const TChoice &choice : Choices) {
            sqlite3 *db = OpenFloor(files, {path});
            Exec(db, FolyoBizSzerLayout);
            Exec(db, QStringLiteral("BEGIN"));
            Exec(db, DocumentsLayout);
            Exec(db, FolyoBizSzerDocuments(choice));
            Exec(db, FolyoBizSzerRows(choice));
            listed += sqlite3_changes(db);
            Exec(db, QStringLiteral("COMMIT"));
            sqlite3_close(db);
            QFile::remove(path);
        }
    }
    state.counters["rows"] = listed;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzerFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Spreads the customer invoice rows of an nfolyo file, one a document in the generated year,
// over the rates those rows use, by each row's number modulo 4: 0 stays on its key; 1 gives 3/7
// of its gross to the next rate; 2 gives 2/7 and 1/7 to the next two; 3 takes a third more,
// against a row of minus that third at the next rate, so that its keys' signs disagree. Each
// document's gross stays as it was, so its settlements (which name no key) leave the same
// documents settled, part paid, overpaid or unpaid.
void SpreadOverKeys(const QString &path)
{
    sqlite3 *db = nullptr;
    Check(OpenBare(QFile::encodeName(path).constData(), &db), db);
    HuCollation::Register(db);
    std::vector<std::pair<double, int>> rates;
    sqlite3_stmt *statement =
        Prepare(db, QStringLiteral("SELECT DISTINCT F07, AFAKEY FROM data WHERE F03 = 'V' ORDER BY AFAKEY"));
    while (sqlite3_step(statement) == SQLITE_ROW)
        rates.emplace_back(sqlite3_column_double(statement, 0), sqlite3_column_int(statement, 1));
    sqlite3_finalize(statement);
    struct TInvoiceRow
    {
        qint64 Number, Gross;
        std::size_t Rate;
    };
    std::vector<TInvoiceRow> invoices;
    statement = Prepare(db, QStringLiteral("SELECT F00, F06, AFAKEY FROM data WHERE F03 = 'V'"));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int key = sqlite3_column_int(statement, 2);
        const auto rate = std::find_if(rates.begin(), rates.end(), [key](const auto &r) { return r.second == key; });
        invoices.push_back({sqlite3_column_int64(statement, 0), Filler(sqlite3_column_double(statement, 1)),
                            std::size_t(rate - rates.begin())});
    }
    sqlite3_finalize(statement);
    Exec(db, QStringLiteral("BEGIN"));
    statement = Prepare(db, QStringLiteral("SELECT next FROM _counters WHERE field = 'f00'"));
    Check(sqlite3_step(statement), db);
    qint64 next = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_stmt *update = Prepare(db, QStringLiteral("UPDATE data SET F06 = ? WHERE F00 = ?"));
    sqlite3_stmt *insert = Prepare(
        db, QStringLiteral("INSERT INTO data SELECT ?, FIOKKOD, F02, F03, PKOD, F04, Megjegyzes, F05, ?, ?, ?, F08, "
                           "F09, F10, F11, EGYEZ, EVSZAM, BIZKOD, BANKKOD, DERT, DNEM, ARFTIP, DARF, DKEREK, KIPONT, "
                           "KUSER, NH1, NH2 FROM data WHERE F00 = ?"));
    for (const TInvoiceRow &row : invoices) {
        std::vector<qint64> given;  // to the next rates in turn, in fillér
        switch (row.Number % 4) {
        case 1: given = {row.Gross * 3 / 7}; break;
        case 2: given = {row.Gross * 2 / 7, row.Gross / 7}; break;
        case 3: given = {-(row.Gross / 3)}; break;
        default: continue;
        }
        qint64 kept = row.Gross;
        for (std::size_t i = 0; i < given.size(); ++i) {
            const auto &[percent, key] = rates[(row.Rate + 1 + i) % rates.size()];
            sqlite3_bind_int64(insert, 1, next++);
            sqlite3_bind_double(insert, 2, double(given[i]) / 100);
            sqlite3_bind_double(insert, 3, percent);
            sqlite3_bind_int(insert, 4, key);
            sqlite3_bind_int64(insert, 5, row.Number);
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
            kept -= given[i];
        }
        sqlite3_bind_double(update, 1, double(kept) / 100);
        sqlite3_bind_int64(update, 2, row.Number);
        Check(sqlite3_step(update), db);
        sqlite3_reset(update);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    Exec(db, QStringLiteral("UPDATE _counters SET next = %1 WHERE field = 'f00'").arg(next));
    Exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

// A copy of the generated year whose customer documents carry one, two or three VAT keys (see
// SpreadOverKeys), kept in the cache beside it.
TGeneratedYear SeveralKeyYear()
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString name = QFileInfo(year.Dir).fileName() + QStringLiteral("-severalkeys-v1");
    const QString dir = BenchCache::Folder(name, [&year](const QString &building) {
        BenchCache::Copy(year.Dir, building);
        SpreadOverKeys(building + QStringLiteral("/nfolyo.db"));
    });
    return {dir, year.Year, {}};
}

// The books of a settled/unsettled benchmark: the generated year, or with its argument 1 the
// several-key copy.
TGeneratedYear RendSzamlaBooks(const benchmark::State &state)
{
    return state.range(0) == 0 ? GeneratedYear(g_cacheRoot) : SeveralKeyYear();
}

// A settled/unsettled benchmark's runs on both books.
void OnBothBooks(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("severalkeys")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

// A VAT summary by percent and key, in whole fillér.
using TVatSummary = std::map<std::pair<double, int>, qint64>;

TVatSummary ReadVatSummary(TTable &vat)
{
    TVatSummary summary;
    for (vat.First(); !vat.Eof(); vat.Next()) {
        const std::pair<double, int> key(vat.FieldByName(QStringLiteral("AfaSzaz"))->AsFloat(),
                                         vat.FieldByName(QStringLiteral("AfaKey"))->AsInteger());
        summary[key] += Filler(vat.FieldByName(QStringLiteral("Ert"))->AsFloat());
    }
    return summary;
}

// The summary written to a floor's result file.
TVatSummary ReadVatSummary(const QString &path)
{
    sqlite3 *db = nullptr;
    Check(OpenBare(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY), db);
    sqlite3_stmt *rows = Prepare(db, QStringLiteral("SELECT AfaSzaz, AfaKey, Ert FROM data"));
    TVatSummary summary;
    while (sqlite3_step(rows) == SQLITE_ROW)
        summary[{sqlite3_column_double(rows, 0), sqlite3_column_int(rows, 1)}] +=
            Filler(sqlite3_column_double(rows, 2));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return summary;
}

void ReportVatSummary(benchmark::State &state, const TVatSummary &summary)
{
    qint64 abs = 0;
    for (const auto &[key, amount] : summary)
        abs += std::llabs(amount);
    state.counters["vat_rows"] = double(summary.size());
    state.counters["vat_abs"] = double(abs) / 100;
}

// The settled and unsettled invoices' choices: "Mindkettő", customers, all partners, the
// whole year.
TVevoSzallitoParam RendSzamlaParams(int year, TTable &partnerTable)
{
    TVevoSzallitoParam params;
    params.PartnerFajta = 1;
    params.Szamlak = 3;
    params.DatumTol = DateTimeUtil::EncodeDate(year, 1, 1);
    params.DatumIg = DateTimeUtil::EncodeDate(year, 12, 31);
    params.PartnerTable = &partnerTable;
    return params;
}

// The settled and unsettled invoices computed once on a year's books, kept until the object
// ends.
struct TComputedRendSzamla
{
    TComputedRendSzamla(const TGeneratedYear &year) : Listak(year.Dir), Db(year.Dir)
    {
        Db.OpenPartnerTable(PartnerTable);
        Params = RendSzamlaParams(year.Year, PartnerTable);
        CreateRendSzamlaTemp(Listak, Partners, Items, Vat);
        if (ComputeRendSzamla(Db, Partners, Items, Params, Vat) == -1)
            throw std::runtime_error("the settled and unsettled invoices cannot be computed");
    }
    ~TComputedRendSzamla() { DropRendSzamlaTemp(Partners, Items, Vat); }

    TRendSzamlaTables Tables() { return {Partners, Items, Vat}; }

    TListak Listak;
    TZKDB Db;
    TTable PartnerTable;
    TVevoSzallitoParam Params;
    TTable Partners, Items, Vat;
};

void BM_RendSzamla(benchmark::State &state)
{
    const TGeneratedYear year = RendSzamlaBooks(state);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    TTable partnerTable;
    db.OpenPartnerTable(partnerTable);
    int listed = 0;
    TVatSummary summary;
    ResetPeakMemory();
    for (auto _ : state) {
        TVevoSzallitoParam params = RendSzamlaParams(year.Year, partnerTable);
        TTable partners, items, vat;
        const TListingSteps steps{
            .Create = [&] { return CreateRendSzamlaTemp(listak, partners, items, vat); },
            .Compute = [&] { return ComputeRendSzamla(db, partners, items, params, vat); },
            .Route = {},
            .Drop = [&] { DropRendSzamlaTemp(partners, items, vat); },
        };
        if (ComputeListing(year.Dir, steps) == ListingResult::Failed)
            state.SkipWithError("the settled and unsettled invoices failed");
        listed = items.RecordCount();
        state.PauseTiming();
        summary = ReadVatSummary(vat);
        state.ResumeTiming();
        steps.Drop();
    }
    state.counters["rows"] = listed;
    ReportVatSummary(state, summary);
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_RendSzamla)->Apply(OnBothBooks);

// The customers' documents with an invoice row up to the state date, unsettled at it or
// settled in the interval: each one's balance of its counting rows and its last invoice row.
QString RendSzamlaDocuments(TDateTime from, TDateTime to)
{
    return QStringLiteral(
               "INSERT INTO docs SELECT PKOD, F02, SUM(amount), MAX(CASE WHEN F03 = 'V' THEN F00 * %3 + F05 END) AS lastInvoice "
               "FROM (SELECT F00, PKOD, F02, F03, F05, "
               "  CASE WHEN F03 = 'Z' THEN -F06 WHEN F03 = 'V' THEN F06 ELSE 0 END AS amount "
               "  FROM n.data NOT INDEXED WHERE F05 <= %2 AND PKOD IN (SELECT Partner_Kod FROM p.data)) "
               "GROUP BY PKOD, F02 HAVING lastInvoice IS NOT NULL AND (round(SUM(amount), 2) <> 0 "
               "  OR MAX(CASE WHEN F03 = 'Z' THEN F00 * %3 + F05 END) % %3 BETWEEN %1 AND %2)")
        .arg(qint64(from))
        .arg(qint64(to))
        .arg(DatePack);
}

// The listed documents' invoice and settlement rows with their running balance, row number,
// days late and interest; a settlement is due when the document's last invoice row is.
QString RendSzamlaItems(TDateTime to)
{
    return QStringLiteral(
               "WITH %1, "
               "listed AS (SELECT n.PKOD, n.F02, n.F03, n.F05, n.F06, n.F07, n.F09, "
               "  CASE WHEN n.F03 = 'V' THEN n.F05 ELSE d.lastInvoice % %3 END AS due, "
               "  ROW_NUMBER() OVER (ORDER BY n.PKOD, n.F02, n.F03, n.rowid) AS kulcs, "
               "  SUM(CASE WHEN n.F03 = 'Z' THEN -n.F06 ELSE n.F06 END) "
               "    OVER (PARTITION BY n.PKOD, n.F02 ORDER BY n.F03, n.rowid ROWS UNBOUNDED PRECEDING) AS running "
               "  FROM n.data n NOT INDEXED JOIN docs d ON d.PKOD = n.PKOD AND d.F02 = n.F02 "
               "  WHERE n.F03 IN ('V', 'Z') AND n.F05 <= %2) "
               "INSERT INTO r1.data (PID, BSZ, Kulcs, Megn, Eskelt, TDat, Ert, Egy, AfaSzaz, Keses, Kamat) "
               "SELECT i.PKOD, i.F02, i.kulcs, pt.Partner_Nev, CASE WHEN i.F03 = 'V' THEN NULLIF(i.F05, 0) END, "
               "  NULLIF(CASE WHEN i.F03 = 'V' THEN i.F09 ELSE i.F05 END, 0), i.F06, i.running, i.F07, "
               "  CASE WHEN i.due > 0 AND i.F05 > i.due THEN i.F05 - i.due END, "
               "  CASE WHEN i.due > 0 AND i.F05 > i.due THEN %4 END "
               "FROM listed i JOIN p.data pt ON pt.Partner_Kod = i.PKOD")
        .arg(RatePeriods)
        .arg(qint64(to))
        .arg(DatePack)
        .arg(Interest(QStringLiteral("i.due")));
}

// A partner's balance is its listed documents' balances.
const QString RendSzamlaPartners = QStringLiteral(
    "INSERT INTO r0.data SELECT d.PKOD, pt.Partner_Nev, SUM(d.balance) "
    "FROM docs d JOIN p.data pt ON pt.Partner_Kod = d.PKOD GROUP BY d.PKOD");

// The unsettled documents' invoice and settlement rows up to the state date, document by
// document (a document's last invoice row tells it from the next): CROSS JOIN keeps the
// documents the outer loop.
QString RendSzamlaVatRows(TDateTime to)
{
    return QStringLiteral(
               "SELECT d.lastInvoice, n.F03 = 'Z', n.F06, n.F07, n.AFAKEY "
               "FROM docs d CROSS JOIN n.data n ON n.PKOD = d.PKOD AND n.F02 = d.F02 "
               "WHERE round(d.balance, 2) <> 0 AND n.F03 IN ('V', 'Z') AND n.F05 <= %1")
        .arg(qint64(to));
}

// What one unsettled document owes per VAT percent and key, as the program counts it: its
// invoice rows' grosses, less the settlements under a key; the settlements without one pay each
// key its share of their sum when the keys' grosses split it, and stay under their own percent
// and key 0 when they do not; nothing is owed when the settlements pay a gross total that is
// not 0.
class TFloorDocument
{
public:
    void AddInvoice(double percent, int key, double gross)
    {
        const qint64 filler = Filler(gross);
        const auto found = std::find_if(m_keys.begin(), m_keys.end(), [&](const TFloorKey &k) {
            return std::get<0>(k) == percent && std::get<1>(k) == key;
        });
        if (found != m_keys.end())
            std::get<2>(*found) += filler;
        else
            m_keys.insert(std::upper_bound(m_keys.begin(), m_keys.end(), TFloorKey{percent, key, 0}),
                          TFloorKey{percent, key, filler});
        m_total += filler;
    }

    void AddSettlement(double percent, int key, double amount)
    {
        m_settlements.emplace_back(percent, key, Filler(amount));
    }

    // Adds what the document owes to the summary and starts the next document.
    void Close(TVatSummary &summary)
    {
        const bool split = KeysSplit(m_keys, m_total);
        qint64 paid = 0, unkeyed = 0;
        for (const auto &[percent, key, amount] : m_settlements) {
            paid += amount;
            unkeyed += key == 0 && split ? amount : 0;
        }
        const bool paidInFull = m_total != 0 && paid == m_total;
        const std::vector<qint64> shares = UnkeyedShares(m_keys, m_total, unkeyed);
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            const auto &[percent, key, gross] = m_keys[i];
            summary[{percent, key}] += paidInFull ? 0 : gross - shares[i];
        }
        for (const auto &[percent, key, amount] : m_settlements) {
            if (key != 0 || !split)
                summary[{percent, key}] -= paidInFull ? 0 : amount;
        }
        m_keys.clear();
        m_settlements.clear();
        m_total = 0;
    }

private:
    std::vector<TFloorKey> m_keys;         // of the invoice rows, in percent and key order
    std::vector<TFloorKey> m_settlements;  // each row's percent, key and amount
    qint64 m_total = 0;
};

// What the unsettled documents owe per VAT percent and key, into r2.
void RendSzamlaVat(sqlite3 *db, const QString &vatRows)
{
    TVatSummary summary;
    TFloorDocument document;
    sqlite3_stmt *rows = Prepare(db, vatRows);
    qint64 current = -1;
    int result;
    while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
        const qint64 lastInvoice = sqlite3_column_int64(rows, 0);
        if (lastInvoice != current && current != -1)
            document.Close(summary);
        current = lastInvoice;
        const double amount = sqlite3_column_double(rows, 2);
        const double percent = sqlite3_column_double(rows, 3);
        const int key = sqlite3_column_int(rows, 4);
        if (sqlite3_column_int(rows, 1))
            document.AddSettlement(percent, key, amount);
        else
            document.AddInvoice(percent, key, amount);
    }
    Check(result, db);
    sqlite3_finalize(rows);
    if (current != -1)
        document.Close(summary);
    sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r2.data VALUES (?, ?, ?)"));
    for (const auto &[percentKey, amount] : summary) {
        sqlite3_bind_double(insert, 1, percentKey.first);
        sqlite3_bind_int(insert, 2, percentKey.second);
        sqlite3_bind_double(insert, 3, double(amount) / 100);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

const QString RendSzamlaLayouts = QStringLiteral(
    "CREATE TABLE r0.data (PID INTEGER, PNev TEXT, Egy REAL); CREATE UNIQUE INDEX r0.pk ON data (PID); "
    "CREATE TABLE r1.data (PID INTEGER, BSZ TEXT, Kulcs INTEGER, Megn TEXT, Eskelt INTEGER, TDat INTEGER, "
    "Ert REAL, Egy REAL, AfaSzaz REAL, Keses INTEGER, Kamat REAL); "
    "CREATE UNIQUE INDEX r1.pk ON data (PID, BSZ COLLATE HU_CS, Kulcs); "
    "CREATE TABLE r2.data (AfaSzaz REAL, AfaKey REAL, Ert REAL); CREATE UNIQUE INDEX r2.pk ON data (AfaSzaz, AfaKey)");

// Least work: one scan of nfolyo and one sort give each listed document its balance and last
// invoice row (the scan and sort cost less than the document index's row-by-row lookups); one
// more scan and one sort over the listed documents' rows give the items with their running
// balance, row number and interest (a join on the rate periods), the names searched by key;
// the partners' balances come from the documents alone; the VAT summary reads the unsettled
// documents' rows once, searched by document key in the documents' order, so each document's
// rows come together without a sort, and splits the settlements without a key over the
// document's keys in C++ as it reads them: the split in whole fillér needs products wider than
// SQLite's 64-bit integers, and a document has a handful of keys. Plans (checked before the
// run): the documents SCAN n.data, USE TEMP B-TREE FOR GROUP BY; the items SCAN n, SEARCH d
// USING PRIMARY KEY (PKOD=? AND F02=?), USE TEMP B-TREE FOR ORDER BY (one sort serves both
// windows), SEARCH pt USING INDEX pk (Partner_Kod=?), the rate periods in a CORRELATED SCALAR
// SUBQUERY; the partners SCAN d in key order, no sort; the VAT rows SCAN d, SEARCH n USING
// INDEX ix_hivszamidx (PKOD=? AND F02=? AND F03=?), no sort (SQLite would rather scan all of
// nfolyo and search the documents, which reads every row and leaves them out of document
// order). The floor's VAT summary is checked equal to the program's after the run.
void BM_RendSzamlaFloor(benchmark::State &state)
{
    const TGeneratedYear year = RendSzamlaBooks(state);
    TZKDB zkdb(year.Dir);
    const TSourceFiles files = SourceFiles(zkdb);
    const QStringList paths = {g_workDir + QStringLiteral("rpartners.db"), g_workDir + QStringLiteral("ritems.db"),
                               g_workDir + QStringLiteral("rvat.db")};
    const TDateTime from = DateTimeUtil::EncodeDate(year.Year, 1, 1);
    const TDateTime to = DateTimeUtil::EncodeDate(year.Year, 12, 31);
    const QString documents = RendSzamlaDocuments(from, to);
    const QString items = RendSzamlaItems(to);
    const QString vatRows = RendSzamlaVatRows(to);
    {
        sqlite3 *db = OpenFloor(files, paths);
        Exec(db, RendSzamlaLayouts);
        Exec(db, DocumentsLayout);
        ExpectPlans(db, documents, {QStringLiteral("SCAN n.data"), QStringLiteral("USE TEMP B-TREE FOR GROUP BY")});
        ExpectPlans(db, items,
                    {QStringLiteral("SCAN n"), QStringLiteral("SEARCH d USING PRIMARY KEY (PKOD=? AND F02=?)"),
                     QStringLiteral("SEARCH pt USING INDEX pk (Partner_Kod=?)"),
                     QStringLiteral("CORRELATED SCALAR SUBQUERY")});
        if (QueryPlan(db, RendSzamlaPartners).contains(QStringLiteral("TEMP B-TREE")))
            throw std::runtime_error("the partners' balances are sorted again");
        ExpectPlans(db, vatRows,
                    {QStringLiteral("SCAN d"),
                     QStringLiteral("SEARCH n USING INDEX ix_hivszamidx (PKOD=? AND F02=? AND F03=?)")});
        if (QueryPlan(db, vatRows).contains(QStringLiteral("TEMP B-TREE")))
            throw std::runtime_error("the VAT summary's rows are sorted");
        sqlite3_close(db);
        for (const QString &path : paths)
            QFile::remove(path);
    }
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        sqlite3 *db = OpenFloor(files, paths);
        Exec(db, RendSzamlaLayouts);
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, DocumentsLayout);
        Exec(db, documents);
        Exec(db, items);
        listed = sqlite3_changes(db);
        Exec(db, RendSzamlaPartners);
        RendSzamlaVat(db, vatRows);
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
    }
    state.counters["rows"] = listed;
    const TVatSummary summary = ReadVatSummary(paths[2]);
    ReportVatSummary(state, summary);
    for (const QString &path : paths)
        QFile::remove(path);
    ReportPeakSinceReset(state);
    // A floor that owes other VAT than the program does other work.
    TComputedRendSzamla program(year);
    if (summary != ReadVatSummary(program.Vat))
        state.SkipWithError("the floor's VAT summary differs from the program's");
}
BENCHMARK(BM_RendSzamlaFloor)->Apply(OnBothBooks);

// The largest result: the settled and unsettled invoices, "Mindkettő", customers, all
// partners, the whole year; of every listing and choice it lists the most lines (every
// customer invoice and settlement, each partner's balance block, the VAT lines). The generated
// year gives it 416 pages, so it is taken from the large year (2,022 pages).
void BM_RendSzamlaPdf(benchmark::State &state)
{
    TComputedRendSzamla largest(GeneratedLargeYear(g_cacheRoot));
    const QString interval = RendSzamlaInterval(largest.Params);
    const QString fileName = g_workDir + QStringLiteral("gazdes.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName);
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        WritePdfListing(dialogs, QStringLiteral("gazdes.pdf"), 0, [&](TPDFReport &report) {
            WriteRendSzamlaPdf(report, largest.Tables(), interval);
            pages = report.PageCount;
        });
    }
    state.counters["rows"] = largest.Items.RecordCount();
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_RendSzamlaPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The route's lines, read beforehand, at the places of its row definition: portrait A4, 10 mm
// side and 15 mm top and bottom margins, rows one line high, a balance line between two rules
// a millimetre away.
void BM_RendSzamlaPdfFloor(benchmark::State &state)
{
    std::vector<TPdfFloorLine> lines;
    TPDFReport probe;
    {
        TComputedRendSzamla largest(GeneratedLargeYear(g_cacheRoot));
        const auto item = [&lines](const QStringList &cells) { lines.push_back({cells, false}); };
        const auto balance = [&lines](const QStringList &cells) { lines.push_back({cells, true}); };
        VisitRendSzamla(largest.Tables(), {.Item = item, .PartnerLine = balance, .TotalLine = balance, .VatLine = balance});
        probe.SetOrientation(0);
        probe.SetFontFamily(0);
        largest.Partners.SetRange({-1}, {-1});
        WriteRendSzamlaPdf(probe, largest.Tables(), QString());
    }
    const TPdfRowDef &row = probe.RowDefs[1];
    const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
    const std::vector<double> lefts = FloorColumnLefts(row);
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TPdfDocument pdf;
        pdf.SetPageSize(210, 297);
        pdf.AddTrueTypeFont(fontName, false);
        pdf.SetTextSize(8);
        const double lineHeight = pdf.GetLineHeight();
        double y = 0;
        const auto moveDown = [&](double height) {
            if (y - height < 15) {
                if (pdf.PageCount() > 0 || y != 0)
                    pdf.NewPage();
                y = 297 - 15;
            }
            y -= height;
        };
        DrawFloorLines(pdf, row, lefts, lines, lineHeight, y, moveDown);
        pdf.SaveToFile(fileName);
        pages = pdf.PageCount();
    }
    state.counters["rows"] = double(lines.size());
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_RendSzamlaPdfFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
