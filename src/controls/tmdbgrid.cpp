#include "tmdbgrid.h"

#include "tgridheader.h"
#include "platform/tableengine/dberror.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

constexpr int RowPadding = 4;

bool Browsing(const TTable *table)
{
    return table && table->Active() && table->State() == TDataSetState::dsBrowse;
}

} // namespace

TMDBGrid::TMDBGrid(QWidget *parent)
    : QTableView(parent),
      m_model(new TTableModel(this))
{
    setHorizontalHeader(new TGridHeader(this));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    connect(m_model, &TTableModel::TableRowChanged, this, &TMDBGrid::TableRowChanged);
    connect(m_model, &TTableModel::RowsReplaced, this, &TMDBGrid::RowsReplaced);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TMDBGrid::ScrolledTo);
}

void TMDBGrid::SetDataSet(TTable *table)
{
    m_model->SetTable(table);
    ShowTableRow();
}

void TMDBGrid::SetColumns(const QList<TGridColumn> &columns)
{
    m_model->SetColumns(columns);
    ShowTableRow();
}

QList<TBookmark> TMDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<TBookmark> marks;
    for (const int row : rows)
        marks.append(m_model->BookmarkAt(row));
    return marks;
}

// Reads again only as far as the grid shows; ShowTableRow reads on to the current row.
void TMDBGrid::Refresh()
{
    if (ControlsDisabled())
        return;
    const int scrolled = verticalScrollBar()->value();
    ReadRows([this] { m_model->Refresh(RowsToShow()); });
    ShowTableRow();
    verticalScrollBar()->setValue(scrolled);
}

void TMDBGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

// The user picked another row: the table follows.
void TMDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_syncing && current.isValid() && current.row() != previous.row())
        MoveTable(current.row());
}

// The model holds a window of pages: moving near either end of it reads the next page that
// way, Ctrl+Home and Ctrl+End read the first or the last page alone.
QModelIndex TMDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int row = currentIndex().row();
    const int column = std::max(currentIndex().column(), 0);
    if (action == MoveEnd) {
        ReadRows([this] { m_model->ShowLast(); });
        return m_model->index(m_model->rowCount() - 1, column);
    }
    if (action == MoveHome) {
        if (!m_model->AtStart())
            m_model->Reload(RowsToShow());
        return m_model->index(0, column);
    }
    if ((action == MoveDown || action == MovePageDown) && row + PageRows() >= m_model->rowCount()
             && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    else if ((action == MoveUp || action == MovePageUp) && row - PageRows() <= 0)
        m_model->FetchBefore(RowsToShow());
    return QTableView::moveCursor(action, modifiers);
}

// The view reads on when its scroll bar reaches the bottom. While the grid itself moves to the
// table's row that is not the user scrolling: the rows past the window come in once the user
// scrolls there, not with every row found.
void TMDBGrid::verticalScrollbarValueChanged(int value)
{
    if (!m_syncing)
        QTableView::verticalScrollbarValueChanged(value);
}

// Scrolled to the top of the window: the page before it comes in above, the view stays.
void TMDBGrid::ScrolledTo(int value)
{
    if (value != verticalScrollBar()->minimum() || m_model->AtStart() || m_syncing)
        return;
    const int before = m_model->rowCount();
    if (m_model->FetchBefore(PageRows()))
        verticalScrollBar()->setValue(value + m_model->rowCount() - before);
}

// The table moved or was written by someone else than the grid.
void TMDBGrid::TableRowChanged()
{
    if (m_syncing)
        return;
    ReadRows([this] { m_model->Refresh(RowsAround()); });
    ShowTableRow();
}

// The rows picked in a grid of several selectable rows are table rows: rows replaced by others
// in their places are no longer picked.
void TMDBGrid::RowsReplaced()
{
    if (selectionMode() == ExtendedSelection || selectionMode() == MultiSelection)
        selectionModel()->clearSelection();
}

// Rows read afresh take the places of the rows shown: the view's current index passing to
// another row on the way is not the user's pick, the table stays where it is.
void TMDBGrid::ReadRows(const std::function<void()> &read)
{
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    read();
}

// The table leads: while the model's window moves to its row, the rows shifting under the
// view's current index never move the table.
void TMDBGrid::ShowTableRow()
{
    TTable *table = m_model->Table();
    if (!Browsing(table) || table->ControlsDisabled())
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const TBookmark mark = table->GetBookmark();
    if (!mark.Valid) {
        ShowRow(-1);
        return;
    }
    int row = m_model->RowOf(mark.RowId, RowsAround());
    if (row >= 0 && !m_model->ShowsCurrentRow(row)) {
        m_model->ReloadAround(mark.RowId, RowsAround());
        row = m_model->RowOf(mark.RowId, RowsAround());
    }
    if (row < 0) {
        m_model->Reload(RowsToShow());
        row = m_model->RowOf(mark.RowId, RowsToShow());
    }
    ShowRow(row);
}

// A row chosen in a grid with several selectable rows stays chosen when the table moves.
void TMDBGrid::ShowRow(int row)
{
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const QModelIndex index = m_model->index(row, std::max(currentIndex().column(), 0));
    if (!index.isValid()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    const bool several = selectionMode() == ExtendedSelection || selectionMode() == MultiSelection;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
    if (!several) {
        flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            flags |= QItemSelectionModel::Rows;
    }
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
    KeepRoomAbove(row);
}

// A window that does not start at the table's first row is not shown from its own first row
// while the row shown is lower: the scroll bar can go up, reading the rows before the window.
void TMDBGrid::KeepRoomAbove(int row)
{
    QScrollBar *bar = verticalScrollBar();
    if (m_model->AtStart() || row <= 0 || bar->value() > bar->minimum())
        return;
    bar->setValue(bar->minimum() + bar->singleStep());
}

void TMDBGrid::MoveTable(int row)
{
    TTable *table = m_model->Table();
    const TBookmark mark = m_model->BookmarkAt(row);
    if (!Browsing(table) || !mark.Valid || table->GetBookmark().RowId == mark.RowId)
        return;
    try {
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        table->GotoBookmark(mark);
    } catch (const EDatabaseError &) {
        // The row went away meanwhile: read the rows again once the selection has settled.
        QMetaObject::invokeMethod(this, &TMDBGrid::Refresh, Qt::QueuedConnection);
    }
}

bool TMDBGrid::ControlsDisabled() const
{
    const TTable *table = m_model->Table();
    return table && table->ControlsDisabled();
}

// The rows down to the bottom of the view and a page more.
int TMDBGrid::RowsToShow() const
{
    return std::max(rowAt(viewport()->height() - 1), 0) + PageRows();
}

// A row reached far away is read with a screen of rows around it, a row more above (the view
// stands a row down, so that its scroll bar can go up) and two more below (the row the screen
// shows in part, and one hidden): the view shows it in the middle of a full screen and does
// not read on by itself, the rest comes in as the user scrolls.
int TMDBGrid::RowsAround() const
{
    return PageRows() + 3;
}

int TMDBGrid::PageRows() const
{
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}
