#include "masterdata/family/fieldcheckwatcher.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

bool WithinWindow(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TFieldCheckWatcher::TFieldCheckWatcher(std::array<int, 3> checkedTags, THandlers handlers, QObject *parent)
    : QObject(parent), m_dispatcher(checkedTags), m_handlers(std::move(handlers))
{
}

void TFieldCheckWatcher::Watch(QWidget *control, int tag)
{
    control->setProperty("tag", tag);
    m_tags.insert(control, tag);
    control->installEventFilter(this);
}

bool TFieldCheckWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const auto tag = m_tags.constFind(watched);
    if (tag != m_tags.cend() && WithinWindow(event)) {
        if (event->type() == QEvent::FocusOut)
            m_dispatcher.Left(*tag);
        else if (event->type() == QEvent::FocusIn)
            Entered(static_cast<QWidget *>(watched));
    }
    return QObject::eventFilter(watched, event);
}

void TFieldCheckWatcher::Entered(QWidget *control)
{
    m_pendingTag = m_dispatcher.CheckDue(m_tags.value(control));
    m_pendingEntered = control;
    if (!m_pendingTag) {
        m_handlers.Settled(control);
        return;
    }
    QTimer::singleShot(0, this, &TFieldCheckWatcher::RunPending);
}

void TFieldCheckWatcher::RunPending()
{
    if (!m_pendingTag)
        return;
    const int tag = *std::exchange(m_pendingTag, std::nullopt);
    const TFieldResult result = m_handlers.Check(tag);
    m_dispatcher.SetPassed(tag, result != TFieldResult::Failed);
    if (result == TFieldResult::Passed) {
        if (m_pendingEntered)
            m_handlers.Settled(m_pendingEntered);
        return;
    }
    if (QWidget *field = m_handlers.Field(tag))
        field->setFocus();
}

bool TFieldCheckWatcher::RecheckFailed()
{
    const std::optional<int> failed = m_dispatcher.FirstFailed();
    if (!failed)
        return true;
    const bool passed = m_handlers.Check(*failed) != TFieldResult::Failed;
    m_dispatcher.SetPassed(*failed, passed);
    if (!passed) {
        if (QWidget *field = m_handlers.Field(*failed))
            field->setFocus();
    }
    return passed && RecheckFailed();
}
