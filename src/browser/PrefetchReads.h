#pragma once
// The reads of the pictures the grid's workers decode next, on threads of their own. On a share
// that answers every call late, a picture's time is its calls' and not its decode's: keeping
// far more reads in flight than there are cores is what brings the pictures in, while the decode
// workers stay one per core. What was read and not yet decoded stays under a budget of bytes.
#include "sources/BackgroundDecode.h"

#include <QFuture>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace lv {

class PrefetchReads
{
public:
    // Threads reading at once, and the bytes read ahead of the decodes that a new read waits under.
    static constexpr int Threads = 32;
    static constexpr qint64 BudgetBytes = qint64(256) << 20;

    PrefetchReads();
    // Waits for the reads that run (they use the files).
    ~PrefetchReads();
    PrefetchReads(const PrefetchReads &) = delete;
    PrefetchReads &operator=(const PrefetchReads &) = delete;

    // Reads the file of `decode` on a reading thread, once the bytes held are under the budget;
    // the bytes count as held until given back with release(). Nothing is read, and nothing
    // held, when `cancelled` is set before the read begins.
    QFuture<FileRead> read(const BackgroundDecode &decode, std::shared_ptr<const std::atomic<bool>> cancelled);
    // The bytes of one read, decoded or thrown away.
    void release(qint64 bytes);
    // Reads waiting for the budget look again at whether they were cancelled.
    void wake();
    void waitForDone() { pool_.waitForDone(); }
    int activeThreads() const { return pool_.activeThreadCount(); }
    qint64 bytesHeld() const;

private:
    // True when the read may begin; false when it was cancelled while it waited.
    bool admit(const std::atomic<bool> &cancelled);
    void hold(qint64 bytes);

    QThreadPool pool_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    qint64 held_ = 0;
};

} // namespace lv
