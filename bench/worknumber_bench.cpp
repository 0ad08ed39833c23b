// Speed of the work-number extract over the generated year (200 work numbers, one to three
// items on every fifth voucher), each step against its floor measured in the same run:
//   Munksz/kind/chosen  create, compute and drop of list kind 1..4 over the whole year (dates
//                       "0000".."1400") and the columns "00".."99", with all work numbers
//                       (chosen 0) or 50 chosen ones in a choice table (chosen 1)
//   floor: one statement joining the voucher's first rows (EGYEZ 0, the date in the interval)
//     to their items of listed work numbers, in item key order, with the partner's name where
//     the kind shows it (the chart's column names read once): the items are where the work
//     is, so the statement walks them and finds each voucher and work number by its key. The
//     same totals kept in plain maps and the same result and detail rows inserted by prepared
//     statements into new files with the same keys, in one transaction. The plan is checked:
//     no temporary B-tree, the items scanned through "pk", the journal and the work numbers
//     searched by their keys.
//   Text / Pdf  kind 4 over the whole large year (the generated year with 56,000 more settled
//     invoices, every fifth settlement with items) with all work numbers to text (60 lines a
//     page, about 1,500 pages) and to PDF (about 750 pages), from tables computed beforehand
//   floors: the same text file from the same tables read by bare SQLite in their key orders,
//     printf's numbers, the fixed lines made beforehand, buffered writes, put in place as the
//     route puts its file (checked equal to the route's); the same texts at the same places
//     with the PDF layer alone.
// The extract creates and computes as "Lista" does: in one state of the company's books.
// Every benchmark reports its peak memory (peak_MB) and the rows (or bytes, pages) it wrote.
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
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/frmpdfall.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "reports/frame/listingroutes.h"
#include "reports/frame/listingrun.h"
#include "reports/worknumber/munkszdata.h"
#include "reports/worknumber/munkszoutput.h"

#include <QFile>
#include <QHash>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

QString g_workDir;
QString g_cacheRoot;
constexpr int ChosenWorkNumbers = 50;

QString Text(sqlite3_stmt *row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)));
}

// A generated year with its work numbers open and a choice table of every fourth of them.
struct TWorkNumberYear
{
    explicit TWorkNumberYear(const TGeneratedYear &generated) : year(generated), db(year.Dir), listak(year.Dir)
    {
        if (!db.OpenMunkszTable(munksz))
            throw std::runtime_error("the work numbers cannot be opened");
        notChosen.SetExclusive(true);
        chosen.SetExclusive(true);
        if (!TNListak::CreateWorkNumberTempTables(listak, notChosen, chosen))
            throw std::runtime_error("the choice tables cannot be created");
        int at = 0;
        for (munksz.First(); !munksz.Eof() && chosen.RecordCount() < ChosenWorkNumbers; munksz.Next(), ++at) {
            if (at % 4 != 0)
                continue;
            chosen.Append();
            chosen.FieldByName(QStringLiteral("M01"))->SetAsString(munksz.FieldByName(QStringLiteral("M01"))->AsString());
            chosen.FieldByName(QStringLiteral("M02"))->SetAsString(munksz.FieldByName(QStringLiteral("M02"))->AsString());
            chosen.Post();
        }
    }
    ~TWorkNumberYear()
    {
        TNListak::DropWorkNumberTempTables(notChosen, chosen);
        db.CloseMunkszTable(munksz);
    }

    TMunkaszamListaParam Params(int kind, bool chosenOnly)
    {
        TMunkaszamListaParam params;
        params.Ev = qint16(year.Year);
        params.ListaFajta = qint16(kind);
        params.DatumTol = QStringLiteral("0000");
        params.DatumIg = QStringLiteral("1400");
        params.OszlopTol = QStringLiteral("00");
        params.OszlopIg = QStringLiteral("99");
        params.MunkaszamTable = chosenOnly ? &chosen : &munksz;
        return params;
    }

    TGeneratedYear year;
    TZKDB db;
    TListak listak;
    TTable munksz;
    TTable notChosen;
    TTable chosen;
};

TWorkNumberYear &WorkNumberYear()
{
    static TWorkNumberYear year(GeneratedYear(g_cacheRoot));
    return year;
}

TWorkNumberYear &LargeWorkNumberYear()
{
    static TWorkNumberYear year(GeneratedLargeYear(g_cacheRoot));
    return year;
}

void BM_Munksz(benchmark::State &state)
{
    TWorkNumberYear &year = WorkNumberYear();
    const TMunkaszamListaParam params = year.Params(int(state.range(0)), state.range(1) != 0);
    ResetPeakMemory();
    int rows = 0;
    for (auto _ : state) {
        TTable result;
        TTable detail;
        result.SetExclusive(true);
        detail.SetExclusive(true);
        const TListingSteps steps{
            .Create = [&] { return CreateMunkszTemp(year.listak, result, detail, params.ListaFajta); },
            .Compute = [&] { return ComputeMunksz(year.db, result, detail, params); },
            .Route = {},
            .Drop = [&] { DropMunkszTemp(result, detail); },
        };
        if (ComputeListing(year.year.Dir, steps) != ListingResult::Data)
            state.SkipWithError("the work-number extract cannot be computed");
        rows = result.RecordCount() + detail.RecordCount();
        steps.Drop();
    }
    state.counters["rows"] = rows;
    for (auto row = year.year.Rows.cbegin(); row != year.year.Rows.cend(); ++row)
        state.counters[row.key().toStdString()] = row.value();
    ReportPeakSinceReset(state);
}

// The floor's totals and rows, as the extract's tables hold them.
struct TFloorTotal
{
    QString Name;
    QString ColumnName;
    double Value = 0;
};
struct TFloorItem
{
    QString WorkNumber, Column, Date, Debit, Credit, Document, Name, Note;
    double Amount = 0;
};

// The items of the listed work numbers on the first rows inside the interval, the items the
// outer loop (CROSS JOIN): fewer than the journal's first rows.
QString FloorQuery(bool withRow)
{
    const QString rowFields = withRow ? QStringLiteral(", a.AR03, a.AR12, a.AR14, a.AR16, p.Partner_Nev") : QString();
    const QString partner = withRow ? QStringLiteral(" LEFT JOIN p.data p ON p.Partner_Kod = a.PKOD") : QString();
    return QStringLiteral("SELECT a.AR08, a.AR10, m.MT02, m.MT08, w.M02%1 FROM m.data m "
                          "CROSS JOIN a.data a ON a.AR00 = m.MT00 JOIN w.data w ON w.M01 = m.MT02%2 "
                          "WHERE a.EGYEZ = 0 AND a.AR03 BETWEEN '0000' AND '1400' ORDER BY m.MT00, m.MT02")
        .arg(rowFields, partner);
}

void CheckFloorPlan(sqlite3 *db, const QString &query)
{
    const QString plan = QueryPlan(db, query);
    if (plan.contains(QStringLiteral("TEMP B-TREE")) || !plan.contains(QStringLiteral("SCAN m USING INDEX pk"))
        || !plan.contains(QStringLiteral("SEARCH a USING INDEX pk")) || !plan.contains(QStringLiteral("SEARCH w USING INDEX pk")))
        throw std::runtime_error(("the floor's plan does more than the step: " + plan).toStdString());
}

// A new file attached as name with one table and its key, removed first.
void CreateFloorTable(sqlite3 *db, const char *name, const QString &columns, const QString &key)
{
    const QString path = g_workDir + QLatin1String(name) + QStringLiteral("floor.db");
    QFile::remove(path);
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(path, QLatin1String(name)));
    Exec(db, QStringLiteral("CREATE TABLE %1.data (%2)").arg(QLatin1String(name), columns));
    Exec(db, QStringLiteral("CREATE UNIQUE INDEX %1.pk ON data (%2)").arg(QLatin1String(name), key));
}

void Bind(sqlite3_stmt *insert, int at, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(insert, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void Insert(sqlite3 *db, sqlite3_stmt *insert)
{
    Check(sqlite3_step(insert), db);
    sqlite3_reset(insert);
}

// The floor's run of one kind: read, sum, write; the rows written.
int FloorRun(TWorkNumberYear &year, int kind, const QString &listFile)
{
    const bool byWorkNumber = kind >= MunkszKind::WorkNumberTotals;
    const bool debitOnly = kind == MunkszKind::WorkNumberItems;
    sqlite3 *db = nullptr;
    OpenBare(":memory:", &db);
    HuCollation::Register(db);
    const QString dir = year.year.Dir;
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2ARC.db' AS a").arg(dir).arg(year.year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2MTE.db' AS m").arg(dir).arg(year.year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/N%2NAP.db' AS n").arg(dir).arg(year.year.Year));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1/partner.db' AS p").arg(dir));
    Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS w").arg(listFile));
    QHash<QString, QString> columnNames;
    sqlite3_stmt *chart = Prepare(db, QStringLiteral("SELECT N04, N06 FROM n.data"));
    while (sqlite3_step(chart) == SQLITE_ROW)
        columnNames.insert(Text(chart, 0), Text(chart, 1));
    sqlite3_finalize(chart);
    const QString query = FloorQuery(byWorkNumber);
    CheckFloorPlan(db, query);
    std::map<QString, TFloorTotal> columnTotals;
    std::map<std::pair<QString, QString>, TFloorTotal> pairTotals;
    std::vector<TFloorItem> items;
    const auto inInterval = [](const QString &column) {
        return QLatin1String("00") <= column && column <= QLatin1String("99");
    };
    sqlite3_stmt *rows = Prepare(db, query);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const QString debit = Text(rows, 0);
        const QString credit = Text(rows, 1);
        const QString workNumber = Text(rows, 2);
        const double amount = sqlite3_column_double(rows, 3);
        const auto handle = [&](const QString &column) {
            if (!byWorkNumber) {
                auto &total = columnTotals[column];
                total.Name = columnNames.value(column);
                total.Value += amount;
                if (column.size() > 2) {
                    auto &main = columnTotals[column.left(2)];
                    main.Name = columnNames.value(column.left(2));
                    main.Value += amount;
                }
                auto &pair = pairTotals[{column, workNumber}];
                pair.Name = Text(rows, 4);
                pair.Value += amount;
                return;
            }
            auto &pair = pairTotals[{workNumber, column}];
            pair.Name = Text(rows, 4);
            pair.ColumnName = columnNames.value(column);
            pair.Value += amount;
            const QString date = Text(rows, 5);
            const QString partner = Text(rows, 9);
            items.push_back({workNumber, column, date, debit, credit, Text(rows, 7),
                             partner.isEmpty() ? Text(rows, 8) : partner.left(30), Text(rows, 6), amount});
        };
        if (debitOnly) {
            if (inInterval(debit) || inInterval(credit))
                handle(debit);
            continue;
        }
        if (inInterval(debit))
            handle(debit);
        if (inInterval(credit))
            handle(credit);
    }
    sqlite3_finalize(rows);

    int written = 0;
    Exec(db, QStringLiteral("BEGIN"));
    if (!byWorkNumber) {
        CreateFloorTable(db, "r", QStringLiteral("Oszl TEXT COLLATE HU_CS, Megn TEXT, Ert REAL"), QStringLiteral("Oszl"));
        CreateFloorTable(db, "d", QStringLiteral("Oszl TEXT COLLATE HU_CS, Msz TEXT COLLATE HU_CS, Megn TEXT, Ert REAL"),
                         QStringLiteral("Oszl, Msz"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?)"));
        for (const auto &[column, total] : columnTotals) {
            Bind(insert, 1, column);
            Bind(insert, 2, total.Name);
            sqlite3_bind_double(insert, 3, total.Value);
            Insert(db, insert);
            ++written;
        }
        sqlite3_finalize(insert);
        insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?)"));
        for (const auto &[key, total] : pairTotals) {
            Bind(insert, 1, key.first);
            Bind(insert, 2, key.second);
            Bind(insert, 3, total.Name);
            sqlite3_bind_double(insert, 4, total.Value);
            Insert(db, insert);
            ++written;
        }
        sqlite3_finalize(insert);
    } else {
        CreateFloorTable(db, "r",
                         QStringLiteral("Msz TEXT COLLATE HU_CS, Oszl TEXT COLLATE HU_CS, Megn TEXT, OMegn TEXT, Ert REAL"),
                         QStringLiteral("Msz, Oszl"));
        CreateFloorTable(db, "d",
                         QStringLiteral("Msz TEXT COLLATE HU_CS, Oszl TEXT COLLATE HU_CS, Kulcs INTEGER, Ho TEXT, Nap TEXT, "
                                        "Tart TEXT, Kov TEXT, Bszam TEXT, Megn TEXT, Megj TEXT, Ert REAL"),
                         debitOnly ? QStringLiteral("Msz, Oszl, Kulcs") : QStringLiteral("Msz, Kulcs"));
        sqlite3_stmt *insert = Prepare(db, QStringLiteral("INSERT INTO r.data VALUES (?, ?, ?, ?, ?)"));
        for (const auto &[key, total] : pairTotals) {
            Bind(insert, 1, key.first);
            Bind(insert, 2, key.second);
            Bind(insert, 3, total.Name);
            Bind(insert, 4, total.ColumnName);
            sqlite3_bind_double(insert, 5, total.Value);
            Insert(db, insert);
            ++written;
        }
        sqlite3_finalize(insert);
        insert = Prepare(db, QStringLiteral("INSERT INTO d.data VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int key = 0;
        for (const TFloorItem &item : items) {
            Bind(insert, 1, item.WorkNumber);
            Bind(insert, 2, debitOnly ? item.Column : QString());
            sqlite3_bind_int(insert, 3, ++key);
            Bind(insert, 4, item.Date.left(2));
            Bind(insert, 5, item.Date.mid(2, 2));
            Bind(insert, 6, item.Debit);
            Bind(insert, 7, item.Credit);
            Bind(insert, 8, item.Document);
            Bind(insert, 9, item.Name);
            Bind(insert, 10, item.Note);
            sqlite3_bind_double(insert, 11, item.Amount);
            Insert(db, insert);
            ++written;
        }
        sqlite3_finalize(insert);
    }
    Exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
    QFile::remove(g_workDir + QStringLiteral("rfloor.db"));
    QFile::remove(g_workDir + QStringLiteral("dfloor.db"));
    return written;
}

void BM_MunkszFloor(benchmark::State &state)
{
    TWorkNumberYear &year = WorkNumberYear();
    const QString listFile = state.range(1) != 0 ? year.chosen.FilePath() : year.munksz.FilePath();
    ResetPeakMemory();
    int rows = 0;
    for (auto _ : state)
        rows = FloorRun(year, int(state.range(0)), listFile);
    state.counters["rows"] = rows;
    ReportPeakSinceReset(state);
}

void KindsAndChoices(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"kind", "chosen"});
    for (int kind = 1; kind <= 4; ++kind)
        for (int chosen : {0, 1})
            benchmark->Args({kind, chosen});
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}
BENCHMARK(BM_Munksz)->Apply(KindsAndChoices);
BENCHMARK(BM_MunkszFloor)->Apply(KindsAndChoices);

// Kind 4 of the whole large year with all work numbers, computed once for the route
// benchmarks.
struct TComputedItems
{
    TComputedItems() : params(LargeWorkNumberYear().Params(MunkszKind::WorkNumberItems, false))
    {
        TWorkNumberYear &year = LargeWorkNumberYear();
        result.SetExclusive(true);
        detail.SetExclusive(true);
        CreateMunkszTemp(year.listak, result, detail, params.ListaFajta);
        if (ComputeMunksz(year.db, result, detail, params) != 0)
            throw std::runtime_error("the work-number items cannot be computed");
    }
    ~TComputedItems() { DropMunkszTemp(result, detail); }

    TMunkaszamListaParam params;
    TTable result;
    TTable detail;
};

TComputedItems &ComputedItems()
{
    static TComputedItems items;
    return items;
}

void BM_ItemsText(benchmark::State &state)
{
    TComputedItems &items = ComputedItems();
    const QString fileName = g_workDir + QStringLiteral("msz.txt");
    TNListak lists;
    const TRouteDialogs dialogs = FileDialogs(fileName);
    const TListingHead head = MunkszFileHead(items.params, QString());
    ResetPeakMemory();
    for (auto _ : state) {
        WriteTextListing(lists, dialogs, items.params.MunkaszamTable->RecordCount(), [&](QIODevice &file) {
            WriteMunkszText(lists, file, items.result, items.detail, items.params, head);
        });
    }
    state.counters["bytes"] = double(QFile(fileName).size());
    ReportPeakSinceReset(state);
}

// The computed items and the work numbers read by bare SQLite in their key orders (both plans
// through "pk", no temporary B-tree): each work number, then its items.
class TFloorItemTables : public TFloorIndexReads
{
public:
    explicit TFloorItemTables(TComputedItems &items)
        : TFloorIndexReads({{QStringLiteral("w"), items.params.MunkaszamTable->FilePath()},
                            {QStringLiteral("d"), items.detail.FilePath()}},
                           {QStringLiteral("SELECT M01, M02 FROM w.data ORDER BY M01 COLLATE HU_CS"),
                            QStringLiteral("SELECT Msz, Ho, Nap, Tart, Kov, Bszam, Megn, Megj, Ert FROM d.data "
                                           "ORDER BY Msz COLLATE HU_CS, Oszl COLLATE HU_CS, Kulcs")})
    {
    }

    // Each work number (told whether it is the first), then its items.
    template <typename WorkNumber, typename Item>
    void Walk(const WorkNumber &workNumber, const Item &item)
    {
        bool first = true;
        WalkFloorGroups(
            Statement(0), Statement(1),
            [&](sqlite3_stmt *row) {
                workNumber(row, first);
                first = false;
            },
            item, [](sqlite3_stmt *) {});
    }
};

void BM_ItemsTextFloor(benchmark::State &state)
{
    constexpr int ItemLayout = 19;
    constexpr int LabelLayout = 1;
    constexpr int LinesPerPage = 60;
    constexpr int BlockLines = 21;
    constexpr int ItemWidths[] = {13, 4, 4, 5, 5, 16, 31, 15, 18};
    constexpr int LabelWidths[] = {60, 27};
    TComputedItems &items = ComputedItems();
    TNListak lists;
    lists.LinesPerPage = LinesPerPage;
    const TListingHead head = MunkszFileHead(items.params, QString());
    const QByteArray pageOne = TextBytes([&](QIODevice &file) {
        lists.WriteTextPageHeader(file, ListingProgramName(), ItemLayout, 1, head.TaxNumber, head.Date, head.Title,
                                  head.MainTitle, head.Databases);
    });
    const QByteArray columnBlock = TextBytes([&](QIODevice &file) {
        lists.WriteTextDataRow(file, {MunkszColumnLine(items.params)}, LabelLayout);
        lists.WriteTextDataRow(file, {MunkszWorkNumberLine(*items.params.MunkaszamTable)}, LabelLayout);
        lists.WriteTextRuleLine(file, ItemLayout);
        lists.WriteTextColumnHeaders(file,
                                     {"Oszlop\\Megn.", "Hó", "Nap", "T.o.", "K.o.", "Bizonylatszám", "Megnevezés",
                                      "Megjegyzés", "Érték"},
                                     ItemLayout);
        lists.WriteTextRuleLine(file, ItemLayout);
    });
    const TFloorPageHeader pageHeader(pageOne, columnBlock);
    const QByteArray pageBreak = TextBytes([&](QIODevice &file) { lists.WriteTextPageBreak(file, ItemLayout); });
    const QByteArray doubleRule = TextBytes([&](QIODevice &file) { lists.WriteTextDoubleRuleLine(file, ItemLayout); });
    const QByteArray closing = TextBytes([&](QIODevice &file) { lists.WriteTextEnd(file, ItemLayout); });

    TFloorItemTables tables(items);
    const QByteArray path = QFile::encodeName(g_workDir + QStringLiteral("floor.txt"));
    const QByteArray temporary = path + ".tmp";
    QByteArray line;
    int page = 1;
    ResetPeakMemory();
    for (auto _ : state) {
        FILE *file = std::fopen(temporary.constData(), "wb");
        const auto write = [&](const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file); };
        page = 1;
        int lines = 0;
        const auto header = [&] {
            pageHeader.Write(file, page, line);
            lines = BlockLines;
        };
        const auto room = [&] {
            if (LinesPerPage < lines + 4) {
                ++page;
                write(pageBreak);
                header();
            }
            ++lines;
        };
        header();
        tables.Walk(
            [&](sqlite3_stmt *workNumber, bool first) {
                if (!first) {
                    room();
                    write(doubleRule);
                }
                room();
                line.resize(0);
                TFloorCell label;
                label.Add(sqlite3_column_text(workNumber, 0)).Add(' ').Add(' ').Add(' ').Add(' ')
                    .Add(sqlite3_column_text(workNumber, 1));
                AppendFloorCell(line, label, LabelWidths[0], false);
                AppendFloorCell(line, TFloorCell(), LabelWidths[1], true);
                line.append("\r\n");
                write(line);
                room();
                write(doubleRule);
            },
            [&](sqlite3_stmt *item) {
                room();
                line.resize(0);
                for (int column = 0; column < 8; ++column)
                    AppendFloorCell(line, TFloorCell().Add(sqlite3_column_text(item, column)), ItemWidths[column], false);
                AppendFloorCell(line, FloorAmount(sqlite3_column_double(item, 8)), ItemWidths[8], true);
                line.append("\r\n");
                write(line);
            });
        write(closing);
        std::fflush(file);
        fdatasync(fileno(file));
        std::fclose(file);
        std::rename(temporary.constData(), path.constData());
    }
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(path)).size());
    state.counters["pages"] = page;
    ReportPeakSinceReset(state);
    // A floor that writes another file measures nothing.
    const QByteArray routeBytes = TextBytes([&](QIODevice &file) {
        WriteMunkszText(lists, file, items.result, items.detail, items.params, head);
    });
    QFile written(QString::fromLocal8Bit(path));
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != routeBytes)
        state.SkipWithError("the floor's file differs from the route's");
}

void BM_ItemsPdf(benchmark::State &state)
{
    TComputedItems &items = ComputedItems();
    const QString fileName = g_workDir + QStringLiteral("msz3.pdf");
    const TRouteDialogs dialogs = FileDialogs(fileName);
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        WritePdfListing(dialogs, QStringLiteral("msz3.pdf"), 0, [&](TPDFReport &report) {
            WriteMunkszPdf(report, items.result, items.detail, items.params);
            pages = report.PageCount;
        });
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}

// The same cells at the same places: portrait A4, 10 mm side and 15 mm top and bottom
// margins, one line a row in the item row's columns, the captions at the top of each page, a
// rule under each work number's heading and after its items; the texts read from the same
// tables by bare SQLite inside the timing, the amounts formatted by printf.
void BM_ItemsPdfFloor(benchmark::State &state)
{
    TComputedItems &items = ComputedItems();
    TFloorItemTables tables(items);
    const auto amount = [](double value) { return QString::fromLatin1(FloorAmount(value).Bytes); };
    const QString fileName = g_workDir + QStringLiteral("floor.pdf");
    int pages = 0;
    ResetPeakMemory();
    for (auto _ : state) {
        TPDFReport probe;
        probe.SetOrientation(0);
        probe.SetFontFamily(0);
        TPdfRowDef &definition = probe.RowDefs[1];
        const QStringList captions = {"", "", "Munkaszám", "Hó", "Nap", "T.o.", "K.o.", "Bizonylatszám",
                                      "Megnevezés", "Megjegyzés", "Érték"};
        const double widths[] = {0, 0, 14, 5, 5, 5, 5, 12, 24, 15, 15};
        definition.ColCount = 11;
        for (int column = 1; column <= 11; ++column) {
            definition.Texts[column] = captions[column - 1];
            definition.WidthPct[column] = widths[column - 1];
            definition.Align[column] = column == 11 ? 2 : 0;
        }
        probe.PrintRow(1, false);
        const TPdfRowDef &row = probe.RowDefs[1];
        const QString fontName = probe.Pdf->FontName(probe.Pdf->FontCount());
        TPdfFloorPage page(row, fontName);
        bool first = true;
        bool open = false;
        tables.Walk(
            [&](sqlite3_stmt *workNumber, bool) {
                if (open) {
                    page.Pdf.DrawLine(10, page.Y, 200, page.Y);
                    page.Y -= 3;
                }
                page.Line({QString(), QString(), Text(workNumber, 0) + QStringLiteral("    ") + Text(workNumber, 1)}, first);
                first = false;
                open = true;
                page.Pdf.DrawLine(10, page.Y, 200, page.Y);
            },
            [&](sqlite3_stmt *item) {
                page.Line({QString(), QString(), QString(), Text(item, 1), Text(item, 2), Text(item, 3), Text(item, 4),
                           Text(item, 5), Text(item, 6), Text(item, 7), amount(sqlite3_column_double(item, 8))},
                          false);
            });
        page.Pdf.DrawLine(10, page.Y, 200, page.Y);
        page.Pdf.SaveToFile(fileName);
        pages = page.Pdf.PageCount();
    }
    state.counters["pages"] = pages;
    ReportPeakSinceReset(state);
}

const bool g_textPair = RunOnceAlternately("BM_ItemsText", BM_ItemsText,
                                           "BM_ItemsTextFloor", BM_ItemsTextFloor);

const bool g_pdfPair = RunOnceAlternately("BM_ItemsPdf", BM_ItemsPdf,
                                          "BM_ItemsPdfFloor", BM_ItemsPdfFloor);

} // namespace

int main(int argc, char **argv)
{
    return RunListingBenchmarks(argc, argv, g_cacheRoot, g_workDir);
}
