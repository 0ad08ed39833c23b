#include "tgridheader.h"

#include <QEvent>

TGridHeader::TGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the header the table view makes for itself.
    setSectionsClickable(true);
    setHighlightSections(true);
}

// Only a caption given by its text alone is kept: a font, icon or size hint of the model's own
// for the section is asked for each time.
bool TGridHeader::PlainCaption(int logicalIndex) const
{
    for (const int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole})
        if (model()->headerData(logicalIndex, orientation(), role).isValid())
            return false;
    return true;
}

QSize TGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (!model() || !PlainCaption(logicalIndex))
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_sortIndicatorShown != isSortIndicatorShown()) {
        m_sizes.clear();
        m_sortIndicatorShown = isSortIndicatorShown();
    }
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const auto known = m_sizes.constFind(caption);
    if (known != m_sizes.constEnd())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    m_sizes.insert(caption, size);
    return size;
}

void TGridHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sizes.clear();
    QHeaderView::changeEvent(event);
}
