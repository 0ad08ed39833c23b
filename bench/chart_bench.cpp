// Speed of the chart of accounts windows on a chart of 2,000 columns, each beside its floor in
// the same run:
// - the column grid's search edit following a typed beginning (GridSearch) beside one bare
//   prepared query of as many rows and columns as the grid reads from the same beginnings
//   (BareGridPage, typed and far alike): the page's first row is the nearest row, so the page
//   alone is the floor; the engine's FindNearest on the same beginnings shows the positioning's
//   own share;
// - the automatic-code dialog's column list switched between the debit and the credit columns
//   (the list filtered for the field's side and moved to its text, the list grid following),
//   beside one bare prepared query of a page of one side's columns from the same beginnings, as
//   many rows and columns as the list reads; and the whole move between the two column fields
//   as the user makes it (the focus moving, the left field's check, the list switched).
// The windows are painted outside the timed part: the figures are the windows' own work.
#include "benchmain.h"
#include "benchsqlite.h"

#include "database/records/fokszamadat.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "masterdata/autocodes/akkrules.h"
#include "masterdata/autocodes/frmnakk.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "controls/tmdbgrid.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

constexpr int Year = 2024;
constexpr int Columns = 2000;
QString g_companyDir;
// The rows the dialog's column list and the column grid read after a far move.
int g_listRows = 0;
int g_gridRows = 0;
// The fields the column grid shows.
const char *const GridFields = "N04, N06, IDEGEN, N15, N08, N10, N12, N22, N18, N20";

// Codes 1000..2999; odd codes are credit columns, even ones debit columns, all bookable.
void FillChart(TZKDB &db)
{
    TTable nap;
    db.OpenNapTable(nap, Year);
    TTransaction transaction;
    transaction.Add(nap);
    transaction.Start();
    for (int index = 0; index < Columns; ++index) {
        TFokSzamAdat column;
        column.N04 = QString::number(1000 + index);
        column.N06 = QStringLiteral("Oszlop %1").arg(index);
        column.N10 = qint16(index % 2);
        column.N15 = 1;
        db.WriteNapRow(nap, column, true);
    }
    transaction.Commit();
    db.CloseNapTable(nap);
}

// A beginning per step, spread over the chart: each step jumps far.
QString Prefix(int step)
{
    return QString::number(1000 + (step * 37) % (Columns - 100)).left(3);
}

// The search edit's text per keystroke as a user types codes one after another: "", "1", "10",
// "103", "1037", "", "1", ...
QString Typed(int step)
{
    const QString code = QString::number(1000 + (step / 5 * 37) % (Columns - 100));
    return code.left(step % 5);
}

// The windows paint what the step changed, outside the timed part.
void PaintUntimed(benchmark::State &state)
{
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
}

// beginning: the text of a step.
void EngineFindNearest(benchmark::State &state, QString (*beginning)(int))
{
    TZKDB db(g_companyDir);
    TTable nap;
    db.OpenNapTable(nap, Year);
    int step = 0;
    for (auto _ : state) {
        nap.FindNearest({beginning(step++)});
        benchmark::DoNotOptimize(nap.GetBookmark());
    }
    db.CloseNapTable(nap);
}

// The search edit of "Könyvelési oszlopok" given a text: the table found, the grid on it.
// painted: the window paints what each step changed (untimed) before the next step; the
// painting leaves the step's data out of the processor's caches, so the step is timed both ways.
void GridSearch(benchmark::State &state, QString (*beginning)(int), bool painted)
{
    TZKDB db(g_companyDir);
    // A window of the menu: closing deletes it.
    auto *window = new TfrmNFoToGrid(db);
    TfrmNFoToGrid &grid = *window;
    if (!grid.OpenNapTable()) {
        grid.close();
        QApplication::processEvents();
        state.SkipWithError("the column grid did not open");
        return;
    }
    grid.resize(800, 600);
    grid.show();
    QApplication::processEvents();
    auto *search = grid.findChild<QLineEdit *>(QStringLiteral("chedKeres"));
    auto *view = grid.findChild<TMDBGrid *>(QStringLiteral("DBGrid1"));
    int step = 0;
    for (auto _ : state) {
        const QString text = beginning(step++);
        search->setText(text);
        if (!grid.Record().N04.startsWith(text)
            || view->model()->index(view->currentIndex().row(), 0).data().toString() != grid.Record().N04) {
            state.SkipWithError("the grid is not on the typed beginning");
            break;
        }
        if (painted)
            PaintUntimed(state);
    }
    grid.close();
    QApplication::processEvents();
}

// The page's plan: a search of an index on the code from the beginning, in the index's order.
bool PlanSearchesTheCodeIndex(sqlite3 *db, const char *sql)
{
    const QString plan = QueryPlan(db, QString::fromUtf8(sql));
    return plan.contains(QLatin1String("SEARCH data USING INDEX")) && plan.contains(QLatin1String("N04>?"))
           && !plan.contains(QLatin1String("TEMP B-TREE"));
}

QString CollationOf(TZKDB &db)
{
    TTable nap;
    db.OpenNapTable(nap, Year);
    const TIndexDef *index = nap.IndexDefs().Find(nap.IndexName());
    const bool caseInsensitive = index && index->IsCaseInsensitive();
    db.CloseNapTable(nap);
    return caseInsensitive ? QStringLiteral("HU_CI") : QStringLiteral("HU_CS");
}

// One page of rows from each step's beginning, in the code's index order, the shown fields
// only, straight from SQLite with a statement prepared once: the least a window showing a page
// from the nearest row reads. The plan searches the code's index from the beginning and stops
// after the page (EXPLAIN QUERY PLAN: "SEARCH data USING INDEX ... (N04>?)", no temporary
// B-tree for the order), checked before the timing.
void BarePage(benchmark::State &state, QString (*beginning)(int), const char *fields, const char *condition,
              const int *pageRows)
{
    TZKDB chart(g_companyDir);
    const QString collation = CollationOf(chart);
    TTable nap;
    chart.OpenNapTable(nap, Year);
    const QString path = nap.FilePath();
    chart.CloseNapTable(nap);
    sqlite3 *db = nullptr;
    Check(OpenBare(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY), db);
    HuCollation::Register(db);
    sqlite3_stmt *page = Prepare(db, QStringLiteral("SELECT rowid, %2 FROM data WHERE %3 AND N04 >= ?1 COLLATE %1 "
                                                    "ORDER BY N04 COLLATE %1, rowid LIMIT ?2")
                                         .arg(collation, QLatin1String(fields), QLatin1String(condition)));
    if (!PlanSearchesTheCodeIndex(db, sqlite3_sql(page))) {
        state.SkipWithError("the page's plan does not search the code's index in order");
        sqlite3_finalize(page);
        sqlite3_close(db);
        return;
    }
    const int columns = sqlite3_column_count(page);
    int step = 0;
    for (auto _ : state) {
        const QByteArray prefix = beginning(step++).toUtf8();
        sqlite3_bind_text(page, 1, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(page, 2, *pageRows);
        int rows = 0;
        while (sqlite3_step(page) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(page, 0));
            for (int column = 1; column < columns; ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(page, column));
            ++rows;
        }
        sqlite3_reset(page);
        if (rows != *pageRows) {
            state.SkipWithError("short page");
            break;
        }
    }
    state.counters["rows"] = *pageRows;
    state.counters["fields"] = columns - 1;
    sqlite3_finalize(page);
    sqlite3_close(db);
}

// "Automata kontírkód" for a new code, shown, with a code typed and a column in each column
// field, the focus in the debit field.
class TCodeDialog
{
public:
    TCodeDialog() : m_dialog(m_db)
    {
        m_db.OpenAkkTable(m_akk, Year);
        m_dialog.SetTable(&m_akk);
        m_dialog.SetTag(1);
        Opened = m_dialog.OpenNapTable();
        m_dialog.show();
        QApplication::processEvents();
        Code = m_dialog.findChild<QLineEdit *>(QStringLiteral("edAkkID"));
        Debit = m_dialog.findChild<QLineEdit *>(QStringLiteral("chedAkkTartOszl"));
        Credit = m_dialog.findChild<QLineEdit *>(QStringLiteral("chedAkkKovOszl"));
        Code->setText(QStringLiteral("K1"));
        Debit->setText(QStringLiteral("1000"));
        Credit->setText(QStringLiteral("1001"));
        Debit->setFocus();
        QApplication::processEvents();
    }
    ~TCodeDialog()
    {
        m_dialog.close();
        m_db.CloseAkkTable(m_akk);
    }

    // The focus moves into the field; the left field's check runs once it has settled, the
    // painting waits.
    void Enter(QLineEdit *field)
    {
        field->setFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The list switched for a column field as entering the field switches it.
    void ShowColumnsFor(bool credit, const QString &beginning)
    {
        AkkRules::ShowColumnsFor(m_dialog.ColumnList(), credit ? AkkRules::CreditField : AkkRules::DebitField,
                                 beginning);
    }
    // The list on the side's columns, on the beginning or past it.
    bool ListOn(bool credit, const QString &beginning) const
    {
        return m_dialog.isVisible() && m_dialog.Column().N04.left(3) >= beginning
               && m_dialog.Column().N10 == (credit ? 1 : 0);
    }
    int ListRows() const { return m_dialog.findChild<TMDBGrid *>(QStringLiteral("dbFoToGrid"))->model()->rowCount(); }

    bool Opened = false;
    QLineEdit *Code = nullptr;
    QLineEdit *Debit = nullptr;
    QLineEdit *Credit = nullptr;

private:
    TZKDB m_db{g_companyDir};
    TTable m_akk;
    TfrmNAkk m_dialog;
};

// Steps alternately to the credit and the debit columns, each on a beginning spread over the
// chart: `move` (the dialog, the side, the beginning) is the timed step, the list must end on the
// side's columns at the beginning. painted: as for the grid's search.
template <class Move>
void ListSteps(benchmark::State &state, bool painted, Move move)
{
    TCodeDialog dialog;
    if (!dialog.Opened) {
        state.SkipWithError("the column list did not open");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const bool credit = step % 2 == 0;
        const QString prefix = Prefix(step++);
        move(dialog, credit, prefix);
        if (!dialog.ListOn(credit, prefix)) {
            state.SkipWithError("the list is not on the side's columns and beginning");
            break;
        }
        if (painted)
            PaintUntimed(state);
    }
    state.counters["list_rows"] = dialog.ListRows();
}

// Every step is one switch between the column fields as the user makes it: the left field
// (holding a valid column of its side) checked, the list filtered for the entered field's side
// and on its text (a beginning).
void DialogFilteredList(benchmark::State &state, bool painted)
{
    ListSteps(state, painted, [&state](TCodeDialog &dialog, bool credit, const QString &prefix) {
        QLineEdit *entered = credit ? dialog.Credit : dialog.Debit;
        state.PauseTiming();
        (credit ? dialog.Debit : dialog.Credit)->setText(credit ? QStringLiteral("1000") : QStringLiteral("1001"));
        entered->setText(prefix);
        state.ResumeTiming();
        dialog.Enter(entered);
    });
}

// Every step switches the list alone, as entering a column field switches it.
void DialogColumnList(benchmark::State &state, bool painted)
{
    ListSteps(state, painted, [](TCodeDialog &dialog, bool credit, const QString &prefix) {
        dialog.ShowColumnsFor(credit, prefix);
    });
}

// The rows the column grid holds after a far move: the floor's page.
int GridRowsAfterMove()
{
    TZKDB db(g_companyDir);
    auto *window = new TfrmNFoToGrid(db);
    int rows = 0;
    if (window->OpenNapTable()) {
        window->resize(800, 600);
        window->show();
        QApplication::processEvents();
        // Far past the rows read when the window opened.
        window->findChild<QLineEdit *>(QStringLiteral("chedKeres"))->setText(Prefix(20));
        rows = window->findChild<TMDBGrid *>(QStringLiteral("DBGrid1"))->model()->rowCount();
    }
    window->close();
    QApplication::processEvents();
    return rows;
}

// The rows the dialog's list holds after one switch: the floor's page.
int ListRowsAfterSwitch()
{
    TCodeDialog dialog;
    dialog.Credit->setText(Prefix(1));
    dialog.Enter(dialog.Credit);
    QApplication::processEvents();
    return dialog.ListRows();
}

} // namespace

// The data root, the settings and the company go to a temporary directory, never to the user's
// own; the windows need no screen.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitProgramContext();
    // The settings as a user has them: the refresh timers tick every few seconds.
    Kini->Load();
    Param->Ev = Year;
    g_companyDir = root.path() + QStringLiteral("/ceg/");
    QDir().mkpath(g_companyDir);
    {
        TZKDB db(g_companyDir);
        if (db.CreateCompanyTables() != 0 || db.CreateYear(Year, false) < 0)
            return 3;
        FillChart(db);
    }
    g_listRows = ListRowsAfterSwitch();
    g_gridRows = GridRowsAfterMove();
    benchmark::RegisterBenchmark("EngineFindNearest/typed", EngineFindNearest, Typed)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearch/typed", GridSearch, Typed, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearch/typed/painted", GridSearch, Typed, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EngineFindNearest/far", EngineFindNearest, Prefix)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearch/far", GridSearch, Prefix, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearch/far/painted", GridSearch, Prefix, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareGridPage/typed", BarePage, Typed, GridFields, "1", &g_gridRows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareGridPage/far", BarePage, Prefix, GridFields, "1", &g_gridRows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareFilteredPage", BarePage, Prefix, "N04, N06", "N10 = 'I'", &g_listRows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DialogColumnList", DialogColumnList, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DialogColumnList/painted", DialogColumnList, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DialogFilteredList", DialogFilteredList, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DialogFilteredList/painted", DialogFilteredList, true)->Unit(benchmark::kMicrosecond);
    RunBenchmarks(argc, argv);
    FinalizeProgramContext();
    return 0;
}
