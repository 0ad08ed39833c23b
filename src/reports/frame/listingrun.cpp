#include "reports/frame/listingrun.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/readsnapshot.h"

#include <QPointer>
#include <QWidget>

#include <exception>

namespace {

constexpr quint16 FatalErrorMessage = 4;      // "Végzetes hiba!"
constexpr quint16 NothingToListMessage = 192; // "Nincs listázandó adat"

// Puts the window and the main window's progress display back as they were before the run,
// also when a step throws.
class TRunGuard
{
public:
    TRunGuard(QWidget &window, const std::function<void()> &drop)
        : m_window(&window), m_focus(window.focusWidget()), m_drop(drop)
    {
        // Disabling the window would pass the focus on to the next control, which a field
        // takes for being left (and checks again); the run takes it from the window instead.
        if (m_focus)
            m_focus->clearFocus();
        window.setEnabled(false);
        window.setCursor(Qt::WaitCursor);
    }
    ~TRunGuard()
    {
        DropTables();
        if (KozosWinTools) {
            KozosWinTools->HideProgress();
            KozosWinTools->SetActivityText(QString());
        }
        if (m_window) {
            m_window->setEnabled(true);
            m_window->unsetCursor();
        }
        // The focus comes back as after another window had it, so the field is not entered
        // again; without it the window's keys (Escape, Enter) would no longer reach it.
        if (m_focus)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    TRunGuard(const TRunGuard &) = delete;
    TRunGuard &operator=(const TRunGuard &) = delete;

private:
    void DropTables() noexcept
    {
        try {
            if (m_drop)
                m_drop();
        } catch (const std::exception &error) {
            qCWarning(lcReports) << "Dropping the temporary tables of a listing failed:" << error.what();
        } catch (...) {
            qCWarning(lcReports) << "Dropping the temporary tables of a listing failed";
        }
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    const std::function<void()> &m_drop;
};

int CreateAndCompute(const TListingSteps &steps)
{
    if (steps.Create)
        steps.Create();
    return steps.Compute();
}

void RunRoute(const TListingSteps &steps)
{
    try {
        steps.Route();
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "A listing's output failed:" << error.what();
        MessageService().ShowText(QString::fromUtf8(error.what()), TMessageIcon::Warning);
    } catch (...) {
        qCWarning(lcReports) << "A listing's output failed";
        MessageService().ShowText(QStringLiteral("A lista kimenete nem készült el."), TMessageIcon::Warning);
    }
}

} // namespace

int ComputeListing(const QString &booksDir, const TListingSteps &steps)
{
    int result = ListingResult::Failed;
    try {
        ReadInOneState(booksDir, steps.Tables, [&](bool repeat) {
            if (repeat && steps.Drop)
                steps.Drop();
            result = CreateAndCompute(steps);
        });
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "A listing's computation failed:" << error.what();
    } catch (...) {
        qCWarning(lcReports) << "A listing's computation failed";
    }
    return ListingResult::Failed;
}

void RunListing(QWidget &window, const QString &booksDir, const TListingSteps &steps)
{
    const TRunGuard guard(window, steps.Drop);
    switch (ComputeListing(booksDir, steps)) {
    case ListingResult::Data:
        RunRoute(steps);
        break;
    case ListingResult::Nothing:
        MessageService().ShowMessage(NothingToListMessage, {}, TMessageIcon::Information);
        break;
    case ListingResult::Failed:
        MessageService().ShowMessage(FatalErrorMessage, {}, TMessageIcon::Information);
        break;
    default:
        break;
    }
}
