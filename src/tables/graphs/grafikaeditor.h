#pragma once

#include "graphdrawing.h"

#include "database/records/grafika.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/table.h"

#include <QString>
#include <functional>

class TDorvinDB;
class TKif;
class TZKDB;
struct TChartSpec;

// What the graph window shows beside its grids: the enabled actions and the current graph's
// and column's properties ("-" and an empty formula where there is none).
struct TGrafikaView
{
    bool GraphActions = false;   // "&Módosít", "&Töröl" and their popup items of the graphs
    bool NewColumn = false;      // "Bőv&it" of the columns (the popup's "Bővités" always is)
    bool ColumnActions = false;  // "&Módosít", "&Töröl" and their popup items of the columns
    QString Name = QStringLiteral("-");
    QString Header = QStringLiteral("-");
    QString XTitle = QStringLiteral("-");
    QString YTitle = QStringLiteral("-");
    QString Kind = QStringLiteral("-");
    QString Type = QStringLiteral("-");
    QString Grid = QStringLiteral("-");
    QString Caption = QStringLiteral("-");
    QString Formula;

    bool operator==(const TGrafikaView &) const = default;
};

// The graph window without its widgets: the graphs (grafika) and the current graph's columns
// (greszlet, filtered to it), their edits through the dialogs, their deletion, and "&Lista".
// The window asks the dialogs through AskGraph and AskColumn and puts a drawn chart out
// through Output; every message goes through the message service.
//
// - A graph or column stored: 0 refreshes, 1 "Létező adat!" (23), -1 "Végzetes hiba!" (4).
// - A monthly bar graph holding more than four columns is not stored (122).
// - Deleting a graph deletes its columns and the graph in one transaction: a failure deletes
//   nothing and says "Sikertelen törlés!" (138), as a failed column deletion does.
// - A formula that fails while drawing shows its column and reason; nothing is put out.
class TGrafikaEditor
{
public:
    // dorvin: the company's tables; zkdb: the year's chart and the turnovers; kif: the
    // window's formula context, which ConnectKif points at the chart.
    TGrafikaEditor(TDorvinDB &dorvin, TZKDB &zkdb, TKif &kif);
    ~TGrafikaEditor();
    TGrafikaEditor(const TGrafikaEditor &) = delete;
    TGrafikaEditor &operator=(const TGrafikaEditor &) = delete;

    // The graph dialog: shows rec (empty edits for a new graph) and, on "&Tárol", puts the
    // typed values back. False when cancelled.
    std::function<bool(TGrafika &rec, bool isNew)> AskGraph;
    // The column dialog, the same way; a new column comes in red.
    std::function<bool(TGReszlet &rec, bool isNew)> AskColumn;
    // Puts out a drawn chart; false when nothing was shown or written.
    std::function<bool(const TChartSpec &chart)> Output;
    // Called whenever View() changed.
    std::function<void()> Changed;

    // Opens grafika, greszlet and the year's chart; false at the first that fails (the
    // caller shows 81 and closes).
    bool OpenTables(int year);
    void CloseTables();
    // Points the formula context at the year's chart and the company.
    void ConnectKif();

    TTable GrafikaTable;
    TTable GReszletTable;
    TTable NapTable;
    TGrafika Grafika;    // the current graph, as last read
    TGReszlet Reszlet;   // the current column, as last read

    const TGrafikaView &View() const { return m_view; }
    int ColumnCount();

    void EditGraph(bool isNew);
    void EditColumn(bool isNew);
    void DeleteGraph();
    void DeleteColumn();
    // "&Lista": draws the current graph over the period, which comes back in order.
    void Draw(TGraphPeriod &period);

    // The filter of the column table: the current graph's columns, or every column while there
    // is no graph. Also when the window is activated.
    void FilterColumns();

private:
    void GraphChanged();
    void ColumnChanged();
    void UpdateView();
    bool HasGraph();
    void ShowWriteResult(int result);
    bool DeleteGraphAndColumns(int listakod);

    TDorvinDB &m_dorvin;
    TZKDB &m_zkdb;
    TKif &m_kif;
    TDataSource m_graphSource;
    TDataSource m_columnSource;
    TGrafikaView m_view;
    int m_chartYear = 0;  // the year of NapTable, whose turnovers the graph draws
};
