/*
 * Sizes a table view's columns to their content, widens a chosen name column to a minimum and sets
 * it to stretch, then reports the width the grid needs. FitWindowToGrid uses that width to widen
 * the window.
 */
#include "reports/frame/namecolumn.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

int StretchNameColumn(QTableView &grid, int column, int nameWidth)
{
    QHeaderView *header = grid.horizontalHeader();
    header->setStretchLastSection(false);
    grid.resizeColumnsToContents();
    if (column < header->count() && header->sectionSize(column) < nameWidth)
        header->resizeSection(column, nameWidth);
    // Measured before the stretch mode is set: the header length plus both frame sides plus a
    // vertical scroll bar, for example 500 + 2·1 + 17 = 519.
    const int needed = header->length() + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    if (column < header->count())
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    return needed;
}

void FitWindowToGrid(QWidget &window, QTableView &grid, int column, int nameWidth)
{
    const int gridWidth = StretchNameColumn(grid, column, nameWidth);
    const QMargins margins = window.layout() ? window.layout()->contentsMargins() : QMargins();
    const QSize hint = window.sizeHint();
    // The layout's left and right margins are added around the grid's width.
    window.resize(std::max(hint.width(), gridWidth + margins.left() + margins.right()), hint.height());
}
