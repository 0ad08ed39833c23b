// Speed of the listing frame, each against its floor measured in the same run:
//   TempTableAppends        100,000 appends to a temporary table inside the run's transaction
//     floor: bare prepared INSERTs into a new SQLite file in one transaction
//   Karton                  the ledger card's create, compute and drop over the generated year,
//     computed as "Lista" computes it: in one state of the company's books
//     floor: one statement over the year's NAP giving the same rows and fifteen sums per
//     column (the groups summed in one grouped pass), written into a new file in one transaction
//   TextRoute / PdfRoute    the route helpers over 100,000 synthetic result rows, each pair run
//     alternately with its floor (benchmain.h)
//     floors: the same lines with a buffered file write, put in place as the route puts its
//     file (synced under a temporary name, then renamed); the same texts at the same places
//     with the PDF layer alone
// Every benchmark reports the process's peak memory while it ran (peak_MB). The generated
// year (100,000 posted entries) is built at the first run and kept in the build tree.
#include "benchmain.h"
#include "benchmemory.h"
#include "benchsqlite.h"
#include "benchlistingmain.h"
#include "benchroutedialogs.h"
#include "yeargenerator.h"

#include "database/records/fokszamadat.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"
#include "database/books/zkdb.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/formatfloat.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"
#include "reports/karton/kartondata.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/textpager.h"

#include <QBuffer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int RowCount = 100000;
constexpr int TextLayout = 3;
constexpr int Periods = TFokSzamAdat::MonthCount;

QString g_workDir;
QString g_cacheRoot;

// The rows of the append benchmark: a number, a name and fifteen amounts.
void DefineAppendFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("Sorszam"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("Megn"), TFieldType::ftString, 30);
    for (int period = 0; period < Periods; ++period)
        fields.Add(TurnoverField(period), TFieldType::ftFloat);
}

void BM_TempTableAppends(benchmark::State &state)
{
    TListak listak(g_workDir);
    ResetPeakMemory();
    for (auto _ : state) {
        TTable table;
        if (!listak.CreateTempTables({{&table, {DefineAppendFields, QStringLiteral("Sorszam"), {}, {}}}}, true)) {
            state.SkipWithError("the temporary table cannot be created");
            break;
        }
        {
            TTransaction transaction;
            transaction.Add(table);
            transaction.Start();
            for (int row = 0; row < RowCount; ++row) {
                table.Append();
                table.FieldByName(QStringLiteral("Sorszam"))->SetAsInteger(row);
                table.FieldByName(QStringLiteral("Megn"))->SetAsString(QStringLiteral("Oszlop %1").arg(row));
                for (int period = 0; period < Periods; ++period)
                    table.FieldByName(TurnoverField(period))->SetAsFloat(row + period * 0.5);
                table.Post();
            }
            transaction.Commit();
        }
        TListak::DropTempTables(table, table);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_TempTableAppends)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Bare prepared INSERTs of the same rows into a new file of the same shape, one transaction: the
// least a table of these rows takes.
void BM_TempTableAppendsFloor(benchmark::State &state)
{
    // Like the temporary table: rows under their own rowid, the key in a unique index of its own.
    QStringList columns{QStringLiteral("Sorszam INTEGER"), QStringLiteral("Megn TEXT")};
    for (int period = 0; period < Periods; ++period)
        columns << TurnoverField(period) + QStringLiteral(" REAL");
    const QString marks = QStringList(Periods + 2, QStringLiteral("?")).join(QLatin1Char(','));
    ResetPeakMemory();
    for (auto _ : state) {
        const QString path = g_workDir + QStringLiteral("floor.db");
        QFile::remove(path);
        sqlite3 *db = nullptr;
        OpenBare(QFile::encodeName(path).constData(), &db);
        Exec(db, QStringLiteral("CREATE TABLE data (%1)").arg(columns.join(QLatin1Char(','))));
        Exec(db, QStringLiteral("CREATE UNIQUE INDEX pk ON data (Sorszam)"));
        Exec(db, QStringLiteral("BEGIN"));
        sqlite3_stmt *insert = nullptr;
        Check(sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO data VALUES (%1)").arg(marks).toUtf8().constData(),
                                 -1, &insert, nullptr), db);
        for (int row = 0; row < RowCount; ++row) {
            sqlite3_bind_int(insert, 1, row);
            const QByteArray name = QStringLiteral("Oszlop %1").arg(row).toUtf8();
            sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            for (int period = 0; period < Periods; ++period)
                sqlite3_bind_double(insert, 3 + period, row + period * 0.5);
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
        QFile::remove(path);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_TempTableAppendsFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Karton(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    TListak listak(year.Dir);
    TKartonParam params;
    params.Ev = qint16(year.Year);
    params.Reszletes = true;
    params.Magyar = true;
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TTable result;
        const TListingSteps steps{
            .Create = [&] { return CreateKartonTemp(listak, result); },
            .Compute = [&] { return ComputeKarton(db, result, params); },
            .Route = {},
            .Drop = [&] { DropKartonTemp(result); },
        };
        if (ComputeListing(year.Dir, steps) != ListingResult::Data)
            state.SkipWithError("the ledger card found nothing");
        listed = result.RecordCount();
        steps.Drop();
    }
    state.counters["rows"] = listed;
    for (auto row = year.Rows.cbegin(); row != year.Rows.cend(); ++row)
        state.counters[row.key().toStdString()] = row.value();
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_Karton)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

QString ColumnsOf(const QString &table)
{
    QStringList columns;
    for (int period = 0; period < Periods; ++period)
        columns << QStringLiteral("%1.%2").arg(table, TurnoverField(period));
    return columns.join(QLatin1Char(','));
}

// One grouped pass over the chart sums every main column's group, the main columns are looked up
// by code for those sums, and one more pass picks the other listed columns (bookable main ones,
// the rest with any turnover), all written into a new file in one transaction: the least the
// card's rows take. The plan, checked before the timing: MATERIALIZE g (SCAN n.data, TEMP B-TREE
// FOR GROUP BY), SCAN g, SEARCH m USING INDEX pk (N04=?), UNION ALL SCAN c.
void BM_KartonFloor(benchmark::State &state)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    const QString nap = QStringLiteral("%1/N%2NAP.db").arg(year.Dir).arg(year.Year);
    QStringList columns{QStringLiteral("FSZ TEXT COLLATE HU_CS PRIMARY KEY"), QStringLiteral("Megn TEXT")};
    QStringList nonZero;
    QStringList groupSums;
    for (int period = 0; period < Periods; ++period) {
        const QString field = TurnoverField(period);
        columns << field + QStringLiteral(" REAL");
        nonZero << QStringLiteral("c.%1 <> 0").arg(field);
        groupSums << QStringLiteral("SUM(%1) AS %1").arg(field);
    }
    const QString query = QStringLiteral(
        "INSERT INTO r.data "
        "SELECT m.N04, m.N06, %1 FROM (SELECT substr(N04, 1, 2) AS K, %2 FROM n.data GROUP BY K) g "
        "JOIN n.data m ON m.N04 = g.K WHERE length(m.N04) = 2 AND m.N15 <> 'I' "
        "UNION ALL SELECT c.N04, c.N06, %3 FROM n.data c "
        "WHERE CASE WHEN length(c.N04) = 2 THEN c.N15 = 'I' ELSE %4 END")
        .arg(ColumnsOf(QStringLiteral("g")), groupSums.join(QLatin1Char(',')), ColumnsOf(QStringLiteral("c")),
             nonZero.join(QStringLiteral(" OR ")));
    const QString path = g_workDir + QStringLiteral("kartonfloor.db");
    const auto open = [&] {
        QFile::remove(path);
        sqlite3 *db = nullptr;
        OpenBare(":memory:", &db);
        HuCollation::Register(db);
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS n").arg(nap));
        Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS r").arg(path));
        Exec(db, QStringLiteral("CREATE TABLE r.data (%1)").arg(columns.join(QLatin1Char(','))));
        return db;
    };
    {
        sqlite3 *db = open();
        const QString plan = QueryPlan(db, query);
        sqlite3_close(db);
        if (!plan.contains(QLatin1String("SEARCH m USING INDEX")) || plan.contains(QLatin1String("SCAN m"))) {
            state.SkipWithError(("the floor's plan looks the main columns up by scanning: " + plan).toStdString().c_str());
            return;
        }
    }
    int listed = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        sqlite3 *db = open();
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, query);
        Exec(db, QStringLiteral("COMMIT"));
        listed = sqlite3_changes(db);
        sqlite3_close(db);
        QFile::remove(path);
    }
    state.counters["rows"] = listed;
    ReportPeakSinceReset(state);
}
BENCHMARK(BM_KartonFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The synthetic result: three lines of a name and five amounts per row. A thousand distinct
// rows repeat, so that the rows themselves take next to no memory.
constexpr int DistinctRows = 1000;
constexpr int LineCount = RowCount * 3;

const QStringList &SyntheticLine(int index)
{
    static const std::vector<QStringList> lines = [] {
        std::vector<QStringList> all;
        all.reserve(size_t(DistinctRows) * 3);
        for (int row = 0; row < DistinctRows; ++row) {
            for (int line = 0; line < 3; ++line) {
                QStringList cells{line == 0 ? QStringLiteral("  - Oszlop %1").arg(row) : QString()};
                for (int i = 0; i < 5; ++i)
                    cells << FormatFloat(QStringLiteral(",#0.00"), row * 10.25 + line * 5 + i);
                all.push_back(cells);
            }
        }
        return all;
    }();
    return lines[size_t(index % (DistinctRows * 3))];
}

void WriteTextLines(TNListak &lists, QIODevice &file)
{
    TListingHead head;
    head.Title = QStringLiteral("2024.  00 - 14.  KARTON");
    head.MainTitle = QStringLiteral("NAPLÓFŐKÖNYV");
    TTextPager pager(lists, file, TextLayout, head, 20, [&] {
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
        lists.WriteTextRuleLine(file, TextLayout);
    });
    pager.Start();
    for (int line = 0; line < LineCount; ++line)
        pager.WriteDataRow(SyntheticLine(line));
    lists.WriteTextEnd(file, TextLayout);
}

void BM_TextRoute(benchmark::State &state)
{
    const QString fileName = g_workDir + QStringLiteral("karton.txt");
    TNListak lists;
    const TRouteDialogs dialogs = FileDialogs(fileName, 55);
    ResetPeakMemory();
    for (auto _ : state)
        WriteTextListing(lists, dialogs, RowCount, [&](QIODevice &file) { WriteTextLines(lists, file); });
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakSinceReset(state);
}

// The route's very bytes written line by line through a buffered file, synced under a
// temporary name and renamed: the least that puts the same file in place as safely.
void BM_TextRouteFloor(benchmark::State &state)
{
    // The very bytes the route writes, produced beforehand.
    TNListak lists;
    lists.LinesPerPage = 55;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteTextLines(lists, buffer);
    const QByteArray &bytes = buffer.data();
    const QByteArray path = QFile::encodeName(g_workDir + QStringLiteral("floor.txt"));
    const QByteArray temporary = path + ".tmp";
    ResetPeakMemory();
    for (auto _ : state) {
        // Put in place as the route does: complete and on disk before it takes the name.
        FILE *file = std::fopen(temporary.constData(), "wb");
        for (qsizetype start = 0; start < bytes.size();) {
            const qsizetype end = bytes.indexOf('\n', start);
            const qsizetype next = end < 0 ? bytes.size() : end + 1;
            std::fwrite(bytes.constData() + start, 1, size_t(next - start), file);
            start = next;
        }
        std::fflush(file);
        fdatasync(fileno(file));
        std::fclose(file);
        std::rename(temporary.constData(), path.constData());
    }
    ReportPeakSinceReset(state);
}
const bool TextRouteAlternates = RunAlternately({"BM_TextRoute", "BM_TextRouteFloor",
    [](const std::string &name) {
        benchmark::RegisterBenchmark(name.c_str(), BM_TextRoute)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    },
    [](const std::string &name) {
        benchmark::RegisterBenchmark(name.c_str(), BM_TextRouteFloor)
            ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    }});

// The card's PDF row: a name on 30 %, five right-aligned amounts of 14 %.
void DefinePdfRow(TPdfRowDef &row)
{
    row.ColCount = 6;
    row.WidthPct[1] = 30;
    for (int column = 2; column <= 6; ++column) {
        row.WidthPct[column] = 14;
        row.Align[column] = 2;
    }
}

void BM_PdfRoute(benchmark::State &state)
{
    const QString fileName = g_workDir + QStringLiteral("karton.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName, 55);
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        WritePdfListing(dialogs, QStringLiteral("karton.pdf"), 0, [&](TPDFReport &report) {
            TPdfRowDef &row = report.RowDefs[1];
            DefinePdfRow(row);
            for (int line = 0; line < LineCount; ++line) {
                for (int column = 1; column <= 6; ++column)
                    row.Texts[20 + column] = SyntheticLine(line)[column - 1];
                report.PrintRow(1, false);
            }
            pages = report.PageCount;
        });
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}

// The same cells at the same places with the PDF layer alone (portrait A4, 10 mm side and 15 mm
// top and bottom margins, rows one line high, the columns of the row definition with their
// gaps): the least that draws the same pages.
void BM_PdfRouteFloor(benchmark::State &state)
{
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TPDFReport probe;
        probe.SetOrientation(0);
        probe.SetFontFamily(0);
        DefinePdfRow(probe.RowDefs[1]);
        probe.PrintRow(1, false);
        const TPdfRowDef &row = probe.RowDefs[1];
        const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
        TPdfDocument pdf;
        pdf.SetPageSize(210, 297);
        pdf.AddTrueTypeFont(fontName, false);
        pdf.SetTextSize(8);
        const double lineHeight = pdf.GetLineHeight();
        std::vector<double> lefts;
        double x = 10;
        for (int column = 1; column <= 6; ++column) {
            lefts.push_back(x);
            x += row.ColWidth[column] + (row.RowWidth * row.WidthPct[column] / 100 - row.ColWidth[column]);
        }
        double y = 0;
        for (int index = 0; index < LineCount; ++index) {
            const QStringList &line = SyntheticLine(index);
            if (y - lineHeight < 15) {
                if (pdf.PageCount() > 0 || y != 0)
                    pdf.NewPage();
                y = 297 - 15;
            }
            for (int column = 1; column <= 6; ++column) {
                pdf.SetTextAlign(row.Align[column]);
                pdf.DrawWrappedText(lefts[size_t(column - 1)], y, row.ColWidth[column], line[column - 1]);
            }
            y -= lineHeight;
        }
        pdf.SaveToFile(fileName);
        pages = pdf.PageCount();
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}
const bool PdfRouteAlternates = RunAlternately({"BM_PdfRoute", "BM_PdfRouteFloor",
    [](const std::string &name) {
        benchmark::RegisterBenchmark(name.c_str(), BM_PdfRoute)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    },
    [](const std::string &name) {
        benchmark::RegisterBenchmark(name.c_str(), BM_PdfRouteFloor)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }});

} // namespace

int main(int argc, char **argv)
{
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
