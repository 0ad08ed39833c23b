// Speed of the settlement listings over the generated year's open items, each against its
// floor measured in the same run:
//   FolyoBizSzer   the open items by document, all four choices (customers or suppliers,
//                  settled or unsettled), each created, computed and dropped
//     floor: per choice one statement over the same nfolyo file that computes each listed
//     document's balance, due date, running balances and each late settlement's interest (a
//     join on the rate periods) and writes the same rows into a new file of the same layout
//   RendSzamla     the settled and unsettled invoices, "Mindkettő", customers, all partners,
//                  the whole year, created, computed and dropped
//     floor: the counting rows of the listed documents in one statement, then the same item,
//     partner and VAT summary rows into three new files of the same layouts
//   FolyoBizSzerPdf  the PDF route of the largest result (customers' unsettled documents)
//     floor: the same cell texts at the same places with the PDF layer alone
// Every benchmark reports the process's peak memory while it ran (peak_MB). The generated
// year (100,000 posted entries) is built at the first run and kept in the build tree.
#include "benchmemory.h"
#include "benchsqlite.h"
#include "yeargenerator.h"

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"
#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/folyobizszeroutput.h"
#include "reports/frame/listingroutes.h"
#include "reports/settlement/rendszamladata.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

void Exec(sqlite3 *db, const QString &sql)
{
    Check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
}

// A connection on the sources, the result files attached as r0, r1, ...
sqlite3 *OpenFloor(const TSourceFiles &files, const QStringList &results)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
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
            CreateFolyoBizSzerTemp(listak, result);
            if (ComputeFolyoBizSzer(db, result, params) == -1)
                state.SkipWithError("the open items by document failed");
            listed += result.RecordCount();
            DropFolyoBizSzerTemp(result);
        }
    }
    state.counters["rows"] = listed;
    for (auto row = year.Rows.cbegin(); row != year.Rows.cend(); ++row)
        state.counters[row.key().toStdString()] = row.value();
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Query plan (EXPLAIN QUERY PLAN): MATERIALIZE items (SCAN n.data); MATERIALIZE docs (SCAN
// items, TEMP B-TREE FOR GROUP BY); SCAN d, SEARCH inv USING INDEX pk (F00=?), SEARCH i USING
// AUTOMATIC COVERING INDEX (F02=? AND PKOD=?), SEARCH pt USING INDEX pk (Partner_Kod=?); TEMP
// B-TREE FOR ORDER BY (the window); per late settlement a CORRELATED SCALAR SUBQUERY over the
// rate periods (SCAN k.data USING INDEX pk).
QString FolyoBizSzerFloorQuery(const TChoice &choice)
{
    const QString kind = choice.Vevo ? QStringLiteral("V") : QStringLiteral("S");
    return QStringLiteral(
               "INSERT INTO r0.data (PID, BSZ, Kulcs, Megn, Eskelt, TDat, Ert, Egy, Keses, Kamat) "
               "WITH %1, "
               "items AS (SELECT F00, PKOD, F02, F03, F05, F06, "
               "  CASE WHEN F03 = 'Z' THEN -F06 WHEN F03 = '%2' THEN F06 ELSE 0 END AS amount FROM n.data), "
               "docs AS (SELECT PKOD, F02, MAX(CASE WHEN F03 = '%2' THEN F00 END) AS last "
               "  FROM items GROUP BY PKOD, F02 "
               "  HAVING last IS NOT NULL AND (round(SUM(amount), 2) = 0) = %3), "
               "listed AS (SELECT i.*, inv.F05 AS due FROM items i JOIN docs d ON d.PKOD = i.PKOD AND d.F02 = i.F02 "
               "  JOIN n.data inv ON inv.F00 = d.last) "
               "SELECT i.PKOD, i.F02, ROW_NUMBER() OVER (), COALESCE(pt.Partner_Nev, ''), NULLIF(i.due, 0), "
               "  CASE WHEN i.F03 = 'Z' THEN i.F05 END, i.F06, "
               "  SUM(i.amount) OVER (PARTITION BY i.PKOD, i.F02 ORDER BY i.F03, i.F00), "
               "  CASE WHEN i.F03 = 'Z' AND i.due > 0 AND i.F05 > i.due THEN i.F05 - i.due END, "
               "  CASE WHEN i.F03 = 'Z' AND i.due > 0 AND i.F05 > i.due THEN %4 END "
               "FROM listed i LEFT JOIN p.data pt ON pt.Partner_Kod = i.PKOD")
        .arg(RatePeriods, kind, choice.Rendezett ? QStringLiteral("1") : QStringLiteral("0"),
             Interest(QStringLiteral("i.due")));
}

const QString FolyoBizSzerLayout = QStringLiteral(
    "CREATE TABLE r0.data (PID INTEGER, BSZ TEXT, Kulcs INTEGER, Megn TEXT, Eskelt INTEGER, TDat INTEGER, "
    "Ert REAL, Egy REAL, Keses INTEGER, Kamat REAL); "
    "CREATE UNIQUE INDEX r0.pk ON data (PID, BSZ COLLATE HU_CS, Kulcs)");

void BM_FolyoBizSzerFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TSourceFiles files = SourceFiles(zkdb);
    const QString path = g_workDir + QStringLiteral("folyofloor.db");
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        listed = 0;
        for (const TChoice &choice : Choices) {
            sqlite3 *db = OpenFloor(files, {path});
            Exec(db, FolyoBizSzerLayout);
            Exec(db, QStringLiteral("BEGIN"));
            Exec(db, FolyoBizSzerFloorQuery(choice));
            Exec(db, QStringLiteral("COMMIT"));
            listed += sqlite3_changes(db);
            sqlite3_close(db);
            QFile::remove(path);
        }
    }
    state.counters["rows"] = listed;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzerFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RendSzamla(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    TTable partnerTable;
    db.OpenPartnerTable(partnerTable);
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TVevoSzallitoParam params;
        params.PartnerFajta = 1;
        params.Szamlak = 3;
        params.DatumTol = DateTimeUtil::EncodeDate(year.Year, 1, 1);
        params.DatumIg = DateTimeUtil::EncodeDate(year.Year, 12, 31);
        params.PartnerTable = &partnerTable;
        TTable partners, items, vat;
        CreateRendSzamlaTemp(listak, partners, items, vat);
        if (ComputeRendSzamla(db, partners, items, params, vat) == -1)
            state.SkipWithError("the settled and unsettled invoices failed");
        listed = items.RecordCount();
        DropRendSzamlaTemp(partners, items, vat);
    }
    state.counters["rows"] = listed;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_RendSzamla)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One sort of the counting rows by document serves every window: the document's balance, its
// last invoice and last settlement (row number and date packed in one value), the running
// balance. Query plan (EXPLAIN QUERY PLAN): SEARCH n.data USING INDEX ix_hivszamidx (PKOD=?)
// with USING INDEX pk FOR IN-OPERATOR on p.data, TEMP B-TREE FOR RIGHT PART OF ORDER BY (the
// index gives the documents' order, the rows inside one are sorted), co-routines after. The
// items: SCAN listed, SEARCH pt USING INDEX pk (Partner_Kod=?), the rate periods per late
// settlement; the partners: the same with a TEMP B-TREE FOR GROUP BY; the VAT: SCAN listed,
// SEARCH inv USING INDEX pk (F00=?) for a settlement without VAT.
constexpr qint64 DatePack = 100000;

QString RendSzamlaListedRows(TDateTime from, TDateTime to)
{
    return QStringLiteral(
               "CREATE TEMP TABLE listed AS SELECT *, "
               "  CASE WHEN F03 = 'V' THEN F05 ELSE lastInvoice % %3 END AS due, "
               "  ROW_NUMBER() OVER () AS kulcs FROM ("
               "  SELECT F00, PKOD, F02, F03, F05, F06, F07, AFAKEY, F09, amount, "
               "    round(SUM(amount) OVER d, 2) <> 0 AS unsettled, "
               "    MAX(CASE WHEN F03 = 'V' THEN F00 * %3 + F05 END) OVER d AS lastInvoice, "
               "    MAX(CASE WHEN F03 = 'Z' THEN F00 * %3 + F05 END) OVER d AS lastSettlement, "
               "    SUM(amount) OVER (d ORDER BY F03, F00 ROWS UNBOUNDED PRECEDING) AS running "
               "  FROM (SELECT F00, PKOD, F02, F03, F05, F06, F07, AFAKEY, F09, "
               "    CASE WHEN F03 = 'Z' THEN -F06 WHEN F03 = 'V' THEN F06 ELSE 0 END AS amount "
               "    FROM n.data WHERE F05 <= %2 AND PKOD IN (SELECT Partner_Kod FROM p.data)) "
               "  WINDOW d AS (PARTITION BY PKOD, F02)) "
               "WHERE F03 IN ('V', 'Z') AND lastInvoice IS NOT NULL "
               "  AND (unsettled OR lastSettlement % %3 BETWEEN %1 AND %2)")
        .arg(qint64(from))
        .arg(qint64(to))
        .arg(DatePack);
}

const QString RendSzamlaLayouts = QStringLiteral(
    "CREATE TABLE r0.data (PID INTEGER, PNev TEXT, Egy REAL); CREATE UNIQUE INDEX r0.pk ON data (PID); "
    "CREATE TABLE r1.data (PID INTEGER, BSZ TEXT, Kulcs INTEGER, Megn TEXT, Eskelt INTEGER, TDat INTEGER, "
    "Ert REAL, Egy REAL, AfaSzaz REAL, Keses INTEGER, Kamat REAL); "
    "CREATE UNIQUE INDEX r1.pk ON data (PID, BSZ COLLATE HU_CS, Kulcs); "
    "CREATE TABLE r2.data (AfaSzaz REAL, AfaKey REAL, Ert REAL); CREATE UNIQUE INDEX r2.pk ON data (AfaSzaz, AfaKey)");

void BM_RendSzamlaFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB zkdb(year.Dir);
    const TSourceFiles files = SourceFiles(zkdb);
    const QStringList paths = {g_workDir + QStringLiteral("rpartners.db"), g_workDir + QStringLiteral("ritems.db"),
                               g_workDir + QStringLiteral("rvat.db")};
    const QString listedRows = RendSzamlaListedRows(DateTimeUtil::EncodeDate(year.Year, 1, 1),
                                                    DateTimeUtil::EncodeDate(year.Year, 12, 31));
    const QString withRates = QStringLiteral("WITH %1 ").arg(RatePeriods);
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        sqlite3 *db = OpenFloor(files, paths);
        Exec(db, RendSzamlaLayouts);
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, listedRows);
        Exec(db, QStringLiteral(
                     "INSERT INTO r1.data (PID, BSZ, Kulcs, Megn, Eskelt, TDat, Ert, Egy, AfaSzaz, Keses, Kamat) %1"
                     "SELECT i.PKOD, i.F02, i.kulcs, pt.Partner_Nev, CASE WHEN i.F03 = 'V' THEN NULLIF(i.F05, 0) END, "
                     "  NULLIF(CASE WHEN i.F03 = 'V' THEN i.F09 ELSE i.F05 END, 0), i.F06, i.running, i.F07, "
                     "  CASE WHEN i.due > 0 AND i.F05 > i.due THEN i.F05 - i.due END, "
                     "  CASE WHEN i.due > 0 AND i.F05 > i.due THEN %2 END "
                     "FROM listed i JOIN p.data pt ON pt.Partner_Kod = i.PKOD")
                     .arg(withRates, Interest(QStringLiteral("i.due"))));
        listed = sqlite3_changes(db);
        Exec(db, QStringLiteral("INSERT INTO r0.data SELECT i.PKOD, pt.Partner_Nev, SUM(i.amount) "
                                "FROM listed i JOIN p.data pt ON pt.Partner_Kod = i.PKOD GROUP BY i.PKOD"));
        Exec(db, QStringLiteral(
                     "INSERT INTO r2.data SELECT v, k, SUM(amount) FROM ("
                     "  SELECT CASE WHEN own THEN i.F07 ELSE inv.F07 END AS v, "
                     "  CASE WHEN own THEN i.AFAKEY ELSE inv.AFAKEY END AS k, i.amount FROM ("
                     "    SELECT *, F03 <> 'Z' OR F07 <> 0 OR AFAKEY <> 0 AS own FROM listed WHERE unsettled) i "
                     "  LEFT JOIN n.data inv ON NOT i.own AND inv.F00 = i.lastInvoice / %1) GROUP BY v, k")
                     .arg(DatePack));
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
        for (const QString &path : paths)
            QFile::remove(path);
    }
    state.counters["rows"] = listed;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_RendSzamlaFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The customers' unsettled documents: every invoice of the generated year still open.
constexpr TChoice Largest{true, false};

TRouteDialogs PdfDialogs(const QString &fileName)
{
    TRouteDialogs dialogs;
    dialogs.AskPdf = [fileName](THtmlPar &options) {
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };
    return dialogs;
}

// The largest result, computed once for the PDF benchmarks; dropped by the caller.
void ComputeLargest(const TGeneratedYear &year, TListak &listak, TTable &result)
{
    TZKDB db(year.Dir);
    TFolyoBizszamSzerParam params;
    params.Ev = qint16(year.Year);
    params.Vevo = Largest.Vevo;
    params.Rendezett = Largest.Rendezett;
    CreateFolyoBizSzerTemp(listak, result);
    ComputeFolyoBizSzer(db, result, params);
}

void BM_FolyoBizSzerPdf(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TListak listak(year.Dir);
    TTable result;
    ComputeLargest(year, listak, result);
    const QString fileName = g_workDir + QStringLiteral("folyobizszer.pdf");
    const TRouteDialogs dialogs = PdfDialogs(fileName);
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        WritePdfListing(dialogs, QStringLiteral("folyobizszer.pdf"), 0, [&](TPDFReport &report) {
            WriteFolyoBizSzerPdf(report, result, FolyoBizSzerKindText(Largest.Vevo, Largest.Rendezett));
            pages = report.PageCount;
        });
    }
    state.counters["rows"] = result.RecordCount();
    state.counters["pages"] = pages;
    DropFolyoBizSzerTemp(result);
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzerPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The route's cells, read beforehand, at the places of its row definition: portrait A4, 10 mm
// side and 15 mm top and bottom margins, rows one line high.
void BM_FolyoBizSzerPdfFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TListak listak(year.Dir);
    TTable result;
    ComputeLargest(year, listak, result);
    std::vector<QStringList> lines;
    for (result.First(); !result.Eof(); result.Next())
        lines.push_back(FolyoBizSzerRowCells(result, true));
    TPDFReport probe;
    probe.SetOrientation(0);
    probe.SetFontFamily(0);
    result.First();
    WriteFolyoBizSzerPdf(probe, result, QString());
    DropFolyoBizSzerTemp(result);
    const TPdfRowDef &row = probe.RowDefs[1];
    const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
    std::vector<double> lefts;
    double x = 10;
    for (int column = 1; column <= row.ColCount; ++column) {
        lefts.push_back(x);
        x += row.RowWidth * row.WidthPct[column] / 100;
    }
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
        for (const QStringList &line : lines) {
            if (y - lineHeight < 15) {
                if (pdf.PageCount() > 0 || y != 0)
                    pdf.NewPage();
                y = 297 - 15;
            }
            for (int column = 1; column <= row.ColCount; ++column) {
                pdf.SetTextAlign(row.Align[column]);
                pdf.DrawWrappedText(lefts[size_t(column - 1)], y, row.ColWidth[column], line[column - 1]);
            }
            y -= lineHeight;
        }
        pdf.SaveToFile(fileName);
        pages = pdf.PageCount();
    }
    state.counters["rows"] = double(lines.size());
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_FolyoBizSzerPdfFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

// The data root, settings and work files go to a temporary directory, never to the user's own;
// the generated year stays in the build tree between runs.
int main(int argc, char **argv)
{
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot, [](const QString &root) {
        g_workDir = root + QStringLiteral("/work/");
        QDir().mkpath(g_workDir);
        Kini->Tmp = g_workDir;
    });
}
