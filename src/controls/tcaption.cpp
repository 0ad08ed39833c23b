#include "tcaption.h"

#include <QEvent>

TCaption::TCaption(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

// Measured as a label measures one line: centring is left out of the flags, so that it adds no
// rounding, a shortcut's ampersand takes no room, and the frame and margins come on top.
QSize TCaption::sizeHint() const
{
    int flags = int(alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (buddy() && text().contains(u'&'))
        flags |= Qt::TextShowMnemonic;
    if (!m_textSize.isValid() || m_measuredText != text() || m_measuredFlags != flags) {
        ensurePolished();
        m_textSize = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text()).size();
        m_measuredText = text();
        m_measuredFlags = flags;
    }
    const QSize frame = size() - contentsRect().size() + QSize(2 * margin(), 2 * margin());
    return (m_textSize + frame).expandedTo(minimumSize());
}

QSize TCaption::minimumSizeHint() const
{
    return sizeHint();
}

void TCaption::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_textSize = QSize();
    QLabel::changeEvent(event);
}
