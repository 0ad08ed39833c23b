#include "lockwait.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// SQLite's own busy pauses, then a tenth of a second: short locks cost little, long ones
// little processor time.
constexpr int PausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
// A wait shorter than this is an ordinary commit of another user and shows nothing.
constexpr int NoticeAfterMs = 500;

std::atomic<int> LimitInForce{LockWait::LimitMs};

LockWait::TNotice &Notice()
{
    static LockWait::TNotice notice;
    return notice;
}

} // namespace

namespace LockWait {

namespace Detail {
bool NoticeShown = false;
}

void SetNotice(TNotice notice)
{
    Notice() = std::move(notice);
}

void SetLimitForTests(int ms)
{
    LimitInForce = ms;
}

TWait::TWait()
    : m_limitMs(LimitInForce)
{
    m_elapsed.start();
}

bool TWait::Expired() const
{
    return m_elapsed.hasExpired(m_limitMs);
}

bool TWait::Pause()
{
    if (Expired())
        return false;
    const int pause = PausesMs[std::min<size_t>(size_t(m_pauses), std::size(PausesMs) - 1)];
    ++m_pauses;
    QThread::msleep(ulong(std::min<qint64>(pause, std::max<qint64>(1, m_limitMs - m_elapsed.elapsed()))));
    if (!Detail::NoticeShown && m_elapsed.elapsed() >= NoticeAfterMs && Notice()) {
        Detail::NoticeShown = true;
        Notice()(true);
    }
    return true;
}

void Settled()
{
    Detail::NoticeShown = false;
    if (Notice())
        Notice()(false);
}

} // namespace LockWait
