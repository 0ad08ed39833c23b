#pragma once

#include "platform/charts/chartspec.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TGReszlet;
class TGrafika;
class TKif;
class TZKDB;

// The months of a drawing, 0 (the opening) to 12.
struct TGraphPeriod
{
    int From = 0;
    int To = 12;
};

// What "&Lista" evaluates, without the window: the open year's turnovers (the company's period
// mode switched off) through each column's formula, handed on as the chart to draw.
//
// - Monthly bar and line graphs: a series per column whose formula is not empty, a point per
//   month of the period (the formula evaluated for that month alone), named in the legend
//   when the graph has more than one column.
// - Yearly bar graphs: a bar per column, the formula evaluated once (TOL and IG the period),
//   each in its own colour, always with a legend.
// - Pies: a slice per column (yearly), or per month of the first column with the fixed month
//   colours (monthly).
//
// A column with an empty formula adds nothing. A formula that fails to evaluate stops the
// drawing: nothing is drawn from half the values.
class TGraphDrawing
{
public:
    // kif: the graph window's context, its NapTable set; zkdb: the company, whose period mode
    // the drawing switches off and leaves off.
    TGraphDrawing(TKif &kif, TZKDB &zkdb);

    // The chart of the graph over the period, which comes back in order (a later first month
    // is swapped with the last). The columns keep their values (Values). No chart: an unknown
    // kind or type (ErrorText empty), or a formula that failed (ErrorText says which and why).
    std::optional<TChartSpec> Draw(const TGrafika &graph, std::vector<TGReszlet> &columns, TGraphPeriod &period);
    QString ErrorText;

    // The tables a drawing over the year's chart reads (see TableLayouts::RunTables): the chart.
    static QStringList TablesRead(int year);

    // "nyitó", "január" ... "december": the points' labels and the period line's months.
    static QString MonthName(int month);

private:
    bool Evaluate(TGReszlet &column, int month, double &value);
    bool DrawMonthly(std::vector<TGReszlet> &columns, TChartSpec &chart);
    bool DrawYearly(std::vector<TGReszlet> &columns, TChartSpec &chart);
    bool DrawMonthlyPie(std::vector<TGReszlet> &columns, TChartSpec &chart);

    TKif &m_kif;
    TZKDB &m_zkdb;
    TGraphPeriod m_period;
};
