#include "browser/PrefetchReads.h"

#include <QFileInfo>

namespace lv {

namespace {

} // namespace

PrefetchReads::PrefetchReads() { pool_.setMaxThreadCount(1); }

PrefetchReads::~PrefetchReads()
{
    wake();
    pool_.waitForDone();
}

void PrefetchReads::setWorkers(int count)
{
    const std::lock_guard lock(m_);
    workers_ = std::max(1, count);
    pool_.setMaxThreadCount(slow_ ? Threads : workers_);
}

void PrefetchReads::resetSlow()
{
    const std::lock_guard lock(m_);
    slow_ = false;
    folder_.clear();
    pool_.setMaxThreadCount(workers_);
}

void PrefetchReads::read(const BackgroundDecode &decode, std::shared_ptr<const std::atomic<bool>> cancelled, QThreadPool &decoders,
                         std::function<void(FileRead &&)> use)
{
    pool_.start([this, decode, cancelled, &decoders, use = std::move(use)] {
        FileRead r;
        bool apart = false;
        lookAtFolder(decode);
        if (admit(*cancelled)) {
            r = decode.read();
            apart = ended(r.bytes.size(), true);
        } else {
            r.failed = true;
            ended(0, false);
        }
        const qint64 bytes = r.bytes.size();
        if (!apart) {
            use(std::move(r));
            release(bytes);
            return;
        }
        decoders.start([this, r, use, bytes]() mutable {
            use(std::move(r));
            release(bytes);
        });
    });
}

bool PrefetchReads::admit(const std::atomic<bool> &cancelled)
{
    std::unique_lock lock(m_);
    // A read begins while fewer files than twice the workers, and less than the budget, are
    // held (at most one file per thread past them); on a slow file system the files being read
    // do not count, as many are read as there are threads.
    cv_.wait(lock, [&] { return ((slow_ ? ready_ : ready_ + reading_) < 2 * workers_ && held_ < BudgetBytes) || cancelled.load(); });
    if (cancelled.load())
        return false;
    ++reading_;
    return true;
}

void PrefetchReads::lookAtFolder(const BackgroundDecode &decode)
{
    const QString folder = QFileInfo(decode.file).path();
    {
        const std::lock_guard lock(m_);
        if (folder == folder_)
            return;
        folder_ = folder;
    }
    // Once for each folder of a drawing, on this thread: a share that hangs holds no other.
    const bool network = decode.fs->overNetwork(folder);
    const std::lock_guard lock(m_);
    if (folder_ != folder || network == slow_)
        return;
    // On a share every thread reads: the calls, not the disk, take the time.
    slow_ = network;
    pool_.setMaxThreadCount(slow_ ? Threads : workers_);
    cv_.notify_all();
}

bool PrefetchReads::ended(qint64 bytes, bool begun)
{
    const std::lock_guard lock(m_);
    held_ += bytes;
    ++ready_;
    if (begun)
        --reading_;
    return slow_;
}

void PrefetchReads::release(qint64 bytes)
{
    {
        const std::lock_guard lock(m_);
        held_ -= bytes;
        --ready_;
    }
    cv_.notify_all();
}

void PrefetchReads::wake()
{
    // Taking the lock orders the cancellation before a waiter's next look at it.
    { const std::lock_guard lock(m_); }
    cv_.notify_all();
}

} // namespace lv
