#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells the focus that moves because a form (a window or an MDI child) is activated apart
// from a move inside the form. A top-level window's activation already comes as
// Qt::ActiveWindowFocusReason; an MDI child's does not: it takes the focus away by clearing
// it or by a click on another child, and gives it back to its last field with an ordinary
// setFocus(), so its fields would take both for being left and entered again. The watcher
// hands on as Qt::ActiveWindowFocusReason:
// - the focus leaving a form for another form or for no control at all;
// - the focus coming back, by the program or a click, from another form or from no control,
//   to the control its form last had.
// A move inside a form, and the keyboard's moves (Tab, Shift+Tab, a shortcut), keep their
// reason. Installed once on the application by the first edit that needs it.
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
    bool ComesBack(QWidget &widget, Qt::FocusReason reason) const;
    static bool LeavesForm(QWidget &widget);

    // The form of the control that last had the focus; none once the focus went nowhere.
    QPointer<QWidget> m_form;
    // Each form's control that last had the focus.
    QHash<const QWidget *, QPointer<QWidget>> m_lastControl;
};
