// Speed of a grid that shows a table: moves the table makes itself while the grid follows (a
// loop over the table, the search edit's Down), the refresh timer's tick on an unchanged table,
// and, to compare the tick with, one page of rows read through a fresh cursor.
#include "benchmain.h"
#include "benchtable.h"

#include "controls/tmdbgrid.h"

#include "platform/tableengine/table.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int SmallRows = 1000;
constexpr int LargeRows = 100000;
constexpr int Moves = 10000;
constexpr int PageRows = 256;

QString TableName(int rows)
{
    return QStringLiteral("rows%1").arg(rows);
}

void Create(const QString &dir, const QString &name)
{
    TTable table;
    table.SetDatabaseName(dir);
    table.SetTableName(name);
    table.FieldDefs().Add(QStringLiteral("K"), TFieldType::ftInteger);
    table.FieldDefs().Add(QStringLiteral("NEV"), TFieldType::ftString, 30);
    table.FieldDefs().Add(QStringLiteral("D"), TFieldType::ftDate);
    table.FieldDefs().Add(QStringLiteral("A"), TFieldType::ftFloat);
    table.IndexDefs().Add(QString(), QStringLiteral("K"), ixPrimary);
    table.CreateTable();
}

void FillRow(TTable &table, int key)
{
    table.FieldByName(QStringLiteral("K"))->SetAsInteger(key);
    table.FieldByName(QStringLiteral("NEV"))->SetAsString(QStringLiteral("Munkaszám %1").arg(key));
    table.FieldByName(QStringLiteral("D"))->SetAsDateTime(45000 + key % 365);
    table.FieldByName(QStringLiteral("A"))->SetAsFloat(key * 1.5);
}

void ReportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// A window's grid on its own cursor of the table.
class GridOnTable
{
public:
    GridOnTable(const QString &dir, int rows)
    {
        m_table.SetDatabaseName(dir);
        m_table.SetTableName(TableName(rows));
        m_table.Open();
        m_grid.resize(800, 600);
        m_grid.SetDataSet(&m_table);
        m_grid.show();
        QApplication::processEvents();
    }

    TTable &Table() { return m_table; }
    TMDBGrid &Grid() { return m_grid; }

private:
    TTable m_table;
    TMDBGrid m_grid;
};

// The same number of moves whatever the table's size: on a small table the loop starts over
// at its end.
void MovesWithGrid(benchmark::State &state, const QString &dir)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<GridOnTable>(dir, rows);
        TTable &table = shown->Table();
        state.ResumeTiming();
        for (int move = 0; move < Moves; ++move) {
            table.Next();
            if (table.Eof())
                table.First();
        }
        benchmark::DoNotOptimize(table.GetBookmark());
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_move"] = benchmark::Counter(double(Moves) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportPeakMemory(state);
}

// The refresh timer on a table nobody wrote to, the grid standing some pages down.
void TickOnUnchangedTable(benchmark::State &state, const QString &dir)
{
    GridOnTable shown(dir, int(state.range(0)));
    for (int move = 0; move < 3 * PageRows; ++move)
        shown.Table().Next();
    for (auto _ : state)
        shown.Grid().Refresh();
    ReportPeakMemory(state);
}

// What the grid's model does to read a page: a cursor of its own, opened, read and closed.
void FreshCursorPage(benchmark::State &state, const QString &dir)
{
    const QString name = TableName(int(state.range(0)));
    for (auto _ : state) {
        TTable reader;
        reader.SetDatabaseName(dir);
        reader.SetTableName(name);
        reader.Open();
        int read = 0;
        for (; !reader.Eof() && read < PageRows; reader.Next(), ++read) {
            for (int field = 0; field < reader.FieldCount(); ++field)
                benchmark::DoNotOptimize(reader.Fields(field)->AsString());
        }
    }
    ReportPeakMemory(state);
}

} // namespace

// The data root, the settings and the tables go to a temporary directory, never to the user's
// own; the grid needs no screen.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    UseTemporaryHome(root.path());
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString dir = root.path() + QLatin1Char('/');
    for (const int rows : {SmallRows, LargeRows}) {
        Create(dir, TableName(rows));
        AppendRows(dir, TableName(rows), rows, FillRow);
    }
    benchmark::RegisterBenchmark("MovesWithGrid", MovesWithGrid, dir)
        ->ArgName("rows")->Arg(SmallRows)->Arg(LargeRows)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("TickOnUnchangedTable", TickOnUnchangedTable, dir)
        ->ArgName("rows")->Arg(SmallRows)->Arg(LargeRows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FreshCursorPage", FreshCursorPage, dir)
        ->ArgName("rows")->Arg(SmallRows)->Arg(LargeRows)->Unit(benchmark::kMicrosecond);
    RunBenchmarks(argc, argv);
    return 0;
}
