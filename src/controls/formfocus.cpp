#include "formfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>

void TFormFocus::Install()
{
    if (!qApp->findChild<TFormFocus *>(QString(), Qt::FindDirectChildrenOnly))
        new TFormFocus(qApp);
}

TFormFocus::TFormFocus(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TFormFocus::FocusChanged);
}

bool TFormFocus::IsWindowChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QWidget *TFormFocus::FormOf(QWidget *widget)
{
    QWidget *form = widget;
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow *>(form))
        form = form->parentWidget();
    return form;
}

// Acts before the widget and the application hear of the focus: the control gets the window
// change in place of the event Qt sends, and an MDI child's frame, which takes the focus from
// a click on it, passes it on to its control before the child picks one of its own.
bool TFormFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<const QFocusEvent &>(*event).reason();
    auto &widget = static_cast<QWidget &>(*watched);
    if (IsWindowChange(reason))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::FocusOut)
        return LeavesForm(widget) && TellWindowChange(widget, type);
    if (!FromAnotherForm(widget, reason))
        return QObject::eventFilter(watched, event);
    if (auto *child = qobject_cast<QMdiSubWindow *>(&widget))
        return GiveBack(*child);
    return m_lastControl.value(FormOf(&widget)) == &widget && TellWindowChange(widget, type);
}

// Announced after the control has handled its focus event: until then the watcher knows
// where the focus was before.
void TFormFocus::FocusChanged(QWidget *, QWidget *now)
{
    if (!now) {
        m_form = nullptr;
        return;
    }
    QWidget *form = FormOf(now);
    // An MDI child's frame holds the focus only on its way to the child's control.
    if (form == now)
        return;
    m_form = form;
    Remember(*form, *now);
}

void TFormFocus::Remember(QWidget &form, QWidget &control)
{
    if (!m_lastControl.contains(&form)) {
        connect(&form, &QObject::destroyed, this, [this, key = &form] { m_lastControl.remove(key); });
        // Activated by Qt, the child is told before it picks a control to focus.
        if (auto *child = qobject_cast<QMdiSubWindow *>(&form))
            connect(child, &QMdiSubWindow::aboutToActivate, this, [this, child] { GiveBack(*child); });
    }
    m_lastControl.insert(&form, &control);
}

bool TFormFocus::FromAnotherForm(QWidget &widget, Qt::FocusReason reason) const
{
    return (reason == Qt::OtherFocusReason || reason == Qt::MouseFocusReason) && FormOf(&widget) != m_form;
}

// True when the child's last control took the focus. A child whose focus is already on one of
// its controls (the program or a click put it there) keeps it.
bool TFormFocus::GiveBack(QMdiSubWindow &child)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != &child && child.isAncestorOf(focus))
        return false;
    QWidget *last = m_lastControl.value(&child);
    if (!last || !last->isVisible() || !last->isEnabled() || last->focusPolicy() == Qt::NoFocus)
        return false;
    last->setFocus(Qt::OtherFocusReason);
    return last->hasFocus();
}

// The application already names the control the focus goes to.
bool TFormFocus::LeavesForm(QWidget &widget)
{
    QWidget *next = QApplication::focusWidget();
    return !next || FormOf(next) != FormOf(&widget);
}

bool TFormFocus::TellWindowChange(QWidget &widget, QEvent::Type type)
{
    QFocusEvent windowChange(type, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&widget, &windowChange);
    return true;
}
