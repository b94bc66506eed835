/*
 * Runs work at once or queues it, then drains the queue from a zero-interval single-shot timer,
 * which asks busy_ again first.
 */
#include "core/WaitingWork.h"

#include <utility>

namespace lv {

WaitingWork::WaitingWork(std::function<bool()> busy) : busy_(std::move(busy))
{
    later_.setSingleShot(true);
    later_.setInterval(0);
    later_.callOnTimeout([this] {
        if (!busy_())
            runWaiting();
    });
}

bool WaitingWork::whenIdle(std::function<void()> work)
{
    if (!busy_()) {
        work();
        return false;
    }
    waiting_.append(std::move(work));
    return true;
}

void WaitingWork::runWaiting()
{
    // Emptying waiting_ before the loop lets running work queue more without disturbing the
    // iteration.
    const auto waiting = std::exchange(waiting_, {});
    for (const auto &work : waiting)
        work();
}

void WaitingWork::busyEnded()
{
    if (isWaiting())
        later_.start();
}

} // namespace lv
