#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Paints the selection bar of a column grid silver (RGB 192, 192, 192) while `silver` holds,
// so that a main (not bookable) column's row looks different from a bookable one's.
class TSilverSelection final : public QStyledItemDelegate
{
public:
    TSilverSelection(std::function<bool()> silver, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<bool()> m_silver;
};
