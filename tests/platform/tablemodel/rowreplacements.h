#pragma once

#include <QAbstractItemModel>
#include <QObject>

// Counts the times a grid model read its rows afresh: a reset, or all its rows removed at once
// (the model replaces its rows so when its columns stay). A walk that forgets the rows at one
// end of the window counts nothing.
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
    }

    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count = 0;
};
