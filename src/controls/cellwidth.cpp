#include "controls/cellwidth.h"

#include <QString>
#include <QStyle>
#include <QTableView>

int TextCellWidth(const QTableView &grid, int chars)
{
    // The item delegate's margin on either side of a cell's text.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.fontMetrics().horizontalAdvance(QString(chars, u'0')) + 2 * margin;
}
