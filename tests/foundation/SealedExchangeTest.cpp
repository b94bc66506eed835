// The picture exchange as a sealed memory file: the client maps only a file that can no longer
// change, of exactly the size the answer says, and a peer that lies about it gives no picture,
// keeps no descriptor open in this program and cannot pull the pages from under a picture.
#include "platform/DescriptorPassing.h"
#include "platform/GvProtocol.h"
#include "platform/LocalConversation.h"
#include "platform/SealedPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lv;

namespace {

QImage pattern(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage p(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, qRgba(x * 37, y * 53, (x ^ y) * 11, format == QImage::Format_ARGB32 ? (x * 29) & 0xff : 255));
    return p;
}

// A memory file holding `bytes` bytes of the picture's rows (the rest zero), with `seals`.
int memoryFile(const QImage &picture, qint64 bytes, int seals)
{
    const int fd = ::memfd_create("test-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ::ftruncate(fd, off_t(bytes)) != 0)
        return -1;
    const qint64 rows = std::min<qint64>(bytes, picture.sizeInBytes());
    if (::pwrite(fd, picture.constBits(), size_t(rows), 0) != rows)
        return -1;
    if (seals && ::fcntl(fd, F_ADD_SEALS, seals) != 0)
        return -1;
    return fd;
}

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

// The line and the descriptor a lying (or honest) GV answers a picture request with, and any
// bytes after them.
struct Answer {
    QByteArray line;
    int descriptor = -1;   // -1: none passed
    QByteArray after;
};

// Listens on the conversation's socket in a thread of its own, answers the first request of
// the first client with `answer`, and closes every descriptor of its own once it is done.
class ScriptedGv
{
public:
    explicit ScriptedGv(Answer answer) : answer_(std::move(answer))
    {
        runtime_.reset(new QTemporaryDir);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
        const QByteArray path = QFile::encodeName(gv::socketPath());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        bound_ = ::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && ::listen(listener_, 4) == 0;
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedGv()
    {
        thread_.join();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    bool bound() const { return bound_; }

private:
    void serve()
    {
        const int peer = bound_ ? ::accept(listener_, nullptr, nullptr) : -1;
        QByteArray got;
        char c;
        while (peer >= 0 && !got.endsWith('\n') && ::read(peer, &c, 1) == 1)
            got += c;
        if (peer >= 0) {
            lv::sendWithDescriptor(peer, answer_.line.constData(), answer_.line.size(), answer_.descriptor);
            if (!answer_.after.isEmpty())
                ::send(peer, answer_.after.constData(), size_t(answer_.after.size()), MSG_NOSIGNAL);
            // Until the client hangs up.
            while (::read(peer, &c, 1) > 0) {
            }
            ::close(peer);
        }
        if (answer_.descriptor >= 0)
            ::close(answer_.descriptor);
        ::close(listener_);
    }

    std::unique_ptr<QTemporaryDir> runtime_;
    Answer answer_;
    int listener_ = -1;
    bool bound_ = false;
    std::thread thread_;
};

struct ExchangeCase {
    const char *name;
    std::function<Answer(const QImage &)> answer;
    bool comes;   // the picture comes, pixel for pixel
};

class SealedExchange : public ::testing::TestWithParam<ExchangeCase>
{
};

constexpr int AllSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

QByteArray sealedLine(const QImage &p) { return gv::shapeText(p) + ' ' + gv::SealedMark + '\n'; }

} // namespace

TEST_P(SealedExchange, TakesOnlyASealedFileOfTheSizeTheAnswerSays)
{
    const QImage sent = pattern(7, 5, QImage::Format_ARGB32);
    const int before = openDescriptors();
    QImage came;
    {
        ScriptedGv gv(GetParam().answer(sent));
        ASSERT_TRUE(gv.bound());
        LocalConversation link;
        ASSERT_TRUE(link.open(2000));
        came = link.requestPicture(2000);
        link.close();
    }
    if (GetParam().comes) {
        ASSERT_EQ(came.size(), sent.size());
        EXPECT_EQ(came.format(), QImage::Format_ARGB32);
        EXPECT_EQ(came, sent);
    } else {
        EXPECT_TRUE(came.isNull());
    }
    EXPECT_EQ(openDescriptors(), before) << "every descriptor that came is closed again";
}

INSTANTIATE_TEST_SUITE_P(Answers, SealedExchange, ::testing::Values(
    ExchangeCase{"Sealed", [](const QImage &p) { return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes(), AllSeals | F_SEAL_SEAL), {}}; }, true},
    ExchangeCase{"SealedButNotAgainstFurtherSeals", [](const QImage &p) { return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes(), AllSeals), {}}; }, true},
    ExchangeCase{"AsBytes", [](const QImage &p) {
        return Answer{gv::shapeText(p) + '\n', -1, QByteArray(reinterpret_cast<const char *>(p.constBits()), p.sizeInBytes())}; }, true},
    ExchangeCase{"NotSealed", [](const QImage &p) { return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes(), 0), {}}; }, false},
    ExchangeCase{"StillWritable", [](const QImage &p) {
        return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes(), F_SEAL_SHRINK | F_SEAL_GROW), {}}; }, false},
    ExchangeCase{"StillShrinkable", [](const QImage &p) {
        return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes(), F_SEAL_GROW | F_SEAL_WRITE), {}}; }, false},
    ExchangeCase{"SmallerThanSaid", [](const QImage &p) { return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes() - 4, AllSeals), {}}; }, false},
    ExchangeCase{"LargerThanSaid", [](const QImage &p) { return Answer{sealedLine(p), memoryFile(p, p.sizeInBytes() + 4096, AllSeals), {}}; }, false},
    ExchangeCase{"SaidLargerThanAnyPicture", [](const QImage &p) {
        return Answer{"99999 99999 RGB32 sealed\n", memoryFile(p, p.sizeInBytes(), AllSeals), {}}; }, false},
    ExchangeCase{"NoDescriptorCame", [](const QImage &p) { return Answer{sealedLine(p), -1, {}}; }, false},
    ExchangeCase{"APipe", [](const QImage &p) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return Answer{};
        ::close(ends[1]);
        return Answer{sealedLine(p), ends[0], {}}; }, false},
    ExchangeCase{"APlainFile", [](const QImage &p) {
        const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        return Answer{sealedLine(p), fd, {}}; }, false}),
    [](const ::testing::TestParamInfo<ExchangeCase> &i) { return std::string(i.param.name); });

// Once mapped, the picture stays what it was whatever its sender does: the file can neither
// shrink (which would end this program with SIGBUS at the next read) nor change, and it lives on
// when the sender closes it or ends.
TEST(SealedPicture, OutlivesItsSenderWhoCannotShrinkOrRewriteIt)
{
    const QImage sent = pattern(64, 48);
    const int fd = memoryFile(sent, sent.sizeInBytes(), AllSeals | F_SEAL_SEAL);
    ASSERT_GE(fd, 0);
    const QImage came = gv::mapSealedPicture(::dup(fd), {64, 48, QImage::Format_RGB32});
    ASSERT_EQ(came, sent);
    EXPECT_NE(::ftruncate(fd, 0), 0);
    EXPECT_NE(::pwrite(fd, "xxxx", 4, 0), 4);
    EXPECT_EQ(::mmap(nullptr, size_t(sent.sizeInBytes()), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0), MAP_FAILED);
    ::close(fd);
    EXPECT_EQ(came, sent);
    // Writing into the picture writes into a copy of its own.
    QImage mine = came;
    mine.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(came, sent);
}

// Descriptors that come with answers that carry none are not kept open.
TEST(SealedPicture, DescriptorsWithOtherAnswersAreClosed)
{
    const QImage p = pattern(4, 4);
    const int before = openDescriptors();
    {
        ScriptedGv gv(Answer{"OK\n", memoryFile(p, p.sizeInBytes(), AllSeals), {}});
        ASSERT_TRUE(gv.bound());
        LocalConversation link;
        ASSERT_TRUE(link.open(2000));
        EXPECT_EQ(link.request(QString::fromLatin1(gv::DoneItem), 2000), QLatin1String(gv::Done));
        link.close();
    }
    EXPECT_EQ(openDescriptors(), before);
}
