#pragma once

#include "masterdata/family/fieldcheckdispatcher.h"

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

// The outcome of a field check: passed; warned (the focus goes back, but the field counts as
// passed, so a store is not stopped by it); failed.
enum class TFieldResult { Passed, Warned, Failed };

// Follows the form's focus model (TFormFocus) among an edit dialog's controls and runs the field
// checks the dispatcher asks for. The check of the field left is the entered control's entry
// step, run once the control has handled its entry: before anything the entry leads to (the
// click that brought the focus to "Tárol"). A failed or warned field takes the focus back, so
// the control entered does nothing; a warned field left again unchanged is not warned again.
// A field left through another window is checked when the next control of the dialog is
// entered.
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
    // Checks again the field whose check failed last, as a store does before it writes; false
    // (and the focus on it) when it still fails.
    bool RecheckFailed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Entered(QWidget *control);
    bool WarnedAlready(int tag) const;

    TFieldCheckDispatcher m_dispatcher;
    THandlers m_handlers;
    QHash<QObject *, int> m_tags;
    // The text each checked field was last warned about.
    QHash<int, QString> m_warned;
};
