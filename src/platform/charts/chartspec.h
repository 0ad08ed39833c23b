#pragma once

#include <QColor>
#include <QList>
#include <QString>

// What a chart shows, without the chart component: the program's drawings hand this to the
// chart layer, which builds, lays out and paints it.

enum class TChartKind { Bar, Line, Pie };

// One bar, point or slice: its category or slice label, its value and, where the chart colours
// each point on its own (ColorByPoint), its colour.
struct TChartPoint
{
    QString Label;
    double Value = 0;
    QColor Color;
};

// One bar set or line: its legend caption and colour and its points, one per category.
struct TChartSeriesSpec
{
    QString Caption;
    QColor Color;
    QList<TChartPoint> Points;
};

struct TChartSpec
{
    TChartKind Kind = TChartKind::Bar;
    QString Title;   // bold, above the chart
    QString Foot;    // bold, below the chart
    QString XTitle;  // the category axis (bar and line)
    QString YTitle;  // the value axis (bar and line)
    bool Grid = false;     // dashed grid lines of the value axis
    bool Legend = false;   // the series (or, ColorByPoint, the points) listed with their colours
    // Each point in its own colour, listed on its own in the legend: one series whose bars (or
    // slices) stand for different things. Otherwise a series is coloured as a whole.
    bool ColorByPoint = false;
    // Bar and line: the categories are the first series' point labels, shared by every series.
    // Pie: the first series' points are the slices.
    QList<TChartSeriesSpec> Series;
};
