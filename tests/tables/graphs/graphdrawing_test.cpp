/*
 * Tests TGraphDrawing::Draw on its own. It takes a graph record, its columns and a month period,
 * evaluates each column's formula through the TKif that SetUp wires to the fixture's NapTable and
 * database, and returns a TChartSpec, or nothing with ErrorText set when a formula fails. The Draw
 * helper keeps ErrorText and the period as Draw leaves it, because Draw may swap its ends. The
 * tests check how columns become series or points for each graph kind and type, along with values,
 * labels, colours, legend and footer against what the fixture's data yields.
 */
#include "graphfixture.h"

#include "tables/graphs/graphdrawing.h"

#include "database/books/zkdb.h"

namespace {

const QString Sum511 = QStringLiteral("SUM('511'; 1; 12)");
const QString Sum521 = QStringLiteral("SUM('521'; 1; 12)");

class GraphDrawingTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The nap table is opened for the fixture year and handed to kif together with the
        // database; TearDown closes it.
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        kif.NapTable = &nap;
        kif.ZKDB = db.get();
    }

    void TearDown() override
    {
        db->CloseNapTable(nap);
        GraphFixture::TearDown();
    }

    std::optional<TChartSpec> Draw(const TGrafika &graph, std::vector<TGReszlet> columns, int from, int to)
    {
        TGraphPeriod period{from, to};
        TGraphDrawing drawing(kif, *db);
        auto chart = drawing.Draw(graph, columns, period);
        errorText = drawing.ErrorText;
        drawnPeriod = period;
        return chart;
    }

    static QList<double> Values(const TChartSeriesSpec &series)
    {
        QList<double> values;
        for (const TChartPoint &point : series.Points)
            values.append(point.Value);
        return values;
    }

    static QStringList Labels(const TChartSeriesSpec &series)
    {
        QStringList labels;
        for (const TChartPoint &point : series.Points)
            labels.append(point.Label);
        return labels;
    }

    TTable nap;
    TKif kif;
    QString errorText;
    TGraphPeriod drawnPeriod;
};

} // namespace

TEST_F(GraphDrawingTest, MonthlyBarsGiveEachColumnItsMonthsAlone)
{
    // PeriodMode is set beforehand to show that Draw turns it off.
    db->PeriodMode = true;
    const auto chart = Draw(Graph("2", "1", 1), {Column("Anyag", Sum511, 0x00FF00), Column("Bér", Sum521)}, 3, 5);
    ASSERT_TRUE(chart);
    EXPECT_FALSE(db->PeriodMode) << "the graphs read the chart's turnovers";
    EXPECT_EQ(chart->Kind, TChartKind::Bar);
    ASSERT_EQ(chart->Series.size(), 2);
    EXPECT_EQ(Values(chart->Series[0]), QList<double>({100, 50, 0}));
    EXPECT_EQ(Values(chart->Series[1]), QList<double>({5, 0, 0}));
    EXPECT_EQ(Labels(chart->Series[0]), QStringList({"március", "április", "május"}));
    EXPECT_EQ(chart->Series[0].Caption, QStringLiteral("Anyag"));
    // 0x00FF00 comes out green in either byte order, since green sits in the middle byte; the
    // default column colour comes out red, from its low byte.
    EXPECT_EQ(chart->Series[0].Color, QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(chart->Series[1].Color, QColor(0xFF, 0x00, 0x00)) << "red in the low byte";
    EXPECT_TRUE(chart->Legend);
    EXPECT_TRUE(chart->Grid);
    EXPECT_EQ(chart->Title, QStringLiteral("Ráfordítások havonta"));
    EXPECT_EQ(chart->XTitle, QStringLiteral("Hónap"));
    EXPECT_EQ(chart->YTitle, QStringLiteral("Ft"));
    EXPECT_EQ(chart->Foot, QStringLiteral("Időszak: március - május"));
}

TEST_F(GraphDrawingTest, YearlyBarsSumThePeriodOrTheMonthsTheFormulaNames)
{
    // A yearly bar graph is one series with one point per column: 155 over months 3 to 5 through
    // TOL and IG, and 172 over the full year.
    const auto chart = Draw(Graph("1", "1"), {Column("Időszak", "SUM('5'; TOL; IG)"), Column("Év", "SUM('5'; 1; 12)")}, 3, 5);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->Series.size(), 1);
    EXPECT_EQ(Values(chart->Series[0]), QList<double>({155, 172}));
    EXPECT_EQ(Labels(chart->Series[0]), QStringList({"Időszak", "Év"}));
    EXPECT_TRUE(chart->ColorByPoint);
    EXPECT_TRUE(chart->Legend) << "yearly bars always list their columns";
}

TEST_F(GraphDrawingTest, ALaterFirstMonthIsSwappedWithTheLast)
{
    // From 10 and To 3 become 3 and 10, so months 3 to 10 inclusive give 8 points.
    const auto chart = Draw(Graph("2", "2"), {Column("Anyag", Sum511)}, 10, 3);
    ASSERT_TRUE(chart);
    EXPECT_EQ(drawnPeriod.From, 3);
    EXPECT_EQ(drawnPeriod.To, 10);
    EXPECT_EQ(chart->Foot, QStringLiteral("Időszak: március - október"));
    EXPECT_EQ(chart->Series[0].Points.size(), 8);
}

TEST_F(GraphDrawingTest, TheOpeningAloneIsOnePointPerColumn)
{
    // Period 0 to 0 gives a single point labelled "nyitó" per column: 20 for account 511 and 0 for
    // 521.
    const auto chart = Draw(Graph("2", "1"), {Column("Anyag", Sum511), Column("Bér", Sum521)}, 0, 0);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->Series.size(), 2);
    EXPECT_EQ(Labels(chart->Series[0]), QStringList({"nyitó"}));
    EXPECT_EQ(Values(chart->Series[0]), QList<double>({20}));
    EXPECT_EQ(Values(chart->Series[1]), QList<double>({0}));
}

TEST_F(GraphDrawingTest, AMonthlyPieTakesTheFirstColumnsMonthsInTheMonthColours)
{
    // A monthly pie reads only the first column, one point per month from 3 to 5, each point in
    // its own month's colour rather than the column's colour.
    const auto chart = Draw(Graph("2", "3"), {Column("Anyag", Sum511), Column("Bér", Sum521)}, 3, 5);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Kind, TChartKind::Pie);
    ASSERT_EQ(chart->Series.size(), 1);
    EXPECT_EQ(Values(chart->Series[0]), QList<double>({100, 50, 0}));
    EXPECT_EQ(chart->Series[0].Points[0].Color, QColor(0x00FF00));
    EXPECT_EQ(chart->Series[0].Points[1].Color, QColor(0x800000));
}

TEST_F(GraphDrawingTest, LegendAndSeriesFollowTheColumns)
{
    struct Case
    {
        const char *jellege;
        const char *tipus;
        int columns;
        qsizetype series;
        bool legend;
    };
    // Monthly types give one series per column, with a legend only when there is more than one;
    // yearly graphs always show a legend.
    const Case cases[] = {
        {"2", "1", 1, 1, false}, {"2", "1", 2, 2, true}, {"2", "2", 1, 1, false},
        {"2", "2", 6, 6, true},  {"2", "1", 6, 6, true}, {"1", "1", 1, 1, true},
        {"1", "3", 1, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.jellege << c.tipus << " with " << c.columns << " columns");
        std::vector<TGReszlet> columns;
        for (int i = 0; i < c.columns; ++i)
            columns.push_back(Column(QStringLiteral("O%1").arg(i), Sum511, 0x10 * i));
        const auto chart = Draw(Graph(c.jellege, c.tipus), columns, 1, 4);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->Series.size(), c.series);
        EXPECT_EQ(chart->Legend, c.legend);
        if (QString(c.jellege) == "2" && c.columns == 6) {
            // Column i has colour 0x10 * i, so the sixth, with i = 5, is 0x50 in the low byte and
            // comes out as QColor(0x50, 0, 0).
            EXPECT_EQ(chart->Series[5].Color, QColor(0x50, 0, 0)) << "the sixth column is its own series";
        }
    }
}

TEST_F(GraphDrawingTest, AnEmptyFormulaDrawsNothing)
{
    // Columns with an empty or blank formula are skipped; the pie still reads only the first
    // column, so it has no points.
    const auto monthly = Draw(Graph("2", "1"), {Column("Üres", "  "), Column("Bér", Sum521)}, 3, 5);
    ASSERT_TRUE(monthly);
    ASSERT_EQ(monthly->Series.size(), 1);
    EXPECT_EQ(monthly->Series[0].Caption, QStringLiteral("Bér"));
    const auto yearly = Draw(Graph("1", "1"), {Column("Üres", ""), Column("Bér", Sum521)}, 3, 5);
    ASSERT_TRUE(yearly);
    EXPECT_EQ(Labels(yearly->Series[0]), QStringList({"Bér"}));
    const auto pie = Draw(Graph("2", "3"), {Column("Üres", ""), Column("Bér", Sum521)}, 3, 5);
    ASSERT_TRUE(pie);
    EXPECT_TRUE(pie->Series[0].Points.isEmpty()) << "a monthly pie reads only the first column";
}

TEST_F(GraphDrawingTest, AnUnknownKindDrawsNothingWithoutAMessage)
{
    // Kind "1" with type "2" draws nothing and leaves ErrorText empty.
    EXPECT_FALSE(Draw(Graph("1", "2"), {Column("Anyag", Sum511)}, 3, 5));
    EXPECT_TRUE(errorText.isEmpty());
}

TEST_F(GraphDrawingTest, AFormulaThatFailsStopsTheDrawingAndNamesItsColumn)
{
    // With the nap table closed the formula fails, so Draw returns nothing and ErrorText names the
    // column in „” quotes.
    db->CloseNapTable(nap);
    EXPECT_FALSE(Draw(Graph("2", "1"), {Column("Anyag", Sum511)}, 3, 5));
    EXPECT_TRUE(errorText.contains(QStringLiteral("„Anyag”"))) << errorText.toStdString();
}
