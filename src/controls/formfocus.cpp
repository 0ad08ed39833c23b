#include "formfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <utility>

namespace {

// Qt's own reasons for a focus event that only changes the active window or opens a pop-up.
bool IsWindowChangeReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

Qt::FocusReason ReasonOf(const QEvent &event)
{
    return static_cast<const QFocusEvent &>(event).reason();
}

bool CanTakeFocus(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

bool IsMouseButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick;
}

} // namespace

void TFormFocus::Install()
{
    if (!Instance())
        new TFormFocus(qApp);
}

TFormFocus *TFormFocus::Instance()
{
    return qApp->findChild<TFormFocus *>(QString(), Qt::FindDirectChildrenOnly);
}

TFormFocus::TFormFocus(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TFormFocus::IsLeave(const QEvent &event)
{
    return event.type() == QEvent::FocusOut && !IsWindowChangeReason(ReasonOf(event));
}

bool TFormFocus::IsEntry(const QEvent &event)
{
    return event.type() == QEvent::FocusIn && !IsWindowChangeReason(ReasonOf(event));
}

QWidget *TFormFocus::FormOf(QWidget *widget)
{
    QWidget *form = widget;
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow *>(form))
        form = form->parentWidget();
    return form;
}

bool TFormFocus::MoveForPress(QWidget &control)
{
    Install();
    return Instance()->TakeFocusForPress(control);
}

// Acts before the widget and every other watcher hear of the focus.
bool TFormFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (event == m_sending)
        return QObject::eventFilter(watched, event);
    // The window system's press reaches its window before QApplication gives any focus.
    if (type == QEvent::MouseButtonPress && watched->isWindowType())
        StartClick();
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto &widget = static_cast<QWidget &>(*watched);
    if (type == QEvent::DeferredDelete && HoldsDeletion(widget))
        return true;
    if (IsMouseButtonEvent(type))
        return MouseEvent(widget, type);
    if (type == QEvent::Show && widget.isWindow() && widget.isModal())
        BoxShown();
    // A window hidden by the program starts afresh when it is shown again.
    if (type == QEvent::Hide && widget.isWindow() && !event->spontaneous() && m_forms.contains(&widget))
        m_forms[&widget] = TFormState();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    const Qt::FocusReason reason = ReasonOf(*event);
    QWidget *form = FormOf(&widget);
    if (form != &widget)
        return type == QEvent::FocusOut ? FocusOut(widget, *form, reason) : FocusIn(widget, *form, reason);
    // An MDI child's frame takes the focus from a click on it only on the way to its control.
    auto *child = qobject_cast<QMdiSubWindow *>(&widget);
    if (child && type == QEvent::FocusIn && !IsWindowChangeReason(reason))
        return GiveBack(*child);
    return QObject::eventFilter(watched, event);
}

// QApplication already names the control the focus goes to.
bool TFormFocus::FocusOut(QWidget &control, QWidget &form, Qt::FocusReason reason)
{
    const TFormState &state = StateOf(form);
    QWidget *next = QApplication::focusWidget();
    // A form's frame takes the focus from a click on a spot that takes none (a tab bar, a
    // label) only to give it back: that click is no move the control could refuse.
    if (reason == Qt::MouseFocusReason && next && FormOf(next) != next)
        ClickAtThisLevel().Clicked = next;
    const bool leaves = state.Current == &control && !state.Left && !IsWindowChangeReason(reason) && next
                        && next != &control && next != &form && FormOf(next) == &form;
    if (leaves)
        Leave(control, form, reason);
    else if (!IsWindowChangeReason(reason))
        Send(control, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    return leaves || !IsWindowChangeReason(reason);
}

bool TFormFocus::FocusIn(QWidget &control, QWidget &form, Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason)
        ClickAtThisLevel().Clicked = &control;
    const TFormState &state = StateOf(form);
    // While a control is being left, the focus coming back to it (its refusal) or going where
    // Qt's activation puts it (after a box its leave showed) enters nothing: the leave decides.
    if (state.Leaving && (state.Current == &control || IsWindowChangeReason(reason)))
        return true;
    if (state.Current == &control && !state.Left) {
        if (IsWindowChangeReason(reason) && std::exchange(StateOf(form).EntryUnheard, false) && control.hasFocus())
            emit Entered(&control, true);
        return !IsWindowChangeReason(reason) && Send(control, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    }
    // Another control than the current one that gets the focus with its form's activation was
    // put there by the program (a first control, or a setFocus while the form was inactive).
    const Qt::FocusReason entry = IsWindowChangeReason(reason) ? Qt::OtherFocusReason : reason;
    // The current control lost the focus to another form and is left only now.
    if (state.Current && !state.Left) {
        QPointer<QWidget> entering(&control);
        if (!Leave(*state.Current, form, entry) || !entering || QApplication::focusWidget() != entering)
            return true;
    }
    Enter(control, form, entry);
    return true;
}

// False when the control took the focus back while it heard that it is left: it stays current
// and, as it has handled a leave, is entered again by the program.
// A form closed meanwhile (from a box the leave showed) ends the leave quietly.
bool TFormFocus::Leave(QWidget &control, QWidget &form, Qt::FocusReason reason)
{
    TFormState &state = StateOf(form);
    state.Left = true;
    state.Leaving = true;
    const QPointer<QWidget> formGuard(&form);
    const QPointer<QWidget> guard(&control);
    m_leaving.append(guard);
    Send(control, QEvent::FocusOut, reason);
    m_leaving.removeLast();
    if (m_leaving.isEmpty())
        ReleaseHeldDeletions();
    if (!formGuard)
        return true;
    StateOf(form).Leaving = false;
    if (!guard || QApplication::focusWidget() != guard)
        return true;
    Enter(*guard, form, Qt::OtherFocusReason);
    return false;
}

void TFormFocus::Enter(QWidget &control, QWidget &form, Qt::FocusReason reason)
{
    TFormState &state = StateOf(form);
    state.Current = &control;
    state.Left = false;
    state.EntryUnheard = false;
    const QPointer<QWidget> guard(&control);
    const QPointer<QWidget> formGuard(&form);
    Send(control, QEvent::FocusIn, reason);
    if (guard && guard->hasFocus())
        emit Entered(guard, reason != Qt::MouseFocusReason);
    else if (guard && formGuard && !form.isActiveWindow() && StateOf(form).Current == guard)
        StateOf(form).EntryUnheard = true;
}

// A click is taken whole or not at all. QApplication gives the focus before the press reaches
// any watcher; a click whose control did not keep the focus (the control left refused it), or
// while whose focus move a modal box came up, does nothing. Its release is swallowed too, but
// only that click's own: a box takes the release of the press that opened it, and a later
// click is the user's next action. A double click's second press reaches the widget as a
// double click only, after it has given the focus: it is a press like any other.
bool TFormFocus::MouseEvent(QWidget &widget, QEvent::Type type)
{
    if (type == QEvent::MouseButtonRelease)
        return std::exchange(m_swallowRelease, false);
    m_swallowRelease = false;
    const TClick click = TakeClick();
    const QPointer<QWidget> &clicked = click.Clicked;
    if (!clicked || (clicked != &widget && !clicked->isAncestorOf(&widget)))
        return false;
    if (!click.Boxed && QApplication::focusWidget() == clicked)
        return false;
    m_swallowRelease = !click.Boxed;
    return true;
}

// A press by key is taken as a click is: it starts one at its level, and a box that comes up
// while the focus moves marks it.
bool TFormFocus::TakeFocusForPress(QWidget &control)
{
    StartClick();
    const QPointer<QWidget> guard(&control);
    control.setFocus(Qt::ShortcutFocusReason);
    const TClick click = TakeClick();
    return guard && !click.Boxed && QApplication::focusWidget() == guard;
}

// The modal windows up: a press inside a box comes while the press that opened it is still
// being delivered, one level down.
int TFormFocus::ModalLevel()
{
    int level = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        level += window->isVisible() && window->isModal() ? 1 : 0;
    return level;
}

// A new press ends whatever an earlier click at its level left pending; the clicks below it,
// whose boxes it answers, are still being delivered and keep theirs.
void TFormFocus::StartClick()
{
    const int level = ModalLevel();
    while (!m_clicks.isEmpty() && m_clicks.last().Level >= level)
        m_clicks.removeLast();
    m_clicks.append(TClick{level, {}, false});
    m_swallowRelease = false;
}

TFormFocus::TClick &TFormFocus::ClickAtThisLevel()
{
    const int level = ModalLevel();
    if (m_clicks.isEmpty() || m_clicks.last().Level != level)
        m_clicks.append(TClick{level, {}, false});
    return m_clicks.last();
}

// The press reaching its control ends its click; clicks of boxes closed meanwhile end too.
TFormFocus::TClick TFormFocus::TakeClick()
{
    const int level = ModalLevel();
    while (!m_clicks.isEmpty() && m_clicks.last().Level > level)
        m_clicks.removeLast();
    if (m_clicks.isEmpty() || m_clicks.last().Level != level)
        return TClick{level, {}, false};
    return m_clicks.takeLast();
}

// The box takes the mouse until it closes: the clicks being delivered lose their releases to it.
void TFormFocus::BoxShown()
{
    m_swallowRelease = false;
    for (TClick &click : m_clicks)
        click.Boxed = true;
}

// A window closed while one of its controls is being left (from a box the leave shows) is
// deleted only once every leave is over: Qt's own focus move, which the leave is part of, goes
// on with the control it moves to.
bool TFormFocus::HoldsDeletion(QWidget &widget)
{
    for (const QPointer<QWidget> &control : std::as_const(m_leaving)) {
        if (control && (control == &widget || widget.isAncestorOf(control))) {
            m_heldDeletions.append(&widget);
            return true;
        }
    }
    return false;
}

void TFormFocus::ReleaseHeldDeletions()
{
    for (const QPointer<QWidget> &widget : std::exchange(m_heldDeletions, {})) {
        if (widget)
            widget->deleteLater();
    }
}

TFormFocus::TFormState &TFormFocus::StateOf(QWidget &form)
{
    if (!m_forms.contains(&form)) {
        connect(&form, &QObject::destroyed, this, [this, key = &form] { m_forms.remove(key); });
        // Activated by Qt, the child is told before it picks a control to focus.
        if (auto *child = qobject_cast<QMdiSubWindow *>(&form))
            connect(child, &QMdiSubWindow::aboutToActivate, this, [this, child] { GiveBack(*child); });
    }
    return m_forms[&form];
}

// True when the child's current control took the focus. A child whose focus is already on one
// of its controls keeps it.
bool TFormFocus::GiveBack(QMdiSubWindow &child)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != &child && child.isAncestorOf(focus))
        return false;
    QWidget *current = m_forms.value(&child).Current;
    if (!CanTakeFocus(current))
        return false;
    current->setFocus(Qt::OtherFocusReason);
    return current->hasFocus();
}

bool TFormFocus::Send(QWidget &control, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    const QEvent *outer = std::exchange(m_sending, &event);
    QCoreApplication::sendEvent(&control, &event);
    m_sending = outer;
    return true;
}
