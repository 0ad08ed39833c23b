/*
 * Turns a graph record and its columns into a chart description for a period of months. Draw puts
 * the period in order, stores it in m_period, gives the formula context its month range and
 * switches the company's period mode off; it then picks one of three drawers by jellege and tipus.
 * Each drawer runs the column formulas through Evaluate, which writes every result into the
 * column's Values and, on failure, fills ErrorText. The drawers read m_period, so they depend on
 * Draw having set it first.
 */
#include "graphdrawing.h"

#include "graphrules.h"

#include "tables/formula/kif.h"

#include "controls/tcolor.h"
#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/records/grafika.h"
#include "platform/log/logcategories.h"

#include <array>
#include <utility>

namespace {

// Months 0..12 use Values at their own index, so the single yearly result is kept in the slot
// after December.
constexpr int YearlyValue = 13;  // the index of a yearly graph's value among a column's Values

const std::array<const char16_t *, 13> MonthNames = {
    u"nyitó", u"január",    u"február", u"március", u"április", u"május",   u"június",
    u"július", u"augusztus", u"szept.",  u"október", u"november", u"december",
};

// The slices of a monthly pie by month 0..12, as RGB.
constexpr std::array<QRgb, 13> MonthColors = {
    0xC0C0C0, 0x008080, 0xFFFF00, 0x00FF00, 0x800000, 0x000080, 0x800080,
    0xFF0000, 0x00FFFF, 0x0000FF, 0x808080, 0xFF00FF, 0x008000,
};

QString Formula(const TGReszlet &column)
{
    // Trimmed, so a formula of nothing but spaces counts as empty and its column is skipped.
    return column.keplet.trimmed();
}

} // namespace

TGraphDrawing::TGraphDrawing(TKif &kif, TZKDB &zkdb)
    : m_kif(kif), m_zkdb(zkdb)
{
}

QStringList TGraphDrawing::TablesRead(int year)
{
    return TableLayouts::RunTables({}, {year}, {QStringLiteral("NAP")});
}

QString TGraphDrawing::MonthName(int month)
{
    return QString::fromUtf16(MonthNames.at(size_t(month)));
}

std::optional<TChartSpec> TGraphDrawing::Draw(const TGrafika &graph, std::vector<TGReszlet> &columns,
                                              TGraphPeriod &period)
{
    ErrorText.clear();
    // Example: From 9 and To 3 become 3..9, and the caller sees the swap because period is taken
    // by reference.
    if (period.From > period.To)
        std::swap(period.From, period.To);
    m_period = period;
    // The formula context gets the whole period, which a yearly formula uses when it is evaluated
    // once.
    m_kif.FromMonth = qint16(period.From);
    m_kif.ToMonth = qint16(period.To);
    // Switched off here and not switched back.
    m_zkdb.PeriodMode = false;

    TChartSpec chart;
    chart.Title = graph.fejlec;
    chart.Foot = QStringLiteral("Időszak: ") + MonthName(period.From) + QStringLiteral(" - ") + MonthName(period.To);
    chart.XTitle = graph.xtengely;
    chart.YTitle = graph.ytengely;
    // Only a stored 1 draws the grid; 0 or any other value draws none.
    chart.Grid = graph.racs == 1;
    bool drawn = false;
    // Monthly bar or line, yearly bar or pie, and monthly pie are drawn. Any other pair, such as a
    // yearly line graph, leaves drawn false and returns no chart while ErrorText stays empty.
    if (graph.jellege == GraphRules::Monthly && (graph.tipus == GraphRules::Bar || graph.tipus == GraphRules::Line)) {
        chart.Kind = graph.tipus == GraphRules::Bar ? TChartKind::Bar : TChartKind::Line;
        drawn = DrawMonthly(columns, chart);
    } else if (graph.jellege == GraphRules::Yearly && (graph.tipus == GraphRules::Bar || graph.tipus == GraphRules::Pie)) {
        chart.Kind = graph.tipus == GraphRules::Bar ? TChartKind::Bar : TChartKind::Pie;
        drawn = DrawYearly(columns, chart);
    } else if (graph.jellege == GraphRules::Monthly && graph.tipus == GraphRules::Pie) {
        chart.Kind = TChartKind::Pie;
        drawn = DrawMonthlyPie(columns, chart);
    }
    if (!drawn)
        return std::nullopt;
    return chart;
}

bool TGraphDrawing::Evaluate(TGReszlet &column, int month, double &value)
{
    // The result goes straight into the caller's Values slot; month -1 is passed for a yearly
    // evaluation.
    if (m_kif.EvaluateExpression(Formula(column), value, qint16(month)))
        return true;
    // %1 is the column's caption and %2 the formula context's own reason.
    ErrorText = QStringLiteral("A(z) „%1” oszlop képlete nem értékelhető ki:\n%2").arg(column.felirat, m_kif.ErrorText);
    qCWarning(lcTables) << "graph column" << column.listakod << column.oszlopsz << "month" << month << m_kif.ErrorText;
    return false;
}

// Each column its own series: the legend names them only when there is more than one.
bool TGraphDrawing::DrawMonthly(std::vector<TGReszlet> &columns, TChartSpec &chart)
{
    // Counted before empty formulas are skipped, so two columns with one empty formula still get a
    // legend for a single series.
    chart.Legend = columns.size() > 1;
    for (TGReszlet &column : columns) {
        if (Formula(column).isEmpty())
            continue;
        TChartSeriesSpec series{column.felirat, ColorFromTColor(column.szin), {}};
        // Both ends are included: the full period 0..12 gives 13 points.
        for (int month = m_period.From; month <= m_period.To; ++month) {
            // Stopping here drops the whole chart, but Values of columns already evaluated keep
            // their new numbers.
            if (!Evaluate(column, month, column.Values[size_t(month)]))
                return false;
            series.Points.append({MonthName(month), column.Values[size_t(month)], series.Color});
        }
        chart.Series.append(series);
    }
    return true;
}

bool TGraphDrawing::DrawYearly(std::vector<TGReszlet> &columns, TChartSpec &chart)
{
    chart.Legend = true;
    chart.ColorByPoint = true;
    TChartSeriesSpec series;
    for (TGReszlet &column : columns) {
        if (Formula(column).isEmpty())
            continue;
        // One value per column; with every formula empty, a chart with one empty series is still
        // returned.
        if (!Evaluate(column, -1, column.Values[YearlyValue]))
            return false;
        series.Points.append({column.felirat, column.Values[YearlyValue], ColorFromTColor(column.szin)});
    }
    chart.Series.append(series);
    return true;
}

// Only the first column counts: its months are the slices.
bool TGraphDrawing::DrawMonthlyPie(std::vector<TGReszlet> &columns, TChartSpec &chart)
{
    chart.Legend = true;
    chart.ColorByPoint = true;
    TChartSeriesSpec series;
    if (!columns.empty() && !Formula(columns.front()).isEmpty()) {
        TGReszlet &column = columns.front();
        series.Caption = column.felirat;
        for (int month = m_period.From; month <= m_period.To; ++month) {
            // The first column is evaluated once for each month; with no columns, or an empty
            // first formula, the empty series is still drawn.
            if (!Evaluate(column, month, column.Values[size_t(month)]))
                return false;
            // Each slice takes its month's fixed colour, so a month keeps the same colour whatever
            // the period.
            series.Points.append({MonthName(month), column.Values[size_t(month)], QColor(MonthColors.at(size_t(month)))});
        }
    }
    chart.Series.append(series);
    return true;
}
