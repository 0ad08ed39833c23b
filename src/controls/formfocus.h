#pragma once

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QFocusEvent;
class QMdiSubWindow;
class QWidget;

// The one focus model of every window. A form (a top-level window, or an MDI child of the main
// window) has one current control. It changes only when another control of the same form takes
// the focus, by any road: the keyboard, the program, a click, also a click into a form that was
// not active. Only then is the current control left and the other one entered; a form becoming
// active or inactive leaves and enters nothing, whatever was clicked (a title bar, a label,
// another window, a dialog over it).
//
// The watcher sits before every widget and watcher on the application and hands on only the
// focus events of this model:
// - a leave: a FocusOut of the current control with the reason of the move;
// - an entry: a FocusIn of the control that becomes current; a form's first control entered
//   with its activation counts as a program move;
// - a window change: every other focus event, with Qt::ActiveWindowFocusReason (or Qt's own
//   pop-up reason).
// A control left while its form was inactive is left when the next control of its form is
// entered, before that entry. A control that takes the focus back while it is left stays
// current and is entered again (it has handled its leave); one that takes it back while the
// next one is entered is entered by the program. Either way the click that moved the focus
// does nothing, press and release; so does one while whose move a modal box came up, whose
// release the box took. No later click is held back for it.
//
// Controls and windows read a focus event through IsLeave and IsEntry, or follow Entered, never
// through Qt's reasons. Installed once on the application by the first edit that needs it.
class TFormFocus : public QObject
{
    Q_OBJECT

public:
    static void Install();
    // The current control left for another control of its form.
    static bool IsLeave(const QEvent &event);
    // A control made its form's current control.
    static bool IsEntry(const QEvent &event);
    // The application's watcher; Install() made it.
    static TFormFocus *Instance();
    // The form a widget belongs to: its window, or the MDI child it sits in.
    static QWidget *FormOf(QWidget *widget);
    // Moves the focus to `control` as a press by its underlined letter does, which is a press
    // like a click: the current control is left first. True when the control then holds the
    // focus and no modal box came up on the way; only then may the press act.
    static bool MoveForPress(QWidget &control);

signals:
    // A control has handled its entry and kept the focus. selects: the keyboard or the program
    // moved there, so a field selects its text for what is typed next; a click places the
    // caret instead. A control entered before its form was active (a dialog's first field) is
    // announced when the form gets the focus.
    void Entered(QWidget *control, bool selects);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TFormState
    {
        QPointer<QWidget> Current;
        // The current control has been left; the control the focus went to is not entered yet.
        bool Left = false;
        // The current control is hearing that it is left: the focus coming back to it now is
        // its refusal.
        bool Leaving = false;
        // The current control was entered before its form could give it the focus (Qt enters
        // a dialog's first control before the dialog is active): its entry is announced when the
        // form gets the focus.
        bool EntryUnheard = false;
    };

    explicit TFormFocus(QObject *parent);

    bool FocusOut(QWidget &control, QWidget &form, Qt::FocusReason reason);
    bool FocusIn(QWidget &control, QWidget &form, Qt::FocusReason reason);
    bool Leave(QWidget &control, QWidget &form, Qt::FocusReason reason);
    void Enter(QWidget &control, QWidget &form, Qt::FocusReason reason);
    bool MouseEvent(QWidget &widget, QEvent::Type type);
    bool TakeFocusForPress(QWidget &control);
    struct TClick
    {
        // The modal windows up when the click was pressed.
        int Level = 0;
        // The control the click gives the focus to.
        QPointer<QWidget> Clicked;
        // A modal box came up while the click was delivered.
        bool Boxed = false;
    };

    static int ModalLevel();
    void StartClick();
    TClick &ClickAtThisLevel();
    TClick TakeClick();
    void BoxShown();
    bool HoldsDeletion(QWidget &widget);
    void ReleaseHeldDeletions();
    TFormState &StateOf(QWidget &form);
    bool GiveBack(QMdiSubWindow &child);
    bool Send(QWidget &control, QEvent::Type type, Qt::FocusReason reason);

    QHash<const QWidget *, TFormState> m_forms;
    // The focus event the watcher is handing on itself.
    const QEvent *m_sending = nullptr;
    // The clicks being delivered, one per modal level, innermost last; and whether the release
    // of a click the model took is still to come.
    QList<TClick> m_clicks;
    bool m_swallowRelease = false;
    // The controls being left, innermost last, and the windows closed meanwhile whose deletion
    // waits until no leave is in progress.
    QList<QPointer<QWidget>> m_leaving;
    QList<QPointer<QWidget>> m_heldDeletions;
};
