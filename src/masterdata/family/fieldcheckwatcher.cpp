/*
 * Tracks which watched control was left. When another watched control is entered, it asks the
 * dispatcher whether the field left is due and runs that field's check through the handlers. The
 * result sets the pass flag and remembers the warned text. It then either settles the focus on the
 * entered control or sends the focus back to the field.
 */
#include "masterdata/family/fieldcheckwatcher.h"

#include "controls/formfocus.h"

#include <QLineEdit>
#include <utility>

namespace {

QString TextOf(const QWidget *field)
{
    const auto *edit = qobject_cast<const QLineEdit *>(field);
    return edit ? edit->text() : QString();
}

} // namespace

TFieldCheckWatcher::TFieldCheckWatcher(std::array<int, 3> checkedTags, THandlers handlers, QObject *parent)
    : QObject(parent), m_dispatcher(checkedTags), m_handlers(std::move(handlers))
{
    TFormFocus::Install();
    // Entries into controls this watcher did not Watch are ignored.
    connect(TFormFocus::Instance(), &TFormFocus::Entered, this, [this](QWidget *control) {
        if (m_tags.contains(control))
            Entered(control);
    });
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
    if (tag != m_tags.cend() && TFormFocus::IsLeave(*event))
        m_dispatcher.Left(*tag);
    return QObject::eventFilter(watched, event);
}

void TFieldCheckWatcher::Entered(QWidget *control)
{
    const std::optional<int> tag = m_dispatcher.CheckDue(m_tags.value(control));
    // A check that is not due, or a warning whose text is still unchanged, lets the focus settle
    // right away.
    if (!tag || WarnedAlready(*tag)) {
        m_handlers.Settled(control);
        return;
    }
    const TFieldResult result = m_handlers.Check(*tag);
    // A warning counts as passed, so it does not block a store.
    m_dispatcher.SetPassed(*tag, result != TFieldResult::Failed);
    QWidget *field = m_handlers.Field(*tag);
    if (result == TFieldResult::Warned)
        m_warned.insert(*tag, TextOf(field));
    else
        m_warned.remove(*tag);
    if (result == TFieldResult::Passed)
        m_handlers.Settled(control);
    else if (field)
        field->setFocus();
}

bool TFieldCheckWatcher::WarnedAlready(int tag) const
{
    const auto warned = m_warned.constFind(tag);
    return warned != m_warned.cend() && *warned == TextOf(m_handlers.Field(tag));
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
    // Each passing check sets a flag, so the recursion moves on to the next failed field and ends
    // after at most three checks.
    return passed && RecheckFailed();
}
