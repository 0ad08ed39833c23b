/*
 * TCodeEdit accepts any drag that carries text and hands the trimmed text to OnDrop instead of
 * inserting it. TColumnList is the source of those drags: a left-button press on a shown row
 * starts a copy drag of that row's code. CurrentCode, FindNearest and ShownCodes all pass over
 * hidden rows, and hiding rows is how a field's filter applies to the list.
 */
#include "yearendwidgets.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

TCodeEdit::TCodeEdit(int tag, QWidget *parent)
    : TChEdit(parent), m_tag(tag)
{
    setProperty("tag", tag);
    setAcceptDrops(true);
}

void TCodeEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Both enter and move have to be accepted before the field can take the drop anywhere over it.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TCodeEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

// The field's rule decides, never the line edit's own insertion at the drop position.
void TCodeEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    // The field takes the focus before its rule runs.
    setFocus(Qt::OtherFocusReason);
    // Without an OnDrop the drop is still accepted but the field does not change.
    if (OnDrop)
        OnDrop(event->mimeData()->text().trimmed());
}

TColumnList::TColumnList(QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Oszl."), QStringLiteral("Megnevezés")});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 48);
}

QString TColumnList::CurrentCode() const
{
    const int row = currentRow();
    // A current row that is hidden counts as no current row.
    return row >= 0 && !isRowHidden(row) ? item(row, 0)->text() : QString();
}

void TColumnList::FindNearest(const QString &code)
{
    for (int row = 0; row < rowCount(); ++row) {
        // Codes are compared as strings: for "46", the search stops at the first shown row of "46"
        // or above, such as "461". If no row qualifies, the current row stays as it was.
        if (!isRowHidden(row) && item(row, 0)->text() >= code) {
            setCurrentCell(row, 0);
            scrollToItem(item(row, 0));
            return;
        }
    }
}

QStringList TColumnList::ShownCodes() const
{
    QStringList codes;
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowHidden(row))
            codes << item(row, 0)->text();
    }
    return codes;
}

void TColumnList::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first, so the pressed row is already current when its code is read.
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || CurrentCode().isEmpty())
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(CurrentCode());
    drag->setMimeData(data);
    // exec blocks until the drag ends.
    drag->exec(Qt::CopyAction);
}
