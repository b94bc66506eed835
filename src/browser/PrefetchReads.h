#pragma once
// The reads of the pictures the grid's workers decode next. On a share that answers every call
// late, a picture's time is its calls' and not its decode's: keeping far more reads in flight than
// there are cores is what brings the pictures in. On a local disk each of as many threads as there
// are workers reads a file and decodes it, as one worker would; on a share (FileSystem::overNetwork)
// every one of the reading threads reads and hands what it read to the workers. What was read and
// not yet decoded stays a few files and under a budget of bytes.
#include "sources/BackgroundDecode.h"

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace lv {

class PrefetchReads
{
public:
    // Threads reading at once on a share, and the bytes read ahead of the decodes
    // that a new read waits under.
    static constexpr int Threads = 32;
    static constexpr qint64 BudgetBytes = qint64(256) << 20;

    PrefetchReads();
    // Waits for the reads that run (they use the files).
    ~PrefetchReads();
    PrefetchReads(const PrefetchReads &) = delete;
    PrefetchReads &operator=(const PrefetchReads &) = delete;

    // The decode workers: as many threads read while reads end quickly, and twice as many files
    // read and not yet decoded are held at most.
    void setWorkers(int count);
    // Reads the file of `decode` on a reading thread once what is held is under the limits, then
    // runs `use` with what was read: on that thread on a local disk, on `decoders` on a share. `use` runs once for every call; when `cancelled` was set before the read
    // began, nothing is read and it is given a failed read.
    void read(const BackgroundDecode &decode, std::shared_ptr<const std::atomic<bool>> cancelled, QThreadPool &decoders,
              std::function<void(FileRead &&)> use);
    // Reads waiting for room look again at whether they were cancelled.
    void wake();
    // A new drawing, maybe of another file system: the next read looks at its folder again.
    void resetSlow();
    void waitForDone() { pool_.waitForDone(); }
    int activeThreads() const { return pool_.activeThreadCount(); }

private:
    // True when the read may begin; false when it was cancelled while it waited.
    bool admit(const std::atomic<bool> &cancelled);
    // Whether the folder of `decode` is on a share, asked once per folder.
    void lookAtFolder(const BackgroundDecode &decode);
    // A read ended (or was never begun): whether what it read is decoded elsewhere.
    bool ended(qint64 bytes, bool begun);
    void release(qint64 bytes);

    QThreadPool pool_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    int workers_ = 1;
    qint64 held_ = 0;
    int ready_ = 0;        // files read, their bytes not yet given back
    int reading_ = 0;
    QString folder_;       // the folder last looked at
    bool slow_ = false;    // it is on a share: every thread reads
};

} // namespace lv
