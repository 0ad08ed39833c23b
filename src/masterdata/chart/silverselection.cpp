#include "masterdata/chart/silverselection.h"

#include <QPainter>

TSilverSelection::TSilverSelection(std::function<bool()> silver, QObject *parent)
    : QStyledItemDelegate(parent), m_silver(std::move(silver))
{
}

void TSilverSelection::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!(option.state & QStyle::State_Selected) || !m_silver()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell as an unselected one on a silver ground: styles differ in what a palette's
    // highlight does, a filled rectangle does not.
    painter->fillRect(option.rect, QColor(192, 192, 192));
    QStyleOptionViewItem silverOption(option);
    silverOption.state &= ~QStyle::State_Selected;
    silverOption.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, silverOption, index);
}
