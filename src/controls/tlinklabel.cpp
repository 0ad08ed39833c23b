#include "tlinklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Room around the text for the focus frame.
constexpr int Margin = 2;

} // namespace

TLinkLabel::TLinkLabel(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Layouts ask for the size many times as a window is built and shown: the text is measured once
// for each font.
QSize TLinkLabel::sizeHint() const
{
    if (!m_size.isValid())
        m_size = fontMetrics().size(Qt::TextSingleLine, m_text) + QSize(2 * Margin, 2 * Margin);
    return m_size;
}

QSize TLinkLabel::minimumSizeHint() const
{
    return sizeHint();
}

void TLinkLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_size = QSize();
    QWidget::changeEvent(event);
}

// A click is a press and a release on the link, as on a button.
void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (clicked)
        emit activated();
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TLinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    const QRect text = rect().adjusted(Margin, Margin, -Margin, -Margin);
    style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_text,
                          isEnabled() ? QPalette::Link : QPalette::WindowText);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
