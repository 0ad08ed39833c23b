#include "formletters.h"

#include "formfocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// What a letter acts on: the control the focus goes to, and whether it is pressed there.
struct TTarget
{
    QWidget *Control = nullptr;
    bool Presses = false;
};

// Alt alone with a character key: its character in upper case, as a caption's letter is
// compared; 0 for any other key.
char32_t LetterOf(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (held != Qt::AltModifier || key.key() <= 0 || key.key() >= Qt::Key_Escape)
        return 0;
    return QChar::toUpper(char32_t(key.key()));
}

// The underlined letter of a caption in upper case; 0 when it has none.
char32_t LetterOf(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : QChar::toUpper(char32_t(mnemonic[0].key()));
}

bool IsUsable(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

// A group's checked choice; its first usable one when none is checked.
QWidget *ChoiceOf(const QGroupBox &group)
{
    QWidget *first = nullptr;
    for (QAbstractButton *choice : group.findChildren<QAbstractButton *>()) {
        if (!IsUsable(choice))
            continue;
        if (choice->isChecked())
            return choice;
        if (!first)
            first = choice;
    }
    return first;
}

TTarget TargetOf(QWidget &widget, char32_t letter)
{
    if (auto *button = qobject_cast<QAbstractButton *>(&widget))
        return LetterOf(button->text()) == letter ? TTarget{button, true} : TTarget{};
    if (const auto *group = qobject_cast<QGroupBox *>(&widget))
        return LetterOf(group->title()) == letter ? TTarget{ChoiceOf(*group), false} : TTarget{};
    if (const auto *label = qobject_cast<QLabel *>(&widget))
        return LetterOf(label->text()) == letter ? TTarget{label->buddy(), false} : TTarget{};
    return {};
}

// The main window's active child, when the key reaches a main window with child windows and no
// pop-up (an open menu) takes it.
QMdiSubWindow *ActiveChild(const QWidget &receiver)
{
    if (QApplication::activePopupWidget())
        return nullptr;
    const auto *area = receiver.window()->findChild<QMdiArea *>();
    QMdiSubWindow *child = area ? area->currentSubWindow() : nullptr;
    return child && child->isVisible() && !child->isMinimized() ? child : nullptr;
}

// The first control of the child's tab order that takes the letter: the child's part of the
// main window's focus chain, walked once round from the child.
TTarget Find(QMdiSubWindow &child, char32_t letter)
{
    qsizetype steps = child.window()->findChildren<QWidget *>().size();
    for (QWidget *widget = child.nextInFocusChain(); widget != &child && steps > 0;
         widget = widget->nextInFocusChain(), --steps) {
        if (!child.isAncestorOf(widget) || !IsUsable(widget))
            continue;
        const TTarget target = TargetOf(*widget, letter);
        if (IsUsable(target.Control))
            return target;
    }
    return {};
}

TTarget TargetFor(const QWidget &receiver, const QKeyEvent &key)
{
    const char32_t letter = LetterOf(key);
    QMdiSubWindow *child = letter ? ActiveChild(receiver) : nullptr;
    return child ? Find(*child, letter) : TTarget{};
}

// A control that takes no focus (a speed button) is pressed where the focus is, as its click.
void Press(const TTarget &target)
{
    const QPointer<QWidget> control(target.Control);
    if (control->focusPolicy() != Qt::NoFocus && !TFormFocus::MoveForPress(*control))
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control.data()); button && target.Presses)
        button->click();
}

} // namespace

// The shortcut override claims the key from the shortcuts of the main window (its menu's
// letters and Qt's own of the child's controls); the key press that follows acts.
bool TFormLetters::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto &key = static_cast<QKeyEvent &>(*event);
    const TTarget target = TargetFor(static_cast<const QWidget &>(*watched), key);
    if (!target.Control)
        return QObject::eventFilter(watched, event);
    key.accept();
    if (type == QEvent::KeyPress)
        Press(target);
    return true;
}
