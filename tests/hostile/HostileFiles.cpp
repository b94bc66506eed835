/*
 * Creates the FIFO and the link to an endless device that tests put where a real file is expected,
 * and turns a raised VbError into a plain number. The guard's thread ends only through stop_,
 * which the destructor sets before it joins.
 */
#include "HostileFiles.h"

#include "platform/VbError.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::test {

FifoGuard::FifoGuard(const QString &path) : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << name.constData();
    thread_ = std::thread([this, name] {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < patience)
                continue;
            // Succeeds only while some reader has the FIFO open or waits in open().
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            // With no reader the non-blocking open fails at once, so the thread just tries again
            // after its next 20 ms sleep.
            if (fd >= 0) {
                hung_ = true;
                ::close(fd);
            }
        }
    });
}

FifoGuard::~FifoGuard()
{
    stop_ = true;
    thread_.join();
}

int errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

void linkToDevZero(const QString &path)
{
    EXPECT_EQ(::symlink("/dev/zero", QFile::encodeName(path).constData()), 0);
}

} // namespace lv::test
