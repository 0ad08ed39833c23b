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

// The event is handed on in place of the one Qt sends: the filters and the control see only
// the window change.
bool TFormFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<const QFocusEvent &>(*event).reason();
    auto &widget = static_cast<QWidget &>(*watched);
    if (IsWindowChange(reason) || !(type == QEvent::FocusIn ? ComesBack(widget, reason) : LeavesForm(widget)))
        return QObject::eventFilter(watched, event);
    QFocusEvent windowChange(type, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&widget, &windowChange);
    return true;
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
    if (!m_lastControl.contains(form))
        connect(form, &QObject::destroyed, this, [this, form] { m_lastControl.remove(form); });
    m_lastControl.insert(form, now);
}

bool TFormFocus::ComesBack(QWidget &widget, Qt::FocusReason reason) const
{
    if (reason != Qt::OtherFocusReason && reason != Qt::MouseFocusReason)
        return false;
    const QWidget *form = FormOf(&widget);
    return form != &widget && form != m_form && m_lastControl.value(form) == &widget;
}

// The application already names the control the focus goes to.
bool TFormFocus::LeavesForm(QWidget &widget)
{
    QWidget *next = QApplication::focusWidget();
    return !next || FormOf(next) != FormOf(&widget);
}
