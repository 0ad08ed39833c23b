#pragma once

#include "platform/charts/chartspec.h"

#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <memory>

class QChart;
class QGraphicsScene;
class QPainter;

// A chart built from its description with Qt Charts and laid out at a size in pixels, ready to
// be painted: the chart itself at the top left, the foot line under it and, for a chart that
// colours each bar on its own, a legend of its own at the right (Qt Charts lists a bar set as
// one entry). The layout is done when the constructor returns; nothing waits for events.
//
// Charts differ from the component the graphs were designed for in three ways: a bar set is
// coloured as a whole, so bars coloured one by one are repainted after the layout; the axis
// merges equal category texts, so the categories get unique keys (UniqueCategoryKeys); and
// there is no three-dimensional view, so pies are flat.
class TChartScene
{
public:
    TChartScene(const TChartSpec &spec, const QSizeF &size);
    ~TChartScene();
    TChartScene(const TChartScene &) = delete;
    TChartScene &operator=(const TChartScene &) = delete;

    QSizeF Size() const { return m_size; }
    // The chart as built, for what it shows.
    QChart &Chart() const { return *m_chart; }
    // The rectangle the chart takes, without the foot and the own legend.
    QRectF ChartRect() const { return m_chartRect; }

    // Paints everything into (0, 0, width, height) of the painter.
    void Paint(QPainter &painter) const;
    // The same recorded, its bounding rectangle the whole size.
    QPicture Picture() const;

private:
    void AddBarsOrLines();
    void AddPie();
    void AddAxes(const QStringList &categories);
    void PaintBarsByPoint();
    bool HasOwnLegend() const;
    static double LegendLineHeight();
    qsizetype OwnLegendEntries() const;
    // Measures the labels shown: computed once, kept in m_ownLegendWidth.
    double OwnLegendWidth() const;
    double FootHeight() const;
    void PaintOwnLegend(QPainter &painter) const;
    void PaintFoot(QPainter &painter) const;

    TChartSpec m_spec;
    QSizeF m_size;
    std::unique_ptr<QGraphicsScene> m_scene;
    QChart *m_chart;  // owned by the scene
    double m_ownLegendWidth = 0;
    QRectF m_chartRect;
};
