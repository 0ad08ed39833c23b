#include "chartscene.h"

#include "categorykeys.h"

#include "platform/log/logcategories.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace {

// The set-up's metric twin of Arial, the font the graphs were designed in.
const QString FontFamily = QStringLiteral("Liberation Sans");

QFont ChartFont(int pixelSize, bool bold)
{
    QFont font(FontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont TitleFont() { return ChartFont(18, true); }
QFont AxisTitleFont() { return ChartFont(13, true); }
QFont LabelFont() { return ChartFont(11, false); }
QFont FootFont() { return ChartFont(14, true); }

constexpr double LegendSwatch = 12;   // the colour square of an own legend entry
constexpr double LegendGap = 6;
constexpr double LegendMaxShare = 0.4;  // of the width, the most an own legend takes

QStringList PointLabels(const TChartSeriesSpec &series)
{
    QStringList labels;
    labels.reserve(series.Points.size());
    for (const TChartPoint &point : series.Points)
        labels.append(point.Label);
    return labels;
}

// "66,7 %": the share with one decimal, as the program writes numbers.
QString PercentText(double share)
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(share * 100, 'f', 1) + QStringLiteral(" %");
}

} // namespace

TChartScene::TChartScene(const TChartSpec &spec, const QSizeF &size)
    : m_spec(spec), m_size(size), m_scene(std::make_unique<QGraphicsScene>()), m_chart(new QChart)
{
    m_scene->addItem(m_chart);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundRoundness(0);
    // A shadow is a bitmap effect: nothing a metafile holds.
    m_chart->setDropShadowEnabled(false);
    m_chart->setTitle(spec.Title);
    m_chart->setTitleFont(TitleFont());
    m_chart->legend()->setFont(LabelFont());
    m_chart->legend()->setAlignment(Qt::AlignRight);
    if (spec.Kind == TChartKind::Pie)
        AddPie();
    else
        AddBarsOrLines();
    m_chart->legend()->setVisible(spec.Legend && !HasOwnLegend());
    m_ownLegendWidth = OwnLegendWidth();
    m_chartRect = QRectF(0, 0, m_size.width() - m_ownLegendWidth, m_size.height() - FootHeight());
    m_chart->setGeometry(m_chartRect);
    if (spec.Kind == TChartKind::Bar && spec.ColorByPoint)
        PaintBarsByPoint();
}

TChartScene::~TChartScene() = default;

void TChartScene::AddBarsOrLines()
{
    const QStringList categories = m_spec.Series.isEmpty() ? QStringList() : PointLabels(m_spec.Series.first());
    if (m_spec.Kind == TChartKind::Bar) {
        auto *bars = new QBarSeries;
        for (const TChartSeriesSpec &series : m_spec.Series) {
            auto *set = new QBarSet(series.Caption);
            set->setColor(series.Color);
            set->setBorderColor(series.Color.darker(150));
            for (const TChartPoint &point : series.Points)
                set->append(point.Value);
            bars->append(set);
        }
        m_chart->addSeries(bars);
    } else {
        for (const TChartSeriesSpec &series : m_spec.Series) {
            auto *line = new QLineSeries;
            line->setName(series.Caption);
            line->setPen(QPen(series.Color, 2));
            for (qsizetype i = 0; i < series.Points.size(); ++i)
                line->append(double(i), series.Points[i].Value);
            m_chart->addSeries(line);
        }
    }
    AddAxes(categories);
}

// The category axis at the bottom without grid lines, the value axis at the left with dashed
// grid lines when asked; no axis at the top or right.
void TChartScene::AddAxes(const QStringList &categories)
{
    auto *x = new QBarCategoryAxis;
    x->append(UniqueCategoryKeys(categories));
    x->setTitleText(m_spec.XTitle);
    x->setTitleFont(AxisTitleFont());
    x->setLabelsFont(LabelFont());
    x->setGridLineVisible(false);
    auto *y = new QValueAxis;
    y->setTitleText(m_spec.YTitle);
    y->setTitleFont(AxisTitleFont());
    y->setLabelsFont(LabelFont());
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setGridLineVisible(m_spec.Grid);
    QPen grid = y->gridLinePen();
    grid.setStyle(Qt::DashLine);
    y->setGridLinePen(grid);
    y->setMinorGridLineVisible(false);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series : m_chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (m_spec.Kind == TChartKind::Line) {
        // A line's range is its own values; the bars' includes zero, and so does the line's.
        y->setRange(std::min(y->min(), 0.0), std::max(y->max(), 0.0));
    }
    y->applyNiceNumbers();
}

// A value of 0 or below makes no slice: a pie shows shares of a positive whole.
void TChartScene::AddPie()
{
    auto *pie = new QPieSeries;
    if (!m_spec.Series.isEmpty()) {
        double total = 0;
        for (const TChartPoint &point : m_spec.Series.first().Points)
            total += std::max(point.Value, 0.0);
        for (const TChartPoint &point : m_spec.Series.first().Points) {
            if (point.Value <= 0)
                continue;
            QPieSlice *slice = pie->append(point.Label + u' ' + PercentText(point.Value / total), point.Value);
            slice->setColor(point.Color);
            slice->setBorderColor(Qt::black);
            slice->setLabelVisible(true);
            slice->setLabelFont(LabelFont());
        }
    }
    m_chart->addSeries(pie);
}

// Qt Charts colours a bar set as a whole: after the layout each bar item, in the order of its
// position, takes its point's colour. The bar items are QGraphicsRectItems that are QObjects
// of the class Bar (Qt 6.4), children of the chart.
void TChartScene::PaintBarsByPoint()
{
    QList<QGraphicsRectItem *> bars;
    for (QGraphicsItem *item : m_scene->items()) {
        auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        auto *object = rect ? dynamic_cast<QObject *>(rect) : nullptr;
        if (object && object->metaObject()->className() == QByteArrayView("Bar"))
            bars.append(rect);
    }
    std::sort(bars.begin(), bars.end(), [](const QGraphicsRectItem *a, const QGraphicsRectItem *b) {
        return a->sceneBoundingRect().center().x() < b->sceneBoundingRect().center().x();
    });
    const QList<TChartPoint> &points = m_spec.Series.first().Points;
    if (bars.size() != points.size()) {
        qCWarning(lcPlatform) << "chart:" << bars.size() << "bar items for" << points.size() << "bars";
        return;
    }
    for (qsizetype i = 0; i < bars.size(); ++i) {
        bars[i]->setBrush(points[i].Color);
        bars[i]->setPen(QPen(points[i].Color.darker(150)));
    }
}

bool TChartScene::HasOwnLegend() const
{
    return m_spec.Kind == TChartKind::Bar && m_spec.ColorByPoint && m_spec.Legend && !m_spec.Series.isEmpty();
}

double TChartScene::LegendLineHeight()
{
    return std::max(QFontMetricsF(LabelFont()).height(), LegendSwatch) + 2;
}

// The entries that fit the chart's height, from the first; the rest are left out.
qsizetype TChartScene::OwnLegendEntries() const
{
    if (!HasOwnLegend())
        return 0;
    const double height = m_size.height() - FootHeight() - LegendGap;
    return std::min(m_spec.Series.first().Points.size(), qsizetype(std::max(height, 0.0) / LegendLineHeight()));
}

double TChartScene::OwnLegendWidth() const
{
    if (!HasOwnLegend())
        return 0;
    const QFontMetricsF metrics(LabelFont());
    double widest = 0;
    for (qsizetype i = 0; i < OwnLegendEntries(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_spec.Series.first().Points[i].Label));
    return std::min(LegendSwatch + 3 * LegendGap + widest, m_size.width() * LegendMaxShare);
}

double TChartScene::FootHeight() const
{
    return m_spec.Foot.isEmpty() ? 0 : 2 * QFontMetricsF(FootFont()).height();
}


void TChartScene::Paint(QPainter &painter) const
{
    m_scene->render(&painter, m_chartRect, m_chartRect);
    PaintOwnLegend(painter);
    PaintFoot(painter);
}

// One entry per bar, from the top; entries that do not fit the chart's height are left out.
void TChartScene::PaintOwnLegend(QPainter &painter) const
{
    const QFont font = LabelFont();
    const QFontMetricsF metrics(font);
    const double lineHeight = LegendLineHeight();
    const QRectF area(m_chartRect.right(), m_chartRect.top() + LegendGap, m_ownLegendWidth, m_chartRect.height());
    painter.save();
    painter.setFont(font);
    double y = area.top();
    for (qsizetype i = 0; i < OwnLegendEntries(); ++i) {
        const TChartPoint &point = m_spec.Series.first().Points[i];
        const QRectF swatch(area.left() + LegendGap, y + (lineHeight - LegendSwatch) / 2, LegendSwatch, LegendSwatch);
        painter.setPen(point.Color.darker(150));
        painter.setBrush(point.Color);
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        const QRectF text(swatch.right() + LegendGap, y, area.right() - swatch.right() - LegendGap, lineHeight);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(point.Label, Qt::ElideRight, text.width()));
        y += lineHeight;
    }
    painter.restore();
}

void TChartScene::PaintFoot(QPainter &painter) const
{
    if (m_spec.Foot.isEmpty())
        return;
    painter.save();
    painter.setFont(FootFont());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, m_chartRect.bottom(), m_size.width(), FootHeight()), Qt::AlignCenter, m_spec.Foot);
    painter.restore();
}

QPicture TChartScene::Picture() const
{
    QPicture picture;
    QPainter painter(&picture);
    Paint(painter);
    painter.end();
    picture.setBoundingRect(QRect(QPoint(0, 0), m_size.toSize()));
    return picture;
}
