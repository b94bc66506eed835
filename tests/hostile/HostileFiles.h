#pragma once
// Fixtures that stand where a picture, a cache file or an album is expected: a FIFO that no one
// writes, a link to an endless device.
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace lv::test {

// A FIFO at `path`. Should a reader still wait on it after a few seconds, the guard opens the
// writing end once so that the reader goes on (and the test can fail instead of hanging), and
// remembers that it had to.
class FifoGuard
{
public:
    explicit FifoGuard(const QString &path);
    ~FifoGuard();
    bool readerHung() const { return hung_; }

private:
    QString path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> hung_{false};
    std::thread thread_;
};

// The program error number `fn` raises, 0 when it raises none.
int errorOf(const std::function<void()> &fn);

// Makes `path` a symbolic link to /dev/zero.
void linkToDevZero(const QString &path);

} // namespace lv::test
