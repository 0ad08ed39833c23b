/*
 * Holds the graph module's state and logic apart from any widgets: the graph, column and chart
 * tables; the current records Grafika and Reszlet; and the view. The data sources call
 * GraphChanged and ColumnChanged when the current row changes. GraphChanged filters the columns to
 * the current graph and reads them, and ColumnChanged ends in UpdateView, which builds the view
 * and calls Changed. Each edit or deletion switches the matching source's Enabled off while it
 * moves rows or writes, then refreshes once explicitly. OpenTables and ConnectKif must run before
 * any edit or Draw; CloseTables ends the use.
 */
#include "grafikaeditor.h"

#include "graphrules.h"

#include "tables/formula/kif.h"

#include "database/books/zkdb.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/transaction.h"

#include <QScopedValueRollback>
#include <exception>

namespace {

// Message numbers passed to MessageService.
constexpr quint16 MsgFatal = 4;
constexpr quint16 MsgNothingToModify = 10;
constexpr quint16 MsgConfirmDelete = 21;
constexpr quint16 MsgExists = 23;
constexpr quint16 MsgTooManyBarColumns = 122;
constexpr quint16 MsgDeleteFailed = 138;

// The colour a new column starts with: red, as the colour dialog is created.
constexpr int NewColumnColor = 0x0000FF;

// The main window's status text names the edit while it runs.
class TActivityText
{
public:
    // The constructor sets the status text and the destructor clears it, so every return path of
    // an edit, early ones included, clears it. Copying is deleted so the text is cleared exactly
    // once.
    explicit TActivityText(const QString &text) { KozosWinTools->SetActivityText(text); }
    ~TActivityText() { KozosWinTools->SetActivityText(QString()); }
    TActivityText(const TActivityText &) = delete;
    TActivityText &operator=(const TActivityText &) = delete;
};

QString EditText(bool isNew)
{
    return isNew ? QStringLiteral("Bővités") : QStringLiteral("Módosítás");
}

} // namespace

TGrafikaEditor::TGrafikaEditor(TDorvinDB &dorvin, TZKDB &zkdb, TKif &kif)
    : m_dorvin(dorvin), m_zkdb(zkdb), m_kif(kif)
{
    // Row changes in either table reach the editor only through these two hooks.
    m_graphSource.OnDataChange = [this] { GraphChanged(); };
    m_columnSource.OnDataChange = [this] { ColumnChanged(); };
}

TGrafikaEditor::~TGrafikaEditor()
{
    // The sources are detached so neither hook can run during destruction.
    m_graphSource.SetDataSet(nullptr);
    m_columnSource.SetDataSet(nullptr);
}

bool TGrafikaEditor::OpenTables(int year)
{
    // A table already open is reused, so a second call opens nothing again. Opening stops at the
    // first failure, leaving any earlier tables open.
    if (!GrafikaTable.Active() && !m_dorvin.OpenGrafikaTable(GrafikaTable))
        return false;
    if (!GReszletTable.Active() && !m_dorvin.OpenGReszletTable(GReszletTable))
        return false;
    if (!NapTable.Active()) {
        if (!m_zkdb.OpenNapTable(NapTable, year))
            return false;
        // m_chartYear changes only when the chart table is opened here; if it was already open,
        // year is ignored.
        m_chartYear = year;
    }
    m_graphSource.SetDataSet(&GrafikaTable);
    m_columnSource.SetDataSet(&GReszletTable);
    // Reads the current graph and columns and publishes the first view.
    GraphChanged();
    return true;
}

void TGrafikaEditor::CloseTables()
{
    // The sources are detached before closing, so no change hook runs while the tables close.
    m_graphSource.SetDataSet(nullptr);
    m_columnSource.SetDataSet(nullptr);
    m_dorvin.CloseGrafikaTable(GrafikaTable);
    m_dorvin.CloseGReszletTable(GReszletTable);
    m_dorvin.CloseFokSzamTable(NapTable);
}

void TGrafikaEditor::ConnectKif()
{
    // The formula context reads the books and the chart table that OpenTables opened.
    m_kif.ZKDB = &m_zkdb;
    m_kif.NapTable = &NapTable;
}

bool TGrafikaEditor::HasGraph()
{
    return GrafikaTable.Active() && !GrafikaTable.IsEmpty();
}

int TGrafikaEditor::ColumnCount()
{
    // Returns 0 while the table is closed, so callers need no separate check.
    return GReszletTable.Active() ? GReszletTable.RecordCount() : 0;
}

void TGrafikaEditor::FilterColumns()
{
    if (!GReszletTable.Active())
        return;
    // The filter is switched off, replaced and switched on again so the new condition takes
    // effect. For listakod 7 the condition is "Listakod = 7". The table then stands on its first
    // row.
    GReszletTable.SetFiltered(false);
    GReszletTable.SetFilter(HasGraph() ? QStringLiteral("Listakod = %1").arg(Grafika.listakod) : QString());
    GReszletTable.SetFiltered(true);
    GReszletTable.First();
}

void TGrafikaEditor::GraphChanged()
{
    // The record is reset first, so with no graph nothing stale from the previous one remains.
    Grafika = TGrafika();
    if (HasGraph())
        m_dorvin.ReadGrafika(GrafikaTable, Grafika);
    // Moving through the filter must not call ColumnChanged for each row; it is called once below,
    // while the rollback still holds.
    const QScopedValueRollback<bool> quiet(m_columnSource.Enabled, false);
    FilterColumns();
    ColumnChanged();
}

void TGrafikaEditor::ColumnChanged()
{
    Reszlet = TGReszlet();
    if (ColumnCount() > 0)
        m_dorvin.ReadGReszlet(GReszletTable, Reszlet);
    // The view is rebuilt even when there are no columns, so the column fields and buttons clear.
    UpdateView();
}

void TGrafikaEditor::UpdateView()
{
    const bool graph = HasGraph();
    const int columns = ColumnCount();
    TGrafikaView view;
    // Modify and delete need a current graph; a new column follows GraphRules, and column edits
    // also need a column.
    view.GraphActions = graph;
    view.NewColumn = GraphRules::NewColumnAllowed(Grafika, graph, columns);
    // The column actions need both a graph and at least one of its columns.
    view.ColumnActions = graph && columns > 0;
    // With no graph, or no columns, the view's texts keep their default values.
    if (graph) {
        view.Name = Grafika.listanev;
        view.Header = Grafika.fejlec;
        view.XTitle = Grafika.xtengely;
        view.YTitle = Grafika.ytengely;
        view.Kind = GraphRules::KindText(Grafika.jellege);
        view.Type = GraphRules::TypeText(Grafika.tipus);
        view.Grid = GraphRules::GridText(Grafika.racs);
    }
    if (columns > 0) {
        view.Caption = Reszlet.felirat;
        view.Formula = Reszlet.keplet;
    }
    m_view = view;
    // Changed is optional; without it the view is only stored.
    if (Changed)
        Changed();
}

void TGrafikaEditor::ShowWriteResult(int result)
{
    // 0 shows nothing, 1 shows MsgExists, and any other value, such as 2, shows MsgFatal.
    if (result == 1)
        MessageService().ShowMessage(MsgExists, {}, TMessageIcon::None);
    else if (result != 0)
        MessageService().ShowMessage(MsgFatal, {}, TMessageIcon::None);
}

void TGrafikaEditor::EditGraph(bool isNew)
{
    const TActivityText activity(EditText(isNew));
    {
        // Writing moves the graph table without GraphChanged running in the middle; GraphChanged
        // runs once after the scope, and only when the write succeeds.
        const QScopedValueRollback<bool> quiet(m_graphSource.Enabled, false);
        if (!isNew && !HasGraph()) {
            MessageService().ShowMessage(MsgNothingToModify);
            return;
        }
        // The dialog works on a copy, so a cancel leaves Grafika as it was.
        TGrafika rec = isNew ? TGrafika() : Grafika;
        if (!AskGraph || !AskGraph(rec, isNew))
            return;
        // Only a modification is checked against the existing columns, with the count of the
        // current graph's filtered columns.
        if (!isNew && GraphRules::TooManyBarColumns(rec, ColumnCount())) {
            MessageService().ShowMessage(MsgTooManyBarColumns);
            return;
        }
        const int result = m_dorvin.WriteGrafika(GrafikaTable, rec, isNew);
        if (result != 0) {
            ShowWriteResult(result);
            return;
        }
    }
    GraphChanged();
}

void TGrafikaEditor::EditColumn(bool isNew)
{
    const TActivityText activity(EditText(isNew));
    {
        const QScopedValueRollback<bool> quiet(m_columnSource.Enabled, false);
        if (!isNew && ColumnCount() == 0) {
            MessageService().ShowMessage(MsgNothingToModify);
            return;
        }
        // A new column needs a graph to belong to; without one, nothing happens and no message is
        // shown.
        if (isNew && !HasGraph())
            return;
        TGReszlet rec = isNew ? TGReszlet() : Reszlet;
        if (isNew)
            rec.szin = NewColumnColor;
        if (!AskColumn || !AskColumn(rec, isNew))
            return;
        if (isNew) {
            // The key is filled after the dialog. The number follows the last filtered row: if the
            // last column read has oszlopsz 5, the new one gets 6; with no columns it gets 1.
            rec.listakod = Grafika.listakod;
            rec.oszlopsz = 1;
            if (ColumnCount() > 0) {
                // Moving to the last row happens while the column source is quiet, so
                // ColumnChanged does not run there.
                GReszletTable.Last();
                TGReszlet last;
                m_dorvin.ReadGReszlet(GReszletTable, last);
                rec.oszlopsz = last.oszlopsz + 1;
            }
        }
        const int result = m_dorvin.WriteGReszlet(GReszletTable, rec, isNew);
        if (result != 0) {
            ShowWriteResult(result);
            return;
        }
    }
    ColumnChanged();
}

// The keys are read first: the deletions must not walk the table they delete from.
bool TGrafikaEditor::DeleteGraphAndColumns(int listakod)
{
    QList<int> columns;
    // Collects the current graph's column numbers from the filtered table.
    for (GReszletTable.First(); !GReszletTable.Eof(); GReszletTable.Next())
        columns.append(GReszletTable.FieldByName(QStringLiteral("oszlopsz"))->AsInteger());
    TTransaction transaction;
    transaction.Add(GrafikaTable);
    transaction.Add(GReszletTable);
    // Both tables join one transaction; Commit runs only after every column and the graph were
    // deleted. A false return leaves Commit uncalled. Exceptions propagate to DeleteGraph.
    transaction.Start();
    for (int oszlopsz : columns) {
        if (!m_dorvin.DeleteGReszlet(GReszletTable, listakod, oszlopsz))
            return false;
    }
    if (!m_dorvin.DeleteGrafika(GrafikaTable, listakod))
        return false;
    transaction.Commit();
    return true;
}

void TGrafikaEditor::DeleteGraph()
{
    const TActivityText activity(QStringLiteral("Grafikon törlése"));
    // Nothing happens without a graph or when the user declines the confirmation.
    if (!HasGraph() || !MessageService().AskDestructive(MsgConfirmDelete))
        return;
    bool deleted = false;
    {
        const QScopedValueRollback<bool> quietGraphs(m_graphSource.Enabled, false);
        const QScopedValueRollback<bool> quietColumns(m_columnSource.Enabled, false);
        // The key is read again from the current row just before the deletion.
        m_dorvin.ReadGrafika(GrafikaTable, Grafika);
        try {
            deleted = DeleteGraphAndColumns(Grafika.listakod);
        } catch (const std::exception &error) {
            qCWarning(lcTables) << "graph" << Grafika.listakod << "cannot be deleted:" << error.what();
        }
        if (!deleted)
            qCWarning(lcTables) << "graph" << Grafika.listakod << "not deleted, nothing changed";
        // Both tables are refreshed while their sources are still quiet; GraphChanged then
        // rebuilds the state once, whether or not the deletion succeeded.
        GrafikaTable.Refresh();
        GReszletTable.Refresh();
    }
    if (!deleted)
        MessageService().ShowMessage(MsgDeleteFailed);
    GraphChanged();
}

void TGrafikaEditor::DeleteColumn()
{
    const TActivityText activity(QStringLiteral("Oszlop törlés"));
    if (ColumnCount() == 0 || !MessageService().AskDestructive(MsgConfirmDelete))
        return;
    bool deleted = false;
    {
        const QScopedValueRollback<bool> quiet(m_columnSource.Enabled, false);
        // The key is read again from the current row. ColumnChanged runs afterwards in either
        // case.
        m_dorvin.ReadGReszlet(GReszletTable, Reszlet);
        deleted = m_dorvin.DeleteGReszlet(GReszletTable, Reszlet.listakod, Reszlet.oszlopsz);
    }
    if (!deleted) {
        qCWarning(lcTables) << "graph column" << Reszlet.listakod << Reszlet.oszlopsz << "not deleted";
        MessageService().ShowMessage(MsgDeleteFailed);
    }
    ColumnChanged();
}

void TGrafikaEditor::Draw(TGraphPeriod &period)
{
    // With no graph, no chart is drawn and Output is not called.
    if (!HasGraph())
        return;
    std::vector<TGReszlet> columns;
    {
        const TDisabledControls quiet(GReszletTable);
        if (ColumnCount() > 0) {
            // All of the graph's columns are read in table order, and the bookmark puts the
            // current row back, under TDisabledControls.
            const TBookmark current = GReszletTable.GetBookmark();
            for (GReszletTable.First(); !GReszletTable.Eof(); GReszletTable.Next()) {
                columns.emplace_back();
                m_dorvin.ReadGReszlet(GReszletTable, columns.back());
            }
            GReszletTable.GotoBookmark(current);
        }
    }
    // Every column's turnovers from one state of the books.
    TGraphDrawing drawing(m_kif, m_zkdb);
    std::optional<TChartSpec> chart;
    try {
        // TablesRead receives the chart year stored by OpenTables. The bool passed to the callback
        // is not used.
        ReadInOneState(m_zkdb.DataDir, TGraphDrawing::TablesRead(m_chartYear),
                       [&](bool) { chart = drawing.Draw(Grafika, columns, period); });
    } catch (const EDatabaseError &error) {
        // A database error is logged and shown, and no chart is output.
        qCWarning(lcTables) << "graph" << Grafika.listakod << "could not read the books:" << error.Message();
        MessageService().ShowText(error.Message(), TMessageIcon::Error);
        return;
    }
    // An empty result shows the drawing's error text, if it has one, and outputs nothing.
    if (!chart) {
        if (!drawing.ErrorText.isEmpty())
            MessageService().ShowText(drawing.ErrorText, TMessageIcon::Error);
        return;
    }
    // Output is optional; without it the chart is dropped. period may have been changed by the
    // drawing, and the caller reads it back.
    if (Output)
        Output(*chart);
}
