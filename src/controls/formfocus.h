#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class QWidget;

// Tells the focus that moves because a form (a window or an MDI child) is activated apart
// from a move inside the form. A top-level window's activation already comes as
// Qt::ActiveWindowFocusReason; an MDI child's does not: it takes the focus away by clearing
// it or by a click on another child, and gives it back with an ordinary setFocus(), so its
// fields would take both for being left and entered again. The watcher hands on as
// Qt::ActiveWindowFocusReason:
// - the focus leaving a form for another form or for no control at all;
// - the focus coming back, by the program or a click, from another form or from no control,
//   to the control its form last had.
// A move inside a form, and the keyboard's moves (Tab, Shift+Tab, a shortcut), keep their
// reason. An MDI child activated again (its title bar, a click inside it, Ctrl+Tab, the
// program) gives the focus back to the control it last had: Qt's own choice may be one the
// child had before a click into another of its fields. Installed once on the application by
// the first edit that needs it.
class TFormFocus : public QObject
{
    Q_OBJECT

public:
    static void Install();
    // True for a focus event that only changes the active form: the control keeps its place
    // in its own form.
    static bool IsWindowChange(Qt::FocusReason reason);
    // The form a widget belongs to: its window, or the MDI child it sits in.
    static QWidget *FormOf(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TFormFocus(QObject *parent);

    void FocusChanged(QWidget *old, QWidget *now);
    void Remember(QWidget &form, QWidget &control);
    bool FromAnotherForm(QWidget &widget, Qt::FocusReason reason) const;
    bool GiveBack(QMdiSubWindow &child);
    static bool LeavesForm(QWidget &widget);
    static bool TellWindowChange(QWidget &widget, QEvent::Type type);

    // The form of the control that last had the focus; none once the focus went nowhere.
    QPointer<QWidget> m_form;
    // Each form's control that last had the focus.
    QHash<const QWidget *, QPointer<QWidget>> m_lastControl;
};
