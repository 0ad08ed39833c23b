#include "reports/frame/namecolumn.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

int StretchNameColumn(QTableView &grid, int column)
{
    QHeaderView *header = grid.horizontalHeader();
    header->setStretchLastSection(false);
    grid.resizeColumnsToContents();
    const int needed = header->length() + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    if (column < header->count())
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    return needed;
}

int WindowWidthShowing(const QWidget &window, int gridWidth)
{
    const QMargins margins = window.layout() ? window.layout()->contentsMargins() : QMargins();
    return std::max(window.sizeHint().width(), gridWidth + margins.left() + margins.right());
}
