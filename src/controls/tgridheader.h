#pragma once

#include <QHash>
#include <QHeaderView>

// The column header of the data grid. The view asks the header for its size after every change
// of its columns, widths and rows, and the header measures every caption again each time; a
// caption's size changes only with its text, the font or the style, so the header keeps the
// sizes it measured until one of those changes.
class TGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridHeader(QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    bool PlainCaption(int logicalIndex) const;

    mutable QHash<QString, QSize> m_sizes;
    mutable bool m_sortIndicatorShown = false;
};
