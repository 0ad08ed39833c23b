#pragma once

#include "masterdata/family/fieldcheckdispatcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The outcome of a field check: passed; warned (the focus goes back, but the field counts as
// passed, so a store is not stopped by it); failed.
enum class TFieldResult { Passed, Warned, Failed };

// Follows the focus among an edit dialog's controls and runs the field checks the dispatcher
// asks for. A check runs once the focus has settled (its message box takes the focus itself);
// a failed or warned field takes the focus back. Focus lost to another window (a message box,
// a popup) neither leaves a control nor enters one.
class TFieldCheckWatcher final : public QObject
{
public:
    struct THandlers
    {
        // Checks the field with the Tag and shows its message.
        std::function<TFieldResult(int tag)> Check;
        // The input of a checked Tag.
        std::function<QWidget *(int tag)> Field;
        // The focus has settled on `entered`, after the check of the field it came from.
        std::function<void(QWidget *entered)> Settled;
    };

    TFieldCheckWatcher(std::array<int, 3> checkedTags, THandlers handlers, QObject *parent);

    void Watch(QWidget *control, int tag);
    // Runs the check the focus asked for and has not run yet: a store comes after it.
    void RunPending();
    // Checks again the field whose check failed last, as a store does before it writes; false
    // (and the focus on it) when it still fails.
    bool RecheckFailed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Entered(QWidget *control);

    TFieldCheckDispatcher m_dispatcher;
    THandlers m_handlers;
    QHash<QObject *, int> m_tags;
    std::optional<int> m_pendingTag;
    QPointer<QWidget> m_pendingEntered;
};
