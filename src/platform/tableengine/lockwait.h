#pragma once

#include <QElapsedTimer>

#include <functional>

// How this process waits for a file another user holds. A commit waits for the readers of its
// files, and a read for a commit in progress, as long as another user's listing may read the
// books; only a lock kept longer fails the wait. A wait longer than a moment is shown to the
// user (the layer above sets what shows it). Nothing of the program runs while a wait lasts.
namespace LockWait {

constexpr int LimitMs = 120000;

// A test process that must see waits reach their limit shortens it for the waits that begin
// after the call; LimitMs puts the program's limit back.
void SetLimitForTests(int ms);

// Called with true once a wait has gone on long enough to show, and with false when it ended.
// It runs inside SQLite's wait: it must only draw, process no event and throw nothing.
using TNotice = std::function<void(bool waiting)>;
void SetNotice(TNotice notice);

// One wait for a lock: pauses that grow from a millisecond to a tenth of a second.
class TWait
{
public:
    TWait();
    // Pauses once; false, without pausing, when the wait has used up its limit.
    bool Pause();
    bool Expired() const;

private:
    QElapsedTimer m_elapsed;
    int m_limitMs;
    int m_pauses = 0;
};

// Ends the notice of a wait that is over, if one shows: called after every statement that may
// have waited, so it costs one comparison when none does.
void Settled();
namespace Detail { extern bool NoticeShown; }
inline void EndIfShown()
{
    if (Q_UNLIKELY(Detail::NoticeShown))
        Settled();
}

} // namespace LockWait
