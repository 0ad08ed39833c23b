#include "editautoselect.h"

#include "formfocus.h"
#include "tfocusedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <utility>

namespace {

bool SelectsOn(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

QLineEdit *PlainEdit(QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit || qobject_cast<TFocusEdit *>(edit) || edit->isReadOnly())
        return nullptr;
    return edit;
}

} // namespace

TEditAutoSelect::TEditAutoSelect(QObject *parent)
    : QObject(parent)
{
    TFormFocus::Install();
    connect(qApp, &QApplication::focusChanged, this, &TEditAutoSelect::FocusChanged);
}

bool TEditAutoSelect::eventFilter(QObject *watched, QEvent *event)
{
    // The style and the window hear of the focus too: only the widget's own event counts.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        QLineEdit *edit = PlainEdit(watched);
        m_entered = edit && SelectsOn(static_cast<const QFocusEvent &>(*event).reason()) ? edit : nullptr;
    }
    return QObject::eventFilter(watched, event);
}

// The application announces the new focus after the edit has handled its focus event, which
// moves the caret of a masked edit: selecting any earlier would be undone.
void TEditAutoSelect::FocusChanged(QWidget *, QWidget *now)
{
    QPointer<QLineEdit> entered = std::exchange(m_entered, nullptr);
    if (entered && entered == now)
        entered->selectAll();
}
