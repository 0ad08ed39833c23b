// Speed of the journal entry windows on a full year: the monthly window over a user's A table of
// 100,000 rows in drawer 1 (500-column chart, balance lists naming four prefixes) opened, its
// first page shown, Ctrl+End, Page Up; a Page Down in the middle of the table; the maintenance
// window over a SAV of 100,000 rows. The floors are the bare SQLite statements that give the
// same screen: the first and the last page in key order, with the monthly window's balances in
// one pass over its drawer (the maintenance window shows none and counts nothing, so its floor
// reads the two pages alone), and one page query. Beside them, the maintenance window's screen
// built with bare Qt over the same pages, for Qt's own share of that window.
#include "barearchivewindow.h"
#include "benchsqlite.h"
#include "benchyear.h"

#include "journal/entry/frmnrogzito.h"
#include "platform/tableengine/collation.h"
#include "controls/tmdbgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

constexpr int InputRows = 100000;
constexpr int PageRows = 256;

BenchYear::Book *book = nullptr;

QString InputName()
{
    return TZKDB::YearTableName(BenchYear::Year, QStringLiteral("01A"));
}

QString SavName()
{
    return TZKDB::YearTableName(BenchYear::Year, QStringLiteral("SAV"));
}

// Rows of drawer 1 (the A table) or posted rows of drawers 1..5 (SAV).
void FillEntries(const QString &tableName, bool posted)
{
    TTable table;
    book->Db().OpenTable(tableName, QString(), table);
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    std::mt19937 random(7);
    for (int row = 0; row < InputRows; ++row) {
        table.Append();
        table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(posted ? 1 + row % 5 : 1);
        table.FieldByName(QStringLiteral("EGYEZ"))->SetAsInteger(posted ? row + 1 : 0);
        table.FieldByName(QStringLiteral("A02"))->SetAsString(BenchYear::TwoDigits(1 + int(random() % 12)));
        table.FieldByName(QStringLiteral("A04"))->SetAsString(BenchYear::TwoDigits(1 + int(random() % 28)));
        table.FieldByName(QStringLiteral("A08"))->SetAsString(BenchYear::ColumnCode(int(random() % BenchYear::Columns)));
        table.FieldByName(QStringLiteral("A10"))->SetAsString(BenchYear::ColumnCode(int(random() % BenchYear::Columns)));
        table.FieldByName(QStringLiteral("A12"))->SetAsString(QStringLiteral("B-%1").arg(row));
        table.FieldByName(QStringLiteral("A18"))->SetAsString(QStringLiteral("Tétel %1").arg(row));
        table.FieldByName(QStringLiteral("PNEV"))->SetAsString(QStringLiteral("Partner %1").arg(row % 300));
        table.FieldByName(QStringLiteral("A20"))->SetAsFloat(double(random() % 10000000) / 100);
        table.Post();
    }
    transaction.Commit();
}

void SendKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

void ReportMemory(benchmark::State &state, const TfrmNRogzito &window)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["grid_rows"] = window.dbgridSeged->model()->rowCount();
}

// Opens the window, shows its first page, Ctrl+End, Page Up.
void OpenAndBrowse(benchmark::State &state, TEntryTag tag)
{
    for (auto _ : state) {
        TfrmNRogzito window(tag, book->Db(), nullptr, nullptr);
        window.resize(860, 720);
        if (!window.OpenTables())
            state.SkipWithError("the table set was not opened");
        window.show();
        SendKey(window.dbgridSeged, Qt::Key_End, Qt::ControlModifier);
        SendKey(window.dbgridSeged, Qt::Key_PageUp);
        benchmark::DoNotOptimize(window.CurRow().KULCS);
        ReportMemory(state, window);
        window.close();
    }
}

void EntryWindow(benchmark::State &state)
{
    OpenAndBrowse(state, TEntryTag::Entry);
}

void ArchiveWindow(benchmark::State &state)
{
    OpenAndBrowse(state, TEntryTag::Archive);
}

// Page Down in the middle of the table, the window open.
void PageDownInTheMiddle(benchmark::State &state)
{
    TfrmNRogzito window(TEntryTag::Entry, book->Db(), nullptr, nullptr);
    window.resize(860, 720);
    window.OpenTables();
    window.show();
    window.Tables().Arc.FindKey({1, InputRows / 2});
    for (auto _ : state)
        SendKey(window.dbgridSeged, Qt::Key_PageDown);
    ReportMemory(state, window);
    window.close();
}

sqlite3 *OpenFile(const QString &tableName)
{
    sqlite3 *db = nullptr;
    OpenBare(QFile::encodeName(book->Db().DataDir + tableName + QStringLiteral(".db")).constData(), &db, SQLITE_OPEN_READONLY);
    HuCollation::Register(db);
    return db;
}

const QString Where = QStringLiteral("FIOKKOD = 1 AND A02 <> '0' AND A02 <> '00'");
const QString PageColumns = QStringLiteral("A02, A04, A08, A10, A11, A12, A18, PNEV, A20");

// The pending amount of the rows in a list pair: A20 once for each of A08 and A10 beginning
// with the increasing item, less once for each beginning with the decreasing one; each column's
// beginning is cut once.
QString Pending(const char *increasing, const char *decreasing)
{
    const auto sign = [&](const char *column) {
        return QStringLiteral("CASE substr(%1, 1, 3) WHEN '%2' THEN 1 WHEN '%3' THEN -1 ELSE 0 END")
            .arg(QLatin1String(column), QLatin1String(increasing), QLatin1String(decreasing));
    };
    return QStringLiteral("sum(A20 * (%1 + %2))").arg(sign("A08"), sign("A10"));
}

// A page of the rows from the first in key order, or from the last backwards.
QString EndPage(const QString &where, bool last, const QString &columns = PageColumns)
{
    return QStringLiteral("SELECT %1 FROM data WHERE %2 ORDER BY %3 LIMIT %4")
        .arg(columns, where, last ? QStringLiteral("FIOKKOD DESC, KULCS DESC") : QStringLiteral("FIOKKOD, KULCS"))
        .arg(PageRows);
}

// The first and the last page of the rows in key order: the screen the window opens on and
// the one Ctrl+End shows (Page Up stays inside it).
void FirstAndLastPage(sqlite3 *db, const QString &where, const QString &columns = PageColumns)
{
    RunStored(db, EndPage(where, false, columns));
    RunStored(db, EndPage(where, true, columns));
}

// Opens the input table's file and the chart's, then counts the drawer's rows and sums their
// cash and bank pending amounts in one pass over them, looks the four balance items up among
// the chart's column codes (none is one, so no base is summed: an item naming no column adds
// nothing) and reads the two pages: no statement reads a row the screen does not need.
void EntryWindowFloor(benchmark::State &state)
{
    const QString nap = book->Db().DataDir + TZKDB::YearTableName(BenchYear::Year, QStringLiteral("NAP")) + ".db";
    const QString countAndPending = QStringLiteral("SELECT count(*), %1, %2 FROM data WHERE %3")
                                        .arg(Pending("100", "110"), Pending("120", "130"), Where);
    const QString items = QStringLiteral("SELECT N04 FROM nap.data WHERE N04 IN ('100', '110', '120', '130')");
    {
        sqlite3 *db = OpenFile(InputName());
        Run(db, QStringLiteral("ATTACH '%1' AS nap").arg(nap));
        ExpectPlan(db, items, QStringLiteral("USING COVERING INDEX pk (N04=?)"));
        sqlite3_close(db);
    }
    for (auto _ : state) {
        sqlite3 *db = OpenFile(InputName());
        Run(db, QStringLiteral("ATTACH '%1' AS nap").arg(nap));
        Run(db, countAndPending);
        Run(db, items);
        FirstAndLastPage(db, Where);
        sqlite3_close(db);
    }
}

// The maintenance window's drawer, and its pages' columns: the grid's and those of the fields
// that show the current row.
const QString ArchiveDrawer = QStringLiteral("FIOKKOD = 1");
const QString ArchiveColumns = PageColumns + QStringLiteral(", PBIZ, A14, A16, AFADAT");

QString ArchivePage(bool last)
{
    return EndPage(ArchiveDrawer, last, ArchiveColumns);
}

// Both of the maintenance window's pages seek the drawer in the key's index.
void ExpectArchivePlans()
{
    sqlite3 *db = OpenFile(SavName());
    for (const bool last : {false, true})
        ExpectPlan(db, ArchivePage(last), QStringLiteral("SEARCH data USING INDEX pk (FIOKKOD=?)"));
    sqlite3_close(db);
}

// Opens SAV's file and reads the two pages, with the columns of the grid and of the fields that
// show the current row: the maintenance window shows no balances and counts no rows, and the
// rows its fields show (the first, the last, the one Page Up reaches) are rows of these pages,
// so this is all its screen needs. Each statement seeks the drawer in the key's index; the
// window's Ctrl+End asks for the last page the same way, backwards under the drawer's filter
// with no key to start from.
void ArchiveWindowFloor(benchmark::State &state)
{
    ExpectArchivePlans();
    for (auto _ : state) {
        sqlite3 *db = OpenFile(SavName());
        FirstAndLastPage(db, ArchiveDrawer, ArchiveColumns);
        sqlite3_close(db);
    }
}

// Not a floor but a yardstick: the maintenance window's screen as bare Qt and bare SQLite give
// it. SAV's file is opened, the window's shown widgets are built plain, the first page is read
// into the grid's model and its first row into the fields, and the window is shown; Ctrl+End
// reads the last page backwards and shows its last row, Page Up moves the view a screen up and
// shows that row; the window is closed and destroyed. The pages are the floor's statements. It
// tells how much of the window is Qt's own cost, whatever the program does; its captions and
// header are measured on each size pass, as plain Qt does, where the window measures each once.
void ArchiveScreenInBareQt(benchmark::State &state)
{
    ExpectArchivePlans();
    for (auto _ : state) {
        sqlite3 *db = OpenFile(SavName());
        BareArchiveWindow window;
        window.resize(860, 720);
        for (const bool last : {false, true}) {
            sqlite3_stmt *page = Prepare(db, ArchivePage(last));
            window.Model->Read(page, PageRows, last);
            sqlite3_finalize(page);
            window.ShowRow(last ? window.Model->rowCount() - 1 : 0);
            if (!last)
                window.show();
        }
        SendKey(window.Grid, Qt::Key_PageUp);
        window.ShowRow(window.Grid->currentIndex().row());
        benchmark::DoNotOptimize(window.Grid->currentIndex().row());
        window.close();
        sqlite3_close(db);
    }
}

// One page after the key in the middle, sought on the key's both columns: the rows before it
// are never read.
void PageQueryFloor(benchmark::State &state)
{
    sqlite3 *db = OpenFile(InputName());
    const QString page = QStringLiteral("SELECT %1 FROM data WHERE %2 AND KULCS > %3 ORDER BY FIOKKOD, KULCS LIMIT %4")
                             .arg(PageColumns, Where).arg(InputRows / 2).arg(PageRows);
    ExpectPlan(db, page, QStringLiteral("SEARCH data USING INDEX pk (FIOKKOD=? AND KULCS>?)"));
    for (auto _ : state)
        RunStored(db, page);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchYear::Book year;
    book = &year;
    year.Db().CreateWorkTables(BenchYear::Year, 1, false);
    FillEntries(InputName(), false);
    FillEntries(SavName(), true);
    Param->AltPar.AP08 = QStringLiteral("100,");
    Param->AltPar.AP10 = QStringLiteral("110,");
    Param->AltPar.AP12 = QStringLiteral("120,");
    Param->AltPar.AP14 = QStringLiteral("130,");
    benchmark::RegisterBenchmark("EntryWindow", EntryWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("EntryWindowFloor", EntryWindowFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("ArchiveWindow", ArchiveWindow)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("ArchiveWindowFloor", ArchiveWindowFloor)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("ArchiveScreenInBareQt", ArchiveScreenInBareQt)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("PageDownInTheMiddle", PageDownInTheMiddle)->Unit(benchmark::kMicrosecond)->Iterations(200);
    benchmark::RegisterBenchmark("PageQueryFloor", PageQueryFloor)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    book = nullptr;
    return 0;
}
