#pragma once

#include <QAbstractItemModel>
#include <QObject>

// Counts the times a grid model read its rows afresh: a reset, all its rows removed at once, or
// its rows replaced in place. A walk that forgets the rows at one end of the window counts
// nothing.
class RowReplacements
{
public:
    explicit RowReplacements(QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, &m_context, [this] { ++m_count; });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_context,
                         [this, &model](const QModelIndex &, int first, int last) {
                             if (first == 0 && last == model.rowCount() - 1)
                                 ++m_count;
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex &topLeft) {
                             if (topLeft.row() == 0)
                                 ++m_count;
                         });
    }

    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count = 0;
};
