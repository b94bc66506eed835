/*
 * Two dispatcher signals and a repeating timer all end in mark(), which closes the stretch since
 * the last mark and keeps the longest one in nanoseconds; start() must come before stopMs(), on
 * the thread whose loop is measured.
 */
#include "LoopGaps.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <algorithm>

namespace gridbench {

LoopGaps::LoopGaps()
{
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(5);
    QObject::connect(&tick_, &QTimer::timeout, [this] { mark(false); });
}

LoopGaps::~LoopGaps()
{
    QObject::disconnect(toBlock_);
    QObject::disconnect(awake_);
}

void LoopGaps::start()
{
    longest_ = 0;
    last_ = 0;
    blocked_ = false;
    clock_.start();
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(QThread::currentThread());
    toBlock_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { mark(true); });
    awake_ = QObject::connect(d, &QAbstractEventDispatcher::awake, [this] {
        // The time spent blocked was time the loop would have reacted in.
        if (blocked_)
            last_ = clock_.nsecsElapsed();
        blocked_ = false;
    });
    tick_.start();
}

double LoopGaps::stopMs()
{
    // Closes the stretch still open, so that work since the last tick counts too.
    mark(false);
    tick_.stop();
    QObject::disconnect(toBlock_);
    QObject::disconnect(awake_);
    return longest_ / 1e6;
}

void LoopGaps::mark(bool block)
{
    const qint64 now = clock_.nsecsElapsed();
    // A stretch entered blocked was waiting and is left out; one entered unblocked at 10 ms and
    // marked at 40 ms counts as 30.
    if (!blocked_)
        longest_ = std::max(longest_, now - last_);
    last_ = now;
    blocked_ = block;
}

} // namespace gridbench
