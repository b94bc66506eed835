#include "browser/PrefetchReads.h"

#include <QtConcurrent/QtConcurrentRun>

namespace lv {

PrefetchReads::PrefetchReads() { pool_.setMaxThreadCount(Threads); }

PrefetchReads::~PrefetchReads()
{
    wake();
    pool_.waitForDone();
}

QFuture<FileRead> PrefetchReads::read(const BackgroundDecode &decode, std::shared_ptr<const std::atomic<bool>> cancelled)
{
    return QtConcurrent::run(&pool_, [this, decode, cancelled] {
        if (!admit(*cancelled)) {
            FileRead none;
            none.failed = true;
            return none;
        }
        FileRead r = decode.read();
        hold(r.bytes.size());
        return r;
    });
}

bool PrefetchReads::admit(const std::atomic<bool> &cancelled)
{
    std::unique_lock lock(m_);
    // A read begins while less than the budget is held, so at most one file per thread past it.
    cv_.wait(lock, [&] { return held_ < BudgetBytes || cancelled.load(); });
    return !cancelled.load();
}

void PrefetchReads::hold(qint64 bytes)
{
    const std::lock_guard lock(m_);
    held_ += bytes;
}

void PrefetchReads::release(qint64 bytes)
{
    if (bytes <= 0)
        return;
    {
        const std::lock_guard lock(m_);
        held_ -= bytes;
    }
    cv_.notify_all();
}

void PrefetchReads::wake()
{
    // Taking the lock orders the cancellation before a waiter's next look at it.
    { const std::lock_guard lock(m_); }
    cv_.notify_all();
}

qint64 PrefetchReads::bytesHeld() const
{
    const std::lock_guard lock(m_);
    return held_;
}

} // namespace lv
