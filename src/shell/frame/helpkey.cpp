/*
 * An application-wide filter catches plain F1 key presses and opens help for the active form. Its
 * help context is found by walking up from the form through its parents to the first widget
 * carrying the "helpContext" property.
 */
#include "helpkey.h"

#include "helpwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace {

constexpr char HelpContextProperty[] = "helpContext";

bool IsPlainF1(const QKeyEvent &key)
{
    // The keypad flag is ignored; Shift, Ctrl or any other held modifier makes the key not plain.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_F1 && held == Qt::NoModifier;
}

} // namespace

int HelpContextOf(const QWidget *form)
{
    for (const QWidget *widget = form; widget; widget = widget->parentWidget()) {
        const QVariant context = widget->property(HelpContextProperty);
        if (context.isValid())
            return context.toInt();
    }
    return 0;
}

QWidget *ActiveForm()
{
    QWidget *form = QApplication::activeModalWidget();
    if (!form)
        form = QApplication::activeWindow();
    const auto *mainWindow = qobject_cast<const QMainWindow *>(form);
    // A main window stands for its current MDI child; without a current child the main window
    // itself is used.
    const auto *area = mainWindow ? mainWindow->findChild<QMdiArea *>() : nullptr;
    const QMdiSubWindow *child = area ? area->currentSubWindow() : nullptr;
    return child ? child->widget() : form;
}

void ShowHelpOfActiveForm()
{
    ShowHelpContext(HelpContextOf(ActiveForm()));
}

bool THelpKey::eventFilter(QObject *watched, QEvent *event)
{
    // The event is cast to a key event only after its type is known to be KeyPress.
    if (event->type() == QEvent::KeyPress && IsPlainF1(static_cast<const QKeyEvent &>(*event))) {
        // Handled once, not again by every parent the key would travel to.
        event->accept();
        ShowHelpOfActiveForm();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
