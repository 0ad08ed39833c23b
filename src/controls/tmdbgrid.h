#pragma once

#include "platform/tablemodel/tablemodel.h"

#include <QTableView>
#include <functional>

// The data grid of the windows: shows a table's rows, follows its current row and moves it
// when the user picks another row, and reports every mouse press, over the cells too, after
// its own handling. It selects whole rows, one at a time, and is never edited in place;
// windows that pick several rows set the extended selection mode (a click picks the clicked
// row alone, Ctrl+click adds or removes a row).
class TMDBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TMDBGrid(QWidget *parent = nullptr);

    // The table whose rows the grid shows; the grid follows it until it is set to another
    // one or destroyed.
    void SetDataSet(TTable *table);
    TTable *DataSet() const { return m_model->Table(); }
    // The columns shown; with none, every field under its own name.
    void SetColumns(const QList<TGridColumn> &columns);
    // The selected rows, in the grid's order.
    QList<TBookmark> SelectedRows() const;
    // Reads the rows again when the table's file was written or the table was opened otherwise
    // (rows written by others: the refresh timer), keeping the current row and the scrolled
    // position; on a table nobody changed it reads nothing.
    void Refresh();

    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void verticalScrollbarValueChanged(int value) override;

private:
    void TableRowChanged();
    void RowsReplaced();
    void ReadRows(const std::function<void()> &read);
    void ScrolledTo(int value);
    void ShowTableRow();
    void ShowRow(int row);
    void KeepRoomAbove(int row);
    void MoveTable(int row);
    int RowsToShow() const;
    int RowsAround() const;
    bool ControlsDisabled() const;
    int PageRows() const;

    TTableModel *m_model;
    bool m_syncing = false;
};
