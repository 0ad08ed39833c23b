// Speed of the user-defined graphs over the generated year (500-column chart), each step
// against Qt Charts alone, same run:
//   YearlyBars     a yearly bar graph of 500 columns, each SUM of one column over TOL, IG:
//                  evaluated, built and laid out on its A4 page (the chart recorded as a picture)
//   MonthlyLines   a monthly line graph of 100 columns over the months 0 to 12, the same way
//   ...Metafile    the same chart (already evaluated) built and written as a Windows metafile
//   ...Floor       Qt Charts alone: the same series, axes and size built from the values and
//                  rendered into a QPicture, the least the chart library does for that chart
// The graphs are evaluated as the graph window does it: in one state of the company's books.
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"
#include "postingmix.h"
#include "yeargenerator.h"

#include "tables/formula/kif.h"
#include "tables/graphs/graphdrawing.h"
#include "tables/graphs/graphpage.h"

#include "database/books/zkdb.h"
#include "database/records/grafika.h"
#include "platform/charts/chartscene.h"
#include "platform/metafile/wmffile.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/table.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QValueAxis>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int YearlyColumns = 500;
constexpr int MonthlyColumns = 100;

QString g_cacheRoot;

TGrafika Graph(const QString &jellege, const QString &tipus)
{
    TGrafika graph;
    graph.fejlec = QStringLiteral("Számlaforgalom");
    graph.xtengely = QStringLiteral("Számla");
    graph.ytengely = QStringLiteral("Ft");
    graph.jellege = jellege;
    graph.tipus = tipus;
    graph.racs = 1;
    return graph;
}

// One column per chart account, in the chart's order, each in a colour of its own.
std::vector<TGReszlet> Columns(int count)
{
    const QStringList codes = PostingMix::ChartCodes();
    std::vector<TGReszlet> columns;
    for (int i = 0; i < count; ++i) {
        TGReszlet column;
        column.oszlopsz = i + 1;
        column.felirat = codes[i % codes.size()];
        column.keplet = QStringLiteral("SUM('%1'; TOL; IG)").arg(codes[i % codes.size()]);
        column.szin = (i * 0x3A5F17) & 0xFFFFFF;
        columns.push_back(column);
    }
    return columns;
}

struct TBenchGraph
{
    TGrafika Graph;
    int Columns;
    TGraphPeriod Period;
};

const TBenchGraph YearlyBars{Graph(QStringLiteral("1"), QStringLiteral("1")), YearlyColumns, {1, 12}};
const TBenchGraph MonthlyLines{Graph(QStringLiteral("2"), QStringLiteral("2")), MonthlyColumns, {0, 12}};

// The chart of the graph, evaluated over the generated year as "&Lista" does.
std::optional<TChartSpec> Evaluate(benchmark::State &state, TZKDB &db, int year, const TBenchGraph &graph)
{
    TTable nap;
    if (!db.OpenNapTable(nap, year)) {
        state.SkipWithError("the chart cannot be opened");
        return std::nullopt;
    }
    TKif kif;
    kif.NapTable = &nap;
    kif.ZKDB = &db;
    std::vector<TGReszlet> columns = Columns(graph.Columns);
    TGraphPeriod period = graph.Period;
    std::optional<TChartSpec> chart;
    ReadInOneState(db.DataDir, TGraphDrawing::TablesRead(year),
                   [&](bool) { chart = TGraphDrawing(kif, db).Draw(graph.Graph, columns, period); });
    db.CloseNapTable(nap);
    if (!chart)
        state.SkipWithError("a formula failed");
    return chart;
}

void RunProgram(benchmark::State &state, const TBenchGraph &graph)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    int bands = 0;
    for (auto _ : state) {
        const auto chart = Evaluate(state, db, year.Year, graph);
        if (!chart)
            break;
        const TChartScene scene(*chart, GraphChartSize);
        bands = GraphPage(scene).Page(0).Bands.size();
    }
    benchmark::DoNotOptimize(bands);
    ReportPeakMemory(state);
}

void RunMetafile(benchmark::State &state, const TBenchGraph &graph)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    const auto chart = Evaluate(state, db, year.Year, graph);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("grafikon.wmf"));
    for (auto _ : state) {
        if (!chart)
            break;
        const TChartScene scene(*chart, GraphChartSize);
        if (!WriteWmfFile(fileName, GraphChartSize, [&scene](QPainter &painter) { scene.Paint(painter); }))
            state.SkipWithError("the metafile cannot be written");
    }
    state.counters["bytes"] = double(QFileInfo(fileName).size());
    ReportPeakMemory(state);
}

// Floor: the series, the category and value axes built straight from the values at the same
// size and rendered into a picture; no evaluation, no page, no legend or foot of our own.
void RunFloor(benchmark::State &state, const TBenchGraph &graph)
{
    const TGeneratedYear year = GeneratedYear(g_cacheRoot);
    TZKDB db(year.Dir);
    const auto chart = Evaluate(state, db, year.Year, graph);
    int size = 0;
    for (auto _ : state) {
        if (!chart)
            break;
        QGraphicsScene scene;
        auto *qchart = new QChart;
        scene.addItem(qchart);
        auto *x = new QBarCategoryAxis;
        auto *y = new QValueAxis;
        qchart->addAxis(x, Qt::AlignBottom);
        qchart->addAxis(y, Qt::AlignLeft);
        if (chart->Kind == TChartKind::Bar) {
            auto *set = new QBarSet(QString());
            for (const TChartPoint &point : chart->Series.first().Points) {
                set->append(point.Value);
                x->append(point.Label + QString::number(x->count()));
            }
            auto *bars = new QBarSeries;
            bars->append(set);
            qchart->addSeries(bars);
        } else {
            for (const TChartPoint &point : chart->Series.first().Points)
                x->append(point.Label);
            for (const TChartSeriesSpec &series : chart->Series) {
                auto *line = new QLineSeries;
                line->setName(series.Caption);
                line->setColor(series.Color);
                for (qsizetype i = 0; i < series.Points.size(); ++i)
                    line->append(double(i), series.Points[i].Value);
                qchart->addSeries(line);
            }
        }
        for (QAbstractSeries *series : qchart->series()) {
            series->attachAxis(x);
            series->attachAxis(y);
        }
        qchart->setGeometry(QRectF(QPointF(0, 0), QSizeF(GraphChartSize)));
        QPicture picture;
        QPainter painter(&picture);
        scene.render(&painter, qchart->geometry(), qchart->geometry());
        painter.end();
        size = int(picture.size());
    }
    state.counters["picture_bytes"] = size;
    ReportPeakMemory(state);
}

void BM_YearlyBars(benchmark::State &state) { RunProgram(state, YearlyBars); }
void BM_YearlyBarsMetafile(benchmark::State &state) { RunMetafile(state, YearlyBars); }
void BM_YearlyBarsFloor(benchmark::State &state) { RunFloor(state, YearlyBars); }
void BM_MonthlyLines(benchmark::State &state) { RunProgram(state, MonthlyLines); }
void BM_MonthlyLinesMetafile(benchmark::State &state) { RunMetafile(state, MonthlyLines); }
void BM_MonthlyLinesFloor(benchmark::State &state) { RunFloor(state, MonthlyLines); }

BENCHMARK(BM_YearlyBars)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_YearlyBarsMetafile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_YearlyBarsFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MonthlyLines)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MonthlyLinesMetafile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MonthlyLinesFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The charts are widgets of a scene: they need the GUI, which needs no screen here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    g_cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, g_cacheRoot);
}
