/*
 * Tests how charts are built: UniqueCategoryKeys makes repeated labels distinct, and TChartScene
 * builds a QChart from a TChartSpec and draws it into a picture of the given size. YearlyBars
 * builds a single bar series coloured point by point, with a legend. Rendered paints the scene's
 * picture onto a white image so that pixels can be checked. The checks cover duplicate captions,
 * per-bar colours, pie shares and the space a foot line takes.
 */
#include "platform/charts/categorykeys.h"
#include "platform/charts/chartscene.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <gtest/gtest.h>

namespace {

// All scenes are drawn at 800 by 500.
const QSizeF Size(800, 500);

// Labels, values and colours must be of equal length, as each label index is also used for the
// other two lists.
TChartSpec YearlyBars(const QStringList &labels, const QList<double> &values, const QList<QColor> &colors)
{
    TChartSpec spec;
    spec.Kind = TChartKind::Bar;
    spec.ColorByPoint = true;
    spec.Legend = true;
    TChartSeriesSpec series;
    for (qsizetype i = 0; i < labels.size(); ++i)
        series.Points.append({labels[i], values[i], colors[i]});
    spec.Series.append(series);
    return spec;
}

QImage Rendered(const TChartScene &scene)
{
    // Filling with white first leaves any pixel the picture does not paint white.
    QImage image(scene.Size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, scene.Picture());
    return image;
}

} // namespace

TEST(CategoryKeysTest, RepeatedLabelsGetOneMoreZeroWidthSpaceEach)
{
    // The key is built from the zero-width space U+200B.
    const QString z(QChar(0x200B));
    // The nth repeat of a label gets n spaces: the third "a" becomes "a" plus two spaces, while
    // "b" stays unchanged.
    EXPECT_EQ(UniqueCategoryKeys({"", "", "a", "a", "b", "a"}),
              QStringList({"", z, "a", "a" + z, "b", "a" + z + z}));
    // A label typed with the space already does not take another's key.
    EXPECT_EQ(UniqueCategoryKeys({"a", "a" + z, "a"}), QStringList({"a", "a" + z, "a" + z + z}));
}

TEST(ChartSceneTest, YearlyBarsWithEqualCaptionsEachKeepTheirBarAndLabel)
{
    // There are five points but only three distinct captions; all five must keep a bar value and
    // an axis category.
    const TChartScene scene(YearlyBars({"", "", "a", "a", "b"}, {1, 2, 3, 4, 5}, QList<QColor>(5, Qt::red)), Size);
    const auto *bars = qobject_cast<QBarSeries *>(scene.Chart().series().at(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets().size(), 1);
    EXPECT_EQ(bars->barSets().at(0)->count(), 5);
    const auto *axis = qobject_cast<QBarCategoryAxis *>(scene.Chart().axes(Qt::Horizontal).at(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->count(), 5);
}

// Qt Charts colours a set as a whole; the repainting of each bar rests on its internals.
TEST(ChartSceneTest, EachBarOfAYearlyGraphIsRenderedInItsOwnColour)
{
    const TChartScene scene(YearlyBars({"Bevétel", "Kiadás"}, {100, 60}, {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0xFF)}),
                            Size);
    // The legend is hidden because the scene draws its own legend, for which the chart rect leaves
    // room at the right.
    EXPECT_FALSE(scene.Chart().legend()->isVisible()) << "the scene lists the bars itself";
    const QImage image = Rendered(scene);
    const QRectF plot = scene.Chart().plotArea();
    // Two categories: the bars stand around a quarter and three quarters of the plot's width,
    // both reaching below its vertical middle.
    const int y = int(plot.bottom() - 10);
    EXPECT_EQ(image.pixelColor(int(plot.left() + plot.width() / 4), y), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(image.pixelColor(int(plot.left() + plot.width() * 3 / 4), y), QColor(0x00, 0x00, 0xFF));
    EXPECT_LT(scene.ChartRect().width(), Size.width()) << "room at the right for the own legend";
}

TEST(ChartSceneTest, PieSlicesShowTheirShareAndLeaveOutValuesOfZeroOrBelow)
{
    TChartSpec spec;
    spec.Kind = TChartKind::Pie;
    spec.Legend = true;
    spec.ColorByPoint = true;
    // Only 100 and 50 count, so the shares are 100/150 = 66.7 % and 50/150 = 33.3 %, written with
    // a decimal comma; 0 and -5 get no slice.
    spec.Series.append({QString(), QColor(), {{"március", 100, QColor(0x00FF00)}, {"április", 50, QColor(0x800000)},
                                              {"május", 0, QColor(0x000080)}, {"június", -5, QColor(0x800080)}}});
    const TChartScene scene(spec, Size);
    const auto *pie = qobject_cast<QPieSeries *>(scene.Chart().series().at(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices().at(0)->label(), QStringLiteral("március 66,7 %"));
    EXPECT_EQ(pie->slices().at(0)->color(), QColor(0x00FF00));
    EXPECT_EQ(pie->slices().at(1)->label(), QStringLiteral("április 33,3 %"));
    EXPECT_EQ(pie->slices().at(1)->color(), QColor(0x800000));
}

TEST(ChartSceneTest, TheFootTakesALineUnderTheChart)
{
    TChartSpec spec;
    spec.Series.append({"a", Qt::red, {{"január", 1, Qt::red}}});
    // The height without a foot is the baseline that the foot must shrink.
    const double withoutFoot = TChartScene(spec, Size).ChartRect().height();
    spec.Foot = QStringLiteral("Időszak: január - január");
    const TChartScene scene(spec, Size);
    EXPECT_LT(scene.ChartRect().height(), withoutFoot);
    // The picture still covers the whole 800 by 500 size.
    EXPECT_EQ(scene.Picture().boundingRect(), QRect(0, 0, 800, 500));
}
