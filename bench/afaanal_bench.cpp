// Speed of the analytical VAT register over the generated year, each against its floor
// measured in the same run. The input and output VAT columns are listed together ("46"), so
// the groups per key and per column differ.
//   SuppliersPerKey / SuppliersPerColumn  create, compute and drop of the whole year's register
//                   of suppliers with the unsettled items (closing date the last day of the year),
//                   computed as "Lista" computes it: in one state of the company's books
//   CustomersPerKey the same for customers with 30 deferral days, without unsettled items
//   floors: one statement reading the VAT analytics in key order joined to each row's voucher
//     (its first journal row, by key) and the voucher's partner (by key), one statement
//     reading nfolyo in "hivszamidx" order with the partners' names (by key); the VAT rates
//     read once; a customer document's receipts without a VAT key split over its keys in
//     whole fillér, as the register splits them, so the floor lists the register's items;
//     the items, group sums and unsettled documents kept in plain variables; the
//     same result rows inserted by prepared statements into new files with the result tables'
//     indexes in one transaction. The plans are checked: no temporary B-tree, the analytics
//     scanned through "pk", nfolyo through "ix_hivszamidx", the voucher and the partner
//     searched by their keys.
//   Text / Pdf      the suppliers' register per key with its unsettled items, detailed, to
//                   text (60 lines a page) and to PDF, from tables computed beforehand
//   floors: the computed tables read with bare SQLite in their index order inside the timing;
//     the text's cells formatted by printf and padded in code page 1250, the fixed lines made
//     once by the program's writer, written through a buffered file write (its file checked
//     equal to the route's); the PDF's cell texts drawn at their columns' places with the PDF
//     layer alone, a page per page's worth of lines.
// Every benchmark reports peak memory (peak_MB: the process's, the text and PDF benchmarks'
// since their start) and the item rows (or bytes and pages) it wrote.
#include "benchmain.h"
#include "benchmemory.h"
#include "benchtextfloor.h"
#include "benchvatshares.h"
#include "benchindexreads.h"
#include "benchsqlite.h"
#include "benchlistingmain.h"
#include "benchroutedialogs.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/frmpdfall.h"
#include "platform/pdf/pdfdocument.h"
#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afaanaloutput.h"
#include "reports/afaanal/afafolydata.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Working and cache directories handed to RunListingBenchmarks in main. File names are appended to
// g_workDir with no separator, so it must end in one.
QString g_workDir;
QString g_cacheRoot;
// Used both as the register's deferral days and by the floor's customer rule, so the two list the
// same items only while they agree.
constexpr int Deferral = 30;
// The register's column list. The floor keeps only columns that start with the literal "46", so a
// change here must be made there too.
const QString Columns = QStringLiteral("46");

// Covers the whole year as MMDD bounds, with the fixed columns and deferral. Only the order and
// the partner kind vary between the benchmarks.
TAFAAnalParam RegisterParams(int year, int rendezes, int partnerFajta)
{
    TAFAAnalParam params;
    params.Ev = qint16(year);
    params.DatumTol = QStringLiteral("0101");
    params.DatumIg = QStringLiteral("1231");
    params.OszlopLista = Columns;
    params.Rendezes = qint16(rendezes);
    params.PartnerFajta = qint16(partnerFajta);
    params.Halasztas = Deferral;
    return params;
}

// Creates, computes and drops the register (and with suppliers the unsettled items).
void RunRegister(benchmark::State &state, int rendezes, int partnerFajta)
{
    // The year's files and the partner table are set up before the loop, so only the listing's
    // create, compute and drop are timed.
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    const TAFAAnalParam params = RegisterParams(year.Year, rendezes, partnerFajta);
    const bool unsettled = partnerFajta == AfaAnalPartners::Suppliers;
    TTable partnerTable;
    if (!db.OpenPartnerTable(partnerTable))
        throw std::runtime_error("the partner table cannot be opened");
    // The unsettled items' parameters cover the whole year and close VAT on its last day, the same
    // closing day the floor uses.
    TVevoSzallitoParam folyo;
    folyo.PartnerFajta = 2;
    folyo.DatumTol = DateTimeUtil::EncodeDate(year.Year, 1, 1);
    folyo.DatumIg = DateTimeUtil::EncodeDate(year.Year, 12, 31);
    folyo.AfaZarasDatum = folyo.DatumIg;
    folyo.PartnerTable = &partnerTable;
    int listed = 0;
    for (auto _ : state) {
        TTable result, detail, partners, items;
        for (TTable *table : {&result, &detail, &partners, &items})
            table->SetExclusive(true);
        const TListingSteps steps{
            .Create = [&] {
                // For suppliers, the unsettled tables are created even when the register's create
                // fails, because CreateAfaFolyTemp is called before the results are combined.
                const bool created = CreateAfaAnalTemp(listak, result, detail);
                return unsettled ? CreateAfaFolyTemp(listak, partners, items) && created : created;
            },
            .Compute = [&] {
                const int answer = ComputeAfaAnal(db, result, detail, params);
                // Parsed as (answer is Data and suppliers) ? unsettled compute : answer. So the
                // unsettled items are computed only after the register had data, and their answer
                // then replaces the register's.
                return answer == ListingResult::Data && unsettled ? ComputeAfaFoly(db, partners, items, folyo) : answer;
            },
            .Route = {},
            .Drop = [&] {
                DropAfaAnalTemp(result, detail);
                DropAfaFolyTemp(partners, items);
            },
        };
        if (ComputeListing(year.Dir, steps) != ListingResult::Data)
            state.SkipWithError("the register or its unsettled items cannot be computed");
        // Counted before the explicit Drop below, while the tables still hold the rows. The last
        // iteration's count is the one reported.
        listed = detail.RecordCount() + (unsettled ? items.RecordCount() : 0);
        steps.Drop();
    }
    db.ClosePartnerTable(partnerTable);
    state.counters["rows"] = listed;
    ReportPeakMemory(state);
}

void BM_SuppliersPerKey(benchmark::State &state)
{
    RunRegister(state, AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers);
}
// Three timed iterations, reported in milliseconds of wall-clock time.
BENCHMARK(BM_SuppliersPerKey)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SuppliersPerColumn(benchmark::State &state)
{
    RunRegister(state, AfaAnalOrder::PerColumn, AfaAnalPartners::Suppliers);
}
BENCHMARK(BM_SuppliersPerColumn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CustomersPerKey(benchmark::State &state)
{
    RunRegister(state, AfaAnalOrder::PerKey, AfaAnalPartners::Customers);
}
BENCHMARK(BM_CustomersPerKey)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// ---- floors ----

const char *const AnaQuery =
    "SELECT n.AFA1, n.AFA3, n.AFA5, n.AFA6, n.AFAKEY, n.AFA7, n.AFA8, a.AR14, a.AR16, a.AR12, a.PKOD, "
    "p.Partner_Nev FROM n.data n JOIN a.data a ON a.AR00 = n.EGYEZ "
    "LEFT JOIN p.data p ON p.Partner_Kod = a.PKOD ORDER BY n.AFA1 COLLATE HU_CS, n.EGYEZ, n.EV";
// Orders nfolyo by partner, then F02 and F03 under HU_CS, so each partner's document arrives as
// one run of adjacent rows, which closeDocument in RunFloor relies on. Its columns, in order,
// become TFloorRow's Partner, Document, Kind, Typed, Due, Gross, Percent, Key, Column, Performed,
// Note and Name.
const char *const FolyoQuery =
    "SELECT f.PKOD, f.F02, f.F03, f.F04, f.F05, f.F06, f.F07, f.AFAKEY, f.F08, f.F09, f.Megjegyzes, "
    "p.Partner_Nev FROM f.data f LEFT JOIN p.data p ON p.Partner_Kod = f.PKOD "
    "ORDER BY f.PKOD, f.F02 COLLATE HU_CS, f.F03 COLLATE HU_CS";

// A connection with the year's analytics (n), archive (a), open items (f), partners (p) and
// VAT rates (k); both plans checked.
sqlite3 *OpenSources(const TGeneratedYear &year)
{
    sqlite3 *db = nullptr;
    // The main database is in memory, and the five files are attached under the aliases the
    // queries use. HU_CS must be registered before any statement naming it is prepared, or SQLite
    // rejects the unknown collation.
    OpenBare(":memory:", &db);
    HuCollation::Register(db);
    const QString dir = year.Dir;
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2ANA.db' AS n").arg(dir).arg(year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2ARC.db' AS a").arg(dir).arg(year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/nfolyo.db' AS f").arg(dir));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/partner.db' AS p").arg(dir));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/K%2AFT.db' AS k").arg(dir).arg(year.Year));
    // Both plans are checked on every open, inside the timing. A TEMP B-TREE means SQLite sorts
    // instead of walking an index, and the floor would then do more work than it claims.
    for (const char *query : {AnaQuery, FolyoQuery}) {
        const QString plan = QueryPlan(db, QString::fromLatin1(query));
        if (plan.contains(QStringLiteral("TEMP B-TREE")))
            throw std::runtime_error(("the floor's plan sorts: " + plan).toStdString());
    }
    ExpectPlan(db, QString::fromLatin1(AnaQuery), QStringLiteral("n USING INDEX pk"));
    ExpectPlan(db, QString::fromLatin1(FolyoQuery), QStringLiteral("ix_hivszamidx"));
    return db;
}

// One row of the detail table d.data. Percent, Key, Day, Column, Document, Name, Base, Vat, Gross,
// Sign and Note fill ASzaz, AFAKEY, TDat, AOszl, BSZ, Megn, Alap, AFAert, Brutto, Jel and Megj. An
// empty Sign marks an item from the booked analytics and sends its amounts to the group's K_ sums;
// "FO" and ">30" items from the open items go to the F_ sums.
struct TFloorItem
{
    double Percent = 0;
    int Key = 0;
    double Day = 0;
    QByteArray Column, Document, Name, Sign, Note;
    double Base = 0, Vat = 0, Gross = 0;
};

// One nfolyo row with its partner's name. Known is set when the partner join found a name. Rows of
// Kind "S" are read as supplier documents, "V" as customer ones, and "Z" as amounts that reduce
// what is owed.
struct TFloorRow
{
    int Partner = 0;
    QByteArray Document, Kind, Typed, Note, Column, Name;
    double Due = 0, Gross = 0, Percent = 0, Performed = 0;
    int Key = 0;
    bool Known = false;
};

// The day number of an MMDD text in the given year; for example, "0131" gives month 1, day 31.
double DayOf(int year, const QByteArray &mmdd)
{
    return DateTimeUtil::EncodeDate(year, mmdd.left(2).toInt(), mmdd.mid(2, 2).toInt());
}

QByteArray MonthDay(double day)
{
    return DateTimeUtil::ToDate(day).toString(QStringLiteral("MMdd")).toLatin1();
}

// The VAT contained in a gross amount, gross × percent / (percent + 100), worked in long double
// and rounded to a whole unit by nearbyint. For example, 1000 at 27 gives 27000 / 127 = 212.6, so
// 213 VAT and 787 base. In the default rounding mode an exact half goes to the even neighbour.
double SplitVat(double gross, double percent)
{
    return double(std::nearbyint(static_cast<long double>(gross) * percent / (static_cast<long double>(percent) + 100)));
}

// The register's items of one document of the open items, as the program forms them. A
// customer key's item needs every invoice row of the document and its receipts: the receipts
// without a VAT key pay each key its share of their sum, or, with the keyed ones paying the
// whole gross when it is not 0, all that the key still owes; so the grosses of all the keys
// are summed (in whole fillér, a handful per document) before the key's own rows are walked.
void DocumentItems(const std::vector<TFloorRow> &rows, int partnerFajta, int year, std::vector<TFloorItem> &items)
{
    const double from = DayOf(year, "0101");
    const double to = DayOf(year, "1231");
    const auto item = [&](const TFloorRow &row, double gross, double day, const QByteArray &name,
                          const QByteArray &sign) {
        // Base is the gross less the rounded VAT, so base plus VAT gives back the gross.
        const double vat = SplitVat(gross, row.Percent);
        items.push_back({row.Percent, row.Key, day, row.Column, row.Document, name, sign, row.Note, gross - vat, vat,
                         gross});
    };
    // A supplier document lists each of its "S" rows performed within the year in a "46" column,
    // with its full gross and no netting against settlements.
    if (partnerFajta == AfaAnalPartners::Suppliers) {
        for (const TFloorRow &row : rows) {
            if (row.Kind == "S" && row.Performed >= from && row.Performed <= to && row.Column.startsWith("46"))
                item(row, row.Gross, row.Performed, row.Known ? row.Name : row.Typed, "FO");
        }
        return;
    }
    // Each TFloorKey is read through std::get as percent, key and fillér sum, and the keys are
    // kept in order by inserting each new one at its upper_bound. The sums and the total cover
    // invoice rows of every column, not only "46".
    std::vector<TFloorKey> keys;  // each with the percent of its first invoice row
    qint64 total = 0;
    for (const TFloorRow &row : rows) {
        if (row.Kind != "V")
            continue;
        auto key =
            std::find_if(keys.begin(), keys.end(), [&](const TFloorKey &k) { return std::get<1>(k) == row.Key; });
        if (key == keys.end()) {
            const TFloorKey first{row.Percent, row.Key, 0};
            key = keys.insert(std::upper_bound(keys.begin(), keys.end(), first), first);
        }
        // Filler turns an amount into whole fillér, so the sums are integers; the sum / 100 below
        // turns them back.
        std::get<2>(*key) += Filler(row.Gross);
        total += Filler(row.Gross);
    }
    std::vector<int> done;
    // Each key is handled once, at its first invoice row in a "46" column; done lists the keys
    // already written.
    for (const TFloorRow &row : rows) {
        if (row.Kind != "V" || !row.Column.startsWith("46") || std::count(done.begin(), done.end(), row.Key))
            continue;
        done.push_back(row.Key);
        double lastInvoice = 0;
        // The deadline counts from the key's last invoice in row order, not from the latest one by
        // date.
        for (const TFloorRow &other : rows) {
            if (other.Key == row.Key && other.Kind == "V")
                lastInvoice = other.Performed;
        }
        qint64 sum = 0;
        qint64 unkeyed = 0;
        qint64 paid = 0;
        double end = 0;
        bool inside = true;
        bool negative = false;
        QByteArray name;
        for (const TFloorRow &other : rows) {
            // Every settlement due within Deferral days of that invoice counts as paid. Unkeyed
            // ones are shared out below, and keyed ones reduce only their own key.
            if (other.Kind == "Z" && other.Due <= lastInvoice + Deferral) {
                paid += Filler(other.Gross);
                if (other.Key == 0)
                    unkeyed += Filler(other.Gross);
                else if (other.Key == row.Key)
                    sum -= Filler(other.Gross);
            } else if (other.Kind == "V" && other.Key == row.Key) {
                negative = negative || other.Gross < 0;
                const double day = other.Performed + Deferral;
                // A single invoice of the key whose day plus the deferral falls outside the year
                // drops the key's whole item.
                if (day < from || day > to) {
                    inside = false;
                } else {
                    sum += Filler(other.Gross);
                    end = day;
                    name = row.Known ? row.Name : other.Typed;
                }
            }
        }
        const auto key =
            std::find_if(keys.begin(), keys.end(), [&](const TFloorKey &k) { return std::get<1>(k) == row.Key; });
        // The key's position among the ordered keys picks its share from UnkeyedShares, whose
        // result is indexed in the same order.
        const qint64 share = UnkeyedShares(keys, total, unkeyed)[std::size_t(key - keys.begin())];
        // When the settlements in time equal the document's whole invoiced total, the key owes
        // nothing. For example, an invoice of 100.00 and an unkeyed settlement of 100.00 give paid
        // = total = 10000, so sum is 0 and no item is written. Otherwise the key's share of the
        // unkeyed settlements is taken off.
        sum = paid == total && total != 0 ? 0 : sum - share;
        // A negative remainder is listed only when one of the key's invoices is itself negative.
        if (inside && (sum > 0 || (sum < 0 && negative)))
            item(row, double(sum) / 100, DayOf(year, MonthDay(end)), name, ">30");
    }
}

// Partners maps a partner code to the name from its first qualifying document and its running
// balance; as a std::map, it is written to fp.data in code order. Items numbers the unsettled rows
// across the whole run, which keeps fi.pk (PID, BSZ, Kulcs) unique.
struct TFloorUnsettled
{
    std::map<int, std::pair<QByteArray, double>> Partners;
    int Items = 0;
};

// The unsettled items of one supplier document, inserted as the program lists them.
void UnsettledItems(const std::vector<TFloorRow> &rows, int year, sqlite3_stmt *insert, TFloorUnsettled &unsettled)
{
    const TFloorRow &first = rows.front();
    // Documents of partners without a name, and documents without any "S" row, are skipped.
    if (!first.Known || std::none_of(rows.begin(), rows.end(), [](const TFloorRow &row) { return row.Kind == "S"; }))
        return;
    const double from = DayOf(year, "0101");
    const double closing = DayOf(year, "1231");
    double balance = 0;
    double invoices = 0;
    for (const TFloorRow &row : rows) {
        if (row.Kind == "S" && row.Performed >= from && row.Performed <= closing) {
            balance += row.Gross;
            invoices += row.Gross;
        } else if (row.Kind == "Z" && row.Due <= closing) {
            balance -= row.Gross;
        }
    }
    // Nothing is listed when the in-year invoices less the settlements due by the closing day
    // round to 0.00, or when the invoices add up to zero or less.
    if (std::round(balance * 100) == 0 || invoices <= 0)
        return;
    const double today = DateTimeUtil::Today();
    double running = 0;
    // Once a document qualifies, every "S" and "Z" row is listed, whatever its date, with running
    // as the document's balance after it. The partner's balance takes the same signed amounts.
    for (const TFloorRow &row : rows) {
        const bool settlement = row.Kind == "Z";
        if (!settlement && row.Kind != "S")
            continue;
        running += settlement ? -row.Gross : row.Gross;
        // try_emplace keeps the name of the partner's first qualifying document.
        auto &partner = unsettled.Partners.try_emplace(row.Partner, first.Name, 0.0).first->second;
        partner.second += settlement ? -row.Gross : row.Gross;
        const double vat = SplitVat(row.Gross, row.Percent);
        sqlite3_bind_int(insert, 1, row.Partner);
        // SQLITE_STATIC does not copy the bytes, so row and first must stay unchanged until
        // sqlite3_step. Every parameter is bound again for each row, so no old pointer outlives
        // its row.
        sqlite3_bind_text(insert, 2, row.Document.constData(), int(row.Document.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, ++unsettled.Items);
        sqlite3_bind_text(insert, 4, first.Name.constData(), int(first.Name.size()), SQLITE_STATIC);
        // An invoice fills Eskelt with its due day and TDat with its performance day. A settlement
        // leaves Eskelt NULL and puts its Due in TDat.
        if (settlement)
            sqlite3_bind_null(insert, 5);
        else
            sqlite3_bind_double(insert, 5, row.Due);
        sqlite3_bind_double(insert, 6, settlement ? row.Due : row.Performed);
        sqlite3_bind_double(insert, 7, row.Gross);
        sqlite3_bind_double(insert, 8, row.Gross - vat);
        sqlite3_bind_double(insert, 9, row.Percent);
        sqlite3_bind_double(insert, 10, vat);
        // Days overdue are counted from the day of the run, so this column changes with the day
        // the benchmark runs; a row not yet due gets NULL.
        if (today - row.Due > 0)
            sqlite3_bind_int(insert, 11, int(today - row.Due));
        else
            sqlite3_bind_null(insert, 11);
        sqlite3_bind_double(insert, 12, running);
        sqlite3_bind_text(insert, 13, row.Note.constData(), int(row.Note.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
}

// Each file is g_workDir + alias + "floor.db" (the alias "r" gives "rfloor.db"). It is removed
// first so the CREATE TABLE statements find no table left from an earlier iteration.
QString AttachResult(sqlite3 *db, const char *name)
{
    const QString path = g_workDir + QLatin1String(name) + QStringLiteral("floor.db");
    QFile::remove(path);
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, QLatin1String(name)));
    return path;
}

void RunFloor(benchmark::State &state, int rendezes, int partnerFajta)
{
    // Each iteration opens the sources and checks the plans, makes the result files, and reads the
    // VAT names and analytics items. It then groups the open items per document into items and
    // unsettled rows, and inserts items, groups and partners, all timed.
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const bool perColumn = rendezes == AfaAnalOrder::PerColumn;
    const bool unsettledPart = partnerFajta == AfaAnalPartners::Suppliers;
    int listed = 0;
    for (auto _ : state) {
        sqlite3 *db = OpenSources(year);
        const QStringList paths = {AttachResult(db, "r"), AttachResult(db, "d"), AttachResult(db, "fp"),
                                   AttachResult(db, "fi")};
        // The result files are r for groups, d for items, fp for the unsettled items' partners and
        // fi for those items. Each is built with its indexes, so the inserts pay for index upkeep.
        Exec(db, QStringLiteral("CREATE TABLE r.data (ASzaz REAL, AFAKEY INTEGER, Kulcs INTEGER, AOszl TEXT, "
                                "K_Alap REAL, K_AFA REAL, K_Brutto REAL, F_Alap REAL, F_AFA REAL, F_Brutto REAL, Nev TEXT)"));
        // The schema prefix goes on the index name, and the table after ON is looked up in that
        // same attached database.
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX r.pk ON data (ASzaz, AFAKEY, Kulcs)"));
        Exec(db, QStringLiteral("CREATE INDEX r.ix_OszInd ON data (AOszl COLLATE NOCASE)"));
        Exec(db, QStringLiteral("CREATE TABLE d.data (ASzaz REAL, AFAKEY INTEGER, TDat REAL, Kulcs INTEGER, AOszl TEXT, "
                                "BSZ TEXT, Megn TEXT, Alap REAL, AFAert REAL, Brutto REAL, Jel TEXT, Megj TEXT)"));
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX d.pk ON data (ASzaz, AFAKEY, TDat, Kulcs)"));
        Exec(db, QStringLiteral("CREATE INDEX d.ix_OszInd ON data (AOszl COLLATE NOCASE, TDat)"));
        Exec(db, QStringLiteral("CREATE TABLE fp.data (PID INTEGER PRIMARY KEY, PNev TEXT, Egy REAL)"));
        Exec(db, QStringLiteral("CREATE TABLE fi.data (PID INTEGER, BSZ TEXT, Kulcs INTEGER, Megn TEXT, Eskelt REAL, "
                                "TDat REAL, Ert REAL, AfaAlap REAL, AfaSzaz REAL, AfaErtek REAL, Keses INTEGER, "
                                "Egy REAL, Megj TEXT)"));
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX fi.pk ON data (PID, BSZ, Kulcs)"));

        // VAT names keyed by (percent, key), read once per iteration. The lookup in writeGroup
        // matches the percent by exact double equality.
        std::map<std::pair<double, int>, QByteArray> rates;
        sqlite3_stmt *rateRows = Prepare(db, QStringLiteral("SELECT Afaszazalek, AFAKEY, NEV FROM k.data"));
        while (sqlite3_step(rateRows) == SQLITE_ROW)
            rates[{sqlite3_column_double(rateRows, 0), sqlite3_column_int(rateRows, 1)}] =
                reinterpret_cast<const char *>(sqlite3_column_text(rateRows, 2));
        sqlite3_finalize(rateRows);

        std::vector<TFloorItem> items;
        sqlite3_stmt *ana = Prepare(db, QString::fromLatin1(AnaQuery));
        while (sqlite3_step(ana) == SQLITE_ROW) {
            // Analytics columns in AnaQuery order: 0 day as MMDD, 1 column, 2 base, 3 percent, 4
            // key, 5 VAT, 6 gross, 7 document, 8 name used when the partner is not known, 9 note,
            // 10 partner code, 11 partner name. Only "46" columns are kept.
            const QByteArray column = reinterpret_cast<const char *>(sqlite3_column_text(ana, 1));
            if (!column.startsWith("46"))
                continue;
            // The partner's name is used only when the voucher has a nonzero partner code and the
            // partner join found a row.
            const bool known = sqlite3_column_int(ana, 10) != 0 && sqlite3_column_type(ana, 11) != SQLITE_NULL;
            items.push_back({sqlite3_column_double(ana, 3), sqlite3_column_int(ana, 4),
                             DayOf(year.Year, reinterpret_cast<const char *>(sqlite3_column_text(ana, 0))), column,
                             reinterpret_cast<const char *>(sqlite3_column_text(ana, 7)),
                             reinterpret_cast<const char *>(sqlite3_column_text(ana, known ? 11 : 8)), QByteArray(),
                             reinterpret_cast<const char *>(sqlite3_column_text(ana, 9)), sqlite3_column_double(ana, 2),
                             sqlite3_column_double(ana, 5), sqlite3_column_double(ana, 6)});
        }
        sqlite3_finalize(ana);

        // One transaction covers every insert from here on, so SQLite does not commit, and sync,
        // after each row.
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *unsettledInsert =
            Prepare(db, QStringLiteral("INSERT INTO fi.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TFloorUnsettled unsettled;
        std::vector<TFloorRow> document;
        // Called on each change of partner or document and once after the last row, so each
        // document is processed whole. For customers only the register's items are formed.
        const auto closeDocument = [&] {
            if (document.empty())
                return;
            DocumentItems(document, partnerFajta, year.Year, items);
            if (unsettledPart)
                UnsettledItems(document, year.Year, unsettledInsert, unsettled);
            document.clear();
        };
        sqlite3_stmt *folyo = Prepare(db, QString::fromLatin1(FolyoQuery));
        while (sqlite3_step(folyo) == SQLITE_ROW) {
            TFloorRow row{sqlite3_column_int(folyo, 0),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 1)),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 2)),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 3)),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 10)),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 8)),
                          reinterpret_cast<const char *>(sqlite3_column_text(folyo, 11)),
                          sqlite3_column_double(folyo, 4),
                          sqlite3_column_double(folyo, 5),
                          sqlite3_column_double(folyo, 6),
                          sqlite3_column_double(folyo, 9),
                          sqlite3_column_int(folyo, 7),
                          sqlite3_column_type(folyo, 11) != SQLITE_NULL};
            if (!document.empty() && (row.Partner != document.front().Partner || row.Document != document.front().Document))
                closeDocument();
            document.push_back(std::move(row));
        }
        closeDocument();
        sqlite3_finalize(folyo);
        sqlite3_finalize(unsettledInsert);

        // Items go in the order they were formed: the analytics first, then the open items in
        // document order. Kulcs numbers them from 1, so d.pk stays unique even for equal percent,
        // key and day.
        sqlite3_stmt *detailInsert =
            Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < items.size(); ++i) {
            const TFloorItem &item = items[i];
            sqlite3_bind_double(detailInsert, 1, item.Percent);
            sqlite3_bind_int(detailInsert, 2, item.Key);
            sqlite3_bind_double(detailInsert, 3, item.Day);
            sqlite3_bind_int(detailInsert, 4, int(i + 1));
            const QByteArray *texts[] = {&item.Column, &item.Document, &item.Name};
            for (int t = 0; t < 3; ++t)
                sqlite3_bind_text(detailInsert, 5 + t, texts[t]->constData(), int(texts[t]->size()), SQLITE_STATIC);
            sqlite3_bind_double(detailInsert, 8, item.Base);
            sqlite3_bind_double(detailInsert, 9, item.Vat);
            sqlite3_bind_double(detailInsert, 10, item.Gross);
            sqlite3_bind_text(detailInsert, 11, item.Sign.constData(), int(item.Sign.size()), SQLITE_STATIC);
            sqlite3_bind_text(detailInsert, 12, item.Note.constData(), int(item.Note.size()), SQLITE_STATIC);
            sqlite3_step(detailInsert);
            sqlite3_reset(detailInsert);
        }
        sqlite3_finalize(detailInsert);

        // The groups are summed over an index order, and stable_sort keeps items with equal sort
        // keys in their formed order. Per column they group by column; otherwise they group by
        // percent and key.
        std::vector<size_t> order(items.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const TFloorItem &x = items[a];
            const TFloorItem &y = items[b];
            return perColumn ? std::tie(x.Column, x.Day) < std::tie(y.Column, y.Day)
                             : std::tie(x.Percent, x.Key, x.Day) < std::tie(y.Percent, y.Key, y.Day);
        });
        sqlite3_stmt *groupInsert = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int groups = 0;
        double sums[6] = {0, 0, 0, 0, 0, 0};
        // leader is the current group's first item. Its percent, key and column label the group
        // row, even per column, where the group's items may differ in percent and key.
        const TFloorItem *leader = nullptr;
        const auto writeGroup = [&] {
            if (!leader)
                return;
            sqlite3_bind_double(groupInsert, 1, leader->Percent);
            sqlite3_bind_int(groupInsert, 2, leader->Key);
            // Groups are numbered from 1 as Kulcs, which keeps r.pk unique.
            sqlite3_bind_int(groupInsert, 3, ++groups);
            sqlite3_bind_text(groupInsert, 4, leader->Column.constData(), int(leader->Column.size()), SQLITE_STATIC);
            for (int s = 0; s < 6; ++s)
                sqlite3_bind_double(groupInsert, 5 + s, sums[s]);
            // A (percent, key) missing from k.data gets an empty name through operator[].
            const QByteArray &name = rates[{leader->Percent, leader->Key}];
            sqlite3_bind_text(groupInsert, 11, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_step(groupInsert);
            sqlite3_reset(groupInsert);
            // The sums restart for the next group. writeGroup is called once more after the loop
            // so the last group is written too.
            std::fill(std::begin(sums), std::end(sums), 0.0);
        };
        for (size_t index : order) {
            const TFloorItem &item = items[index];
            const bool same = leader && (perColumn ? leader->Column == item.Column
                                                   : leader->Percent == item.Percent && leader->Key == item.Key);
            if (!same) {
                writeGroup();
                leader = &item;
            }
            // Booked items (empty Sign) add to sums 0–2, which go to K_Alap, K_AFA and K_Brutto.
            // Open-item items add to sums 3–5, which go to F_Alap, F_AFA and F_Brutto.
            const int side = item.Sign.isEmpty() ? 0 : 3;
            sums[side] += item.Base;
            sums[side + 1] += item.Vat;
            sums[side + 2] += item.Gross;
        }
        writeGroup();
        sqlite3_finalize(groupInsert);
        sqlite3_stmt *partnerInsert = Prepare(db, QStringLiteral("INSERT INTO fp.data VALUES (?, ?, ?)"));
        // Partners in code order, each with the summed balance of its listed rows.
        for (const auto &[code, partner] : unsettled.Partners) {
            sqlite3_bind_int(partnerInsert, 1, code);
            sqlite3_bind_text(partnerInsert, 2, partner.first.constData(), int(partner.first.size()), SQLITE_STATIC);
            sqlite3_bind_double(partnerInsert, 3, partner.second);
            sqlite3_step(partnerInsert);
            sqlite3_reset(partnerInsert);
        }
        sqlite3_finalize(partnerInsert);
        Exec(db, QStringLiteral("COMMIT"));
        // Items plus unsettled items, from the last iteration.
        listed = int(items.size()) + unsettled.Items;
        // Closed before the removal, since the attached files stay open until then.
        sqlite3_close(db);
        for (const QString &path : paths)
            QFile::remove(path);
    }
    state.counters["rows"] = listed;
    ReportPeakMemory(state);
}

void BM_SuppliersPerKeyFloor(benchmark::State &state)
{
    RunFloor(state, AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers);
}
BENCHMARK(BM_SuppliersPerKeyFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SuppliersPerColumnFloor(benchmark::State &state)
{
    RunFloor(state, AfaAnalOrder::PerColumn, AfaAnalPartners::Suppliers);
}
BENCHMARK(BM_SuppliersPerColumnFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CustomersPerKeyFloor(benchmark::State &state)
{
    RunFloor(state, AfaAnalOrder::PerKey, AfaAnalPartners::Customers);
}
BENCHMARK(BM_CustomersPerKeyFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// ---- routes ----

// The suppliers' register per key of the whole year with its unsettled items, computed once
// for the route benchmarks and kept for the run.
struct TComputedRegister
{
    // Members are initialised in declaration order, and db, listak and params read year, so year
    // must stay declared first. The computation runs once, at the first call of ComputedRegister
    // and outside every timing. Any nonzero answer from either compute throws.
    TComputedRegister()
        : year(GeneratedYear(g_cacheRoot)), db(year.Dir), listak(year.Dir),
          params(RegisterParams(year.Year, AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers))
    {
        for (TTable *table : {&result, &detail, &partners, &items})
            table->SetExclusive(true);
        if (!db.OpenPartnerTable(partnerTable))
            throw std::runtime_error("the partner table cannot be opened");
        TVevoSzallitoParam folyo;
        folyo.PartnerFajta = 2;
        folyo.DatumTol = DateTimeUtil::EncodeDate(year.Year, 1, 1);
        folyo.DatumIg = DateTimeUtil::EncodeDate(year.Year, 12, 31);
        folyo.AfaZarasDatum = folyo.DatumIg;
        folyo.PartnerTable = &partnerTable;
        CreateAfaAnalTemp(listak, result, detail);
        CreateAfaFolyTemp(listak, partners, items);
        if (ComputeAfaAnal(db, result, detail, params) != 0 || ComputeAfaFoly(db, partners, items, folyo) != 0)
            throw std::runtime_error("the register cannot be computed");
    }
    // Runs when the function-local static is destroyed at program exit, after the benchmarks.
    ~TComputedRegister()
    {
        DropAfaAnalTemp(result, detail);
        DropAfaFolyTemp(partners, items);
        db.ClosePartnerTable(partnerTable);
    }

    TAfaAnalTables Tables() { return {result, detail, &partners, &items, true}; }

    TGeneratedYear year;
    TZKDB db;
    TListak listak;
    TAFAAnalParam params;
    TTable partnerTable, result, detail, partners, items;
};

TComputedRegister &ComputedRegister()
{
    // Built on first use and shared by the text and PDF benchmarks and their floors.
    static TComputedRegister computed;
    return computed;
}

void BM_Text(benchmark::State &state)
{
    TComputedRegister &computed = ComputedRegister();
    const QString fileName = g_workDir + QStringLiteral("afaanal.txt");
    TNListak lists;
    const TRouteDialogs dialogs = FileDialogs(fileName);
    // Peak memory counts from here, so the register's earlier computation is left out.
    ResetPeakMemory();
    for (auto _ : state) {
        WriteTextListing(lists, dialogs, computed.result.RecordCount() + computed.partners.RecordCount(),
                         [&](QIODevice &file) {
                             WriteAfaAnalText(lists, file, computed.Tables(), computed.params, QString());
                         });
    }
    // The size of the file the last iteration wrote.
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_Text)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The computed register's groups and items and the unsettled items' partners and items, read
// with bare SQLite in the tables' own index order (each plan checked: no temporary B-tree, the
// primary key's index), the same rows the route reads.
class TFloorRegisterTables : public TFloorIndexReads
{
public:
    // Statement i answers the i-th query, which Groups, Items, Partners and FolyoItems name. The
    // Items columns are Jel, TDat, BSZ, Megn, Alap, ASzaz, AFAert, Brutto and AFAKEY, so readers
    // find an item's percent at 5 and its key at 8. The FolyoItems columns are PID, BSZ, Eskelt,
    // TDat, Megn, Ert, AfaSzaz, AfaErtek, Egy and Keses.
    explicit TFloorRegisterTables(TComputedRegister &computed)
        : TFloorIndexReads(
              {{QStringLiteral("r"), computed.result.FilePath()},
               {QStringLiteral("d"), computed.detail.FilePath()},
               {QStringLiteral("fp"), computed.partners.FilePath()},
               {QStringLiteral("fi"), computed.items.FilePath()}},
              {QStringLiteral("SELECT ASzaz, AFAKEY, Nev, K_Alap, K_AFA, K_Brutto, F_Alap, F_AFA, F_Brutto FROM r.data "
                              "ORDER BY ASzaz, AFAKEY, Kulcs"),
               QStringLiteral("SELECT Jel, TDat, BSZ, Megn, Alap, ASzaz, AFAert, Brutto, AFAKEY FROM d.data "
                              "ORDER BY ASzaz, AFAKEY, TDat, Kulcs"),
               QStringLiteral("SELECT PID, PNev, Egy FROM fp.data ORDER BY PID"),
               QStringLiteral("SELECT PID, BSZ, Eskelt, TDat, Megn, Ert, AfaSzaz, AfaErtek, Egy, Keses FROM fi.data "
                              "ORDER BY PID, BSZ, Kulcs")})
    {
    }

    sqlite3_stmt *Groups() const { return Statement(0); }
    sqlite3_stmt *Items() const { return Statement(1); }
    sqlite3_stmt *Partners() const { return Statement(2); }
    sqlite3_stmt *FolyoItems() const { return Statement(3); }
};

// "2024.01.31" of a day number; empty when the field is empty.
TFloorCell FloorDate(sqlite3_stmt *statement, int column)
{
    TFloorCell cell;
    // A NULL field, such as a settlement's Eskelt, stays an empty cell.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return cell;
    const QDate date = DateTimeUtil::ToDate(sqlite3_column_double(statement, column));
    char text[16];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", date.year(), date.month(), date.day());
    return cell.Add(reinterpret_cast<const unsigned char *>(text));
}

// A cell centred as the text writer centres it: the odd blank goes before when that leaves an
// even count in front.
void AppendCentredCell(QByteArray &line, const TFloorCell &cell, int width)
{
    // Worked case: width 11 and 8 characters give sum 19 and lower 9, which is odd, so front is
    // 10: two blanks, the text, one blank. Width 6 and an empty cell give front 3, so three blanks
    // on each side. front is where the text ends, and the branch for a negative sum floors the
    // halving.
    const int sum = width + cell.Characters;
    const int lower = sum >= 0 ? sum / 2 : (sum - 1) / 2;
    const int front = sum % 2 == 0 || lower % 2 == 0 ? lower : lower + 1;
    line.append(qMax(front - cell.Characters, 0), ' ');
    line.append(cell.Bytes);
    line.append(qMax(width - qMax(front, cell.Characters), 0), ' ');
}

// The least work for the same file: the same rows read with bare SQLite as the route reads
// them, their cells formatted by printf and padded in code page 1250, the page headers and
// rules made once by the program's own writer, the lines written with a buffered file write.
void BM_TextFloor(benchmark::State &state)
{
    // Layout numbers are passed to the program's writer as they are. A page holds 60 lines, the
    // header block counts as 18, and 4 lines are kept free at the bottom. The widths are the
    // register's eight and the unsettled items' ten text columns, in characters.
    constexpr int Layout = 17;
    constexpr int FolyoLayout = 15;
    constexpr int LinesPerPage = 60;
    constexpr int BlockLines = 18;
    constexpr int Reserved = 4;
    constexpr int Widths[] = {5, 11, 15, 31, 17, 6, 17, 18};
    constexpr int FolyoWidths[] = {15, 11, 11, 32, 17, 6, 17, 17, 6, 12};
    TComputedRegister &computed = ComputedRegister();
    TNListak lists;
    lists.LinesPerPage = LinesPerPage;
    // Renders page one's header, rules and column captions once with the program's writer;
    // current->Write is later given the page number to print.
    const auto head = [&](int layout, const TListingHead &listing, const QStringList &captions) {
        const QByteArray pageOne = TextBytes([&](QIODevice &file) {
            lists.WriteTextPageHeader(file, ListingProgramName(), layout, 1, listing.TaxNumber, listing.Date,
                                      listing.Title, listing.MainTitle, listing.Databases);
            lists.WriteTextRuleLine(file, layout);
            lists.WriteTextColumnHeaders(file, captions, layout);
            lists.WriteTextRuleLine(file, layout);
        });
        return TFloorPageHeader(pageOne);
    };
    const TFloorPageHeader registerHead =
        head(Layout, AfaAnalFileHead(computed.params, QString()),
             {"    ", "Telj.dat.", "Bizonylatszám", "Megnevezés", "ÁFA alap", "ÁFA %", "ÁFA", "Bruttó érték"});
    const TFloorPageHeader folyoHead =
        head(FolyoLayout, AfaFolyFileHead(computed.params, QString()),
             {"Bizonylatszám", "Es.kelt", "Telj.dat.", "Megnevezés", "Érték", "ÁFA %", "ÁFA", "Egyenleg", "K.nap",
              QString()});
    // Fixed byte runs rendered once by the program's writer, so the timed loop only copies them.
    const QByteArray printerOn = TextBytes([&](QIODevice &file) { lists.WritePrinterControl(file, true); });
    const QByteArray pageBreak = TextBytes([&](QIODevice &file) { lists.WriteTextPageBreak(file, Layout); });
    const QByteArray folyoBreak = TextBytes([&](QIODevice &file) { lists.WriteTextPageBreak(file, FolyoLayout); });
    const QByteArray doubleRule = TextBytes([&](QIODevice &file) { lists.WriteTextDoubleRuleLine(file, Layout); });
    const QByteArray folyoRule =
        TextBytes([&](QIODevice &file) { lists.WriteTextDoubleRuleLine(file, FolyoLayout); });
    const QByteArray closing = TextBytes([&](QIODevice &file) {
        lists.WriteTextEnd(file, FolyoLayout);
        lists.WritePrinterControl(file, false);
    });

    TFloorRegisterTables tables(computed);
    // One file name is reused by every iteration; the last iteration's file is measured and
    // compared.
    const QByteArray path = QFile::encodeName(g_workDir + QStringLiteral("floor.txt"));
    QByteArray line;
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        // Binary mode writes "\r\n" as it is; text mode on Windows would turn it into "\r\r\n".
        FILE *file = std::fopen(path.constData(), "wb");
        const auto write = [&](const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file); };
        int page = 1;
        int lines = 0;
        const TFloorPageHeader *current = &registerHead;
        const QByteArray *currentBreak = &pageBreak;
        const auto header = [&] {
            current->Write(file, page, line);
            lines = BlockLines;
            ++pages;
        };
        // Counts one line, first breaking the page when lines + Reserved would pass LinesPerPage.
        // After a header, lines is 18, so 39 body lines fit: the 40th call sees 57 + 4 > 60 and
        // starts a new page.
        const auto room = [&] {
            if (LinesPerPage < lines + Reserved) {
                ++page;
                write(*currentBreak);
                header();
            }
            ++lines;
        };
        // A totals line: blanks over the first three columns, then the caption, the base, a blank
        // percent column, the VAT and the gross.
        const auto amountLine = [&](const TFloorCell &caption, double base, double vat, double gross) {
            room();
            line.fill(' ', Widths[0] + Widths[1] + Widths[2]);
            AppendFloorCell(line, caption, Widths[3], false);
            AppendFloorCell(line, FloorAmount(base), Widths[4], true);
            line.append(Widths[5], ' ');
            AppendFloorCell(line, FloorAmount(vat), Widths[6], true);
            AppendFloorCell(line, FloorAmount(gross), Widths[7], true);
            line.append("\r\n");
            write(line);
        };
        const auto text = [](const char *utf8) { return TFloorCell().Add(reinterpret_cast<const unsigned char *>(utf8)); };
        // Reset here because header() below counts the first page.
        pages = 0;
        write(printerOn);
        header();
        double books[3] = {0, 0, 0};
        double account[3] = {0, 0, 0};
        sqlite3_stmt *groups = tables.Groups();
        sqlite3_stmt *items = tables.Items();
        // items is stepped one row ahead, and the inner loop takes rows while their percent and
        // key match the group. This works because both queries order by ASzaz and AFAKEY first.
        int step = sqlite3_step(items);
        while (sqlite3_step(groups) == SQLITE_ROW) {
            const double percent = sqlite3_column_double(groups, 0);
            const int key = sqlite3_column_int(groups, 1);
            for (; step == SQLITE_ROW && sqlite3_column_double(items, 5) == percent
                   && sqlite3_column_int(items, 8) == key;
                 step = sqlite3_step(items)) {
                room();
                line.resize(0);
                for (int column = 0; column < 4; ++column) {
                    const TFloorCell cell =
                        column == 1 ? FloorDate(items, 1) : TFloorCell().Add(sqlite3_column_text(items, column));
                    AppendFloorCell(line, cell, Widths[column], false);
                }
                for (int column = 4; column < 8; ++column)
                    AppendFloorCell(line, FloorAmount(sqlite3_column_double(items, column)), Widths[column], true);
                line.append("\r\n");
                write(line);
            }
            double k[3], f[3];
            for (int i = 0; i < 3; ++i) {
                // The K_ sums at 3–5 are the booked part and the F_ sums at 6–8 the open items'
                // part; both add to the run's grand totals.
                k[i] = sqlite3_column_double(groups, 3 + i);
                f[i] = sqlite3_column_double(groups, 6 + i);
                books[i] += k[i];
                account[i] += f[i];
            }
            // room() counts the double rule as a line, like every other line written.
            room();
            write(doubleRule);
            amountLine(text("Könyvelésből: ").Add(sqlite3_column_text(groups, 2)), k[0], k[1], k[2]);
            amountLine(text("Folyószámlából:"), f[0], f[1], f[2]);
            amountLine(text("ÁFA alap összesen:"), k[0] + f[0], k[1] + f[1], k[2] + f[2]);
            room();
            write(doubleRule);
        }
        // Grand totals over all groups, under the last group's rule.
        amountLine(text("Könyvelésből össz.:"), books[0], books[1], books[2]);
        amountLine(text("Folyószámlából össz:"), account[0], account[1], account[2]);
        amountLine(text("Összesen:"), books[0] + account[0], books[1] + account[1], books[2] + account[2]);

        // The unsettled items under the register when their head and a line fit there.
        int carried = lines;
        // The unsettled part follows on the same page when lines + 18 + 4 ≤ 60; for example, 30
        // lines give 52 and it stays. Its header then does not start a page, so pages is taken
        // back by one. The break written here is the register's.
        if (LinesPerPage < carried + BlockLines + Reserved) {
            write(pageBreak);
            carried = 0;
        } else {
            --pages;
        }
        // The unsettled part numbers its pages from 1 again and breaks with its own layout from
        // here on. lines continues from what the page already holds.
        page = 1;
        current = &folyoHead;
        currentBreak = &folyoBreak;
        header();
        lines += carried;
        // A partner's balance line: the name under Megnevezés, the balance under Egyenleg, and the
        // other columns blank.
        const auto partnerLine = [&](const TFloorCell &name, double balance) {
            room();
            line.fill(' ', FolyoWidths[0] + FolyoWidths[1] + FolyoWidths[2]);
            AppendFloorCell(line, name, FolyoWidths[3], false);
            line.append(FolyoWidths[4] + FolyoWidths[5] + FolyoWidths[6], ' ');
            AppendFloorCell(line, FloorAmount(balance), FolyoWidths[7], true);
            AppendCentredCell(line, TFloorCell(), FolyoWidths[8]);
            line.append(FolyoWidths[9], ' ');
            line.append("\r\n");
            write(line);
        };
        double total = 0;
        sqlite3_stmt *partners = tables.Partners();
        sqlite3_stmt *folyoItems = tables.FolyoItems();
        step = sqlite3_step(folyoItems);
        while (sqlite3_step(partners) == SQLITE_ROW) {
            const int partner = sqlite3_column_int(partners, 0);
            // The same one-ahead walk as in the register, matching unsettled items to partners by
            // PID.
            for (; step == SQLITE_ROW && sqlite3_column_int(folyoItems, 0) == partner; step = sqlite3_step(folyoItems)) {
                room();
                line.resize(0);
                AppendFloorCell(line, TFloorCell().Add(sqlite3_column_text(folyoItems, 1)), FolyoWidths[0], false);
                AppendCentredCell(line, FloorDate(folyoItems, 2), FolyoWidths[1]);
                AppendCentredCell(line, FloorDate(folyoItems, 3), FolyoWidths[2]);
                AppendFloorCell(line, TFloorCell().Add(sqlite3_column_text(folyoItems, 4)), FolyoWidths[3], false);
                // Columns 5–8 (Ert, AfaSzaz, AfaErtek, Egy) use widths 4–7. Width 8 holds the
                // centred days late, and width 9 stays blank.
                for (int column = 5; column < 9; ++column)
                    AppendFloorCell(line, FloorAmount(sqlite3_column_double(folyoItems, column)),
                                    FolyoWidths[column - 1], true);
                TFloorCell late;
                if (sqlite3_column_type(folyoItems, 9) != SQLITE_NULL) {
                    char days[16];
                    std::snprintf(days, sizeof days, "%d", sqlite3_column_int(folyoItems, 9));
                    late.Add(reinterpret_cast<const unsigned char *>(days));
                }
                AppendCentredCell(line, late, FolyoWidths[8]);
                line.append(FolyoWidths[9], ' ');
                line.append("\r\n");
                write(line);
            }
            // Read from the partners table rather than added up from the printed rows.
            const double balance = sqlite3_column_double(partners, 2);
            total += balance;
            room();
            write(folyoRule);
            partnerLine(TFloorCell().Add(sqlite3_column_text(partners, 1)), balance);
            room();
            write(folyoRule);
        }
        partnerLine(text("Összesen"), total);
        room();
        write(folyoRule);
        write(closing);
        tables.Reset();
        std::fclose(file);
    }
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(path)).size());
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
    // A floor that writes another file measures nothing.
    const QByteArray routeBytes = TextBytes([&](QIODevice &file) {
        WriteAfaAnalText(lists, file, computed.Tables(), computed.params, QString());
    });
    QFile written(QString::fromLocal8Bit(path));
    // Compared after the timing, against the last iteration's file, with the route writing its
    // text to memory.
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != routeBytes)
        state.SkipWithError("the floor's file differs from the route's");
}
BENCHMARK(BM_TextFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Pdf(benchmark::State &state)
{
    TComputedRegister &computed = ComputedRegister();
    const QString fileName = g_workDir + QStringLiteral("afaanal.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName);
    const TAfaAnalPdfTexts texts{Columns, QStringLiteral("2024.01.01"), QStringLiteral("2024.12.31")};
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        WritePdfListing(dialogs, QStringLiteral("afaanal.pdf"), 0, [&](TPDFReport &report) {
            WriteAfaAnalPdf(report, computed.Tables(), computed.params, texts);
            pages = report.PageCount;
        });
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same cell texts at the same places: portrait A4, 10 mm side and 15 mm top and bottom
// margins, the register's eight and the unsettled items' ten columns, a line each, a rule
// under each group's and partner's lines; the texts read from the same tables by bare SQLite
// inside the timing, the amounts formatted by printf.
void BM_PdfFloor(benchmark::State &state)
{
    TComputedRegister &computed = ComputedRegister();
    TFloorRegisterTables tables(computed);
    // A report used only to learn, after SetOrientation(0) and SetFontFamily(0), the font name the
    // floor then adds to its own document.
    TPDFReport probe;
    probe.SetOrientation(0);
    probe.SetFontFamily(0);
    const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    // The cells are the same texts the text floor formats: amounts and dates by printf, names as
    // UTF-8.
    const auto amount = [](double value) { return QString::fromLatin1(FloorAmount(value).Bytes); };
    const auto text = [](sqlite3_stmt *statement, int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    };
    const auto date = [](sqlite3_stmt *statement, int column) {
        return QString::fromLatin1(FloorDate(statement, column).Bytes);
    };
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TPdfDocument pdf;
        // Units are millimetres on A4 portrait. Text starts at y = 282, 15 mm from the top, and
        // moves down by one line height per line.
        pdf.SetPageSize(210, 297);
        pdf.AddTrueTypeFont(fontName, false);
        pdf.SetTextSize(8);
        const double lineHeight = pdf.GetLineHeight();
        double y = 0;
        std::vector<double> lefts;
        QList<double> widths;
        int firstRight = 0;
        int lastRight = 0;
        // Starts a part on a new page and lays its columns out by percent from x = 10 across 190
        // mm. The widths {5, 10, 15, 30, …} put the left edges at 10, 19.5, 38.5, 67 and 124. Each
        // part's widths add up to 100, so its last column ends at x = 200.
        const auto part = [&](const QList<double> &partWidths, int partFirstRight, int partLastRight) {
            widths = partWidths;
            firstRight = partFirstRight;
            lastRight = partLastRight;
            lefts.clear();
            double x = 10;
            for (double width : widths) {
                lefts.push_back(x);
                x += 190 * width / 100;
            }
            pdf.NewPage();
            y = 297 - 15;
        };
        const auto newLine = [&] {
            // A line that would reach the 15 mm bottom margin goes to the top of a new page.
            if (y - lineHeight < 15) {
                pdf.NewPage();
                y = 297 - 15;
            }
        };
        const auto draw = [&](const QStringList &cells) {
            newLine();
            for (int column = 0; column < int(cells.size()); ++column) {
                if (cells[column].isEmpty())
                    continue;
                // Columns firstRight to lastRight, the amounts, get alignment 2 and the rest get
                // 0; empty cells draw nothing.
                pdf.SetTextAlign(column >= firstRight && column <= lastRight ? 2 : 0);
                pdf.DrawWrappedText(lefts[size_t(column)], y, 190 * widths[column] / 100, cells[column]);
            }
            y -= lineHeight;
        };
        const auto rule = [&] {
            newLine();
            pdf.DrawLine(10, y, 200, y);
            // A rule takes 1 mm.
            y -= 1;
        };
        const auto amountLine = [&](const QString &caption, double base, double vat, double gross) {
            draw({QString(), QString(), QString(), caption, amount(base), QString(), amount(vat), amount(gross)});
        };
        part({5, 10, 15, 30, 10, 10, 10, 10}, 4, 7);
        double books[3] = {0, 0, 0};
        double account[3] = {0, 0, 0};
        sqlite3_stmt *groups = tables.Groups();
        sqlite3_stmt *items = tables.Items();
        int step = sqlite3_step(items);
        while (sqlite3_step(groups) == SQLITE_ROW) {
            const double percent = sqlite3_column_double(groups, 0);
            const int key = sqlite3_column_int(groups, 1);
            for (; step == SQLITE_ROW && sqlite3_column_double(items, 5) == percent
                   && sqlite3_column_int(items, 8) == key;
                 step = sqlite3_step(items)) {
                // The percent column prints the group's percent, which equals the item's by the
                // loop's condition.
                draw({text(items, 0), date(items, 1), text(items, 2), text(items, 3),
                      amount(sqlite3_column_double(items, 4)), amount(percent),
                      amount(sqlite3_column_double(items, 6)), amount(sqlite3_column_double(items, 7))});
            }
            double k[3], f[3];
            for (int i = 0; i < 3; ++i) {
                k[i] = sqlite3_column_double(groups, 3 + i);
                f[i] = sqlite3_column_double(groups, 6 + i);
                books[i] += k[i];
                account[i] += f[i];
            }
            amountLine(QStringLiteral("Könyvelésből: ") + text(groups, 2), k[0], k[1], k[2]);
            amountLine(QStringLiteral("Folyószámlából:"), f[0], f[1], f[2]);
            amountLine(QStringLiteral("ÁFA alap összesen:"), k[0] + f[0], k[1] + f[1], k[2] + f[2]);
            rule();
        }
        amountLine(QStringLiteral("Könyvelésből össz.:"), books[0], books[1], books[2]);
        amountLine(QStringLiteral("Folyószámlából össz:"), account[0], account[1], account[2]);
        amountLine(QStringLiteral("Összesen:"), books[0] + account[0], books[1] + account[1], books[2] + account[2]);

        // The unsettled items always begin a new page here, unlike in the text, where they may
        // follow on the register's last page.
        part({10, 10, 10, 20, 10, 10, 10, 10, 5, 5}, 4, 8);
        const auto partnerLine = [&](const QString &name, double balance) {
            draw({QString(), QString(), QString(), name, QString(), QString(), QString(), amount(balance)});
            rule();
        };
        double total = 0;
        sqlite3_stmt *partners = tables.Partners();
        sqlite3_stmt *folyoItems = tables.FolyoItems();
        step = sqlite3_step(folyoItems);
        while (sqlite3_step(partners) == SQLITE_ROW) {
            const int partner = sqlite3_column_int(partners, 0);
            for (; step == SQLITE_ROW && sqlite3_column_int(folyoItems, 0) == partner; step = sqlite3_step(folyoItems)) {
                draw({text(folyoItems, 1), date(folyoItems, 2), date(folyoItems, 3), text(folyoItems, 4),
                      amount(sqlite3_column_double(folyoItems, 5)), amount(sqlite3_column_double(folyoItems, 6)),
                      amount(sqlite3_column_double(folyoItems, 7)), amount(sqlite3_column_double(folyoItems, 8)),
                      sqlite3_column_type(folyoItems, 9) == SQLITE_NULL ? QString()
                                                                          : QString::number(sqlite3_column_int(folyoItems, 9))});
            }
            const double balance = sqlite3_column_double(partners, 2);
            total += balance;
            partnerLine(text(partners, 1), balance);
        }
        partnerLine(QStringLiteral("Összesen"), total);
        tables.Reset();
        // Saving the file is part of each timed iteration.
        pdf.SaveToFile(fileName);
        pages = pdf.PageCount();
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_PdfFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Argument handling and the benchmark run are left to RunListingBenchmarks, which also
    // receives the two directories.
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
