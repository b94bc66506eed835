// GV as a process: every command of the conversation, the picture exchange, and one GV per
// Lumivue instance. Runs under Xvfb, where GV's window is real.
#include "GvProcessKit.h"
#include "TestEnv.h"
#include "platform/GvProtocol.h"
#include "platform/LocalConversation.h"
#include "platform/LocalStream.h"
#include "platform/QuarterTurn.h"
#include "platform/SealedPicture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using lv::LocalConversation;

namespace {

// A GV of its own for an instance name, ended with the test.
class RunningGv
{
public:
    explicit RunningGv(const QString &instance) : instance_(instance)
    {
        gvtest::usePrivateRuntimeFolder();
        process_.start(testenv::binDir() + QStringLiteral("/GV"), {QStringLiteral("/DDE"), instance});
        process_.waitForStarted(5000);
    }
    ~RunningGv()
    {
        process_.kill();
        process_.waitForFinished(2000);
    }
    // Waits until GV answers, as Lumivue does after starting it.
    bool answers()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            LocalConversation link(instance_);
            if (link.open(200) && link.request("DIBRequest", 2000) == "OK")
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Runs one command and waits for "OK".
    QString run(const QString &command)
    {
        LocalConversation link(instance_);
        if (!link.open(2000) || !link.execute(command))
            return {};
        return link.request("DIBRequest", 5000);
    }
    QImage exchange()
    {
        LocalConversation link(instance_);
        return link.open(2000) ? link.requestPicture(5000) : QImage();
    }
    // The exchange as bytes over the socket, as a client that takes no descriptors asks for it.
    QImage exchangeAsBytes()
    {
        QLocalSocket raw;
        raw.connectToServer(lv::gv::socketPath(instance_));
        if (!raw.waitForConnected(2000))
            return {};
        raw.write(QByteArray(lv::gv::RequestPrefix) + lv::gv::PictureItem + '\n');
        while (!raw.canReadLine() && raw.waitForReadyRead(2000)) {
        }
        const std::optional<lv::gv::PictureShape> shape = lv::gv::parseShape(raw.readLine().trimmed());
        if (!shape || shape->isEmpty())
            return {};
        QByteArray bytes;
        while (bytes.size() < shape->bytes() && (raw.bytesAvailable() > 0 || raw.waitForReadyRead(2000)))
            bytes += raw.read(shape->bytes() - bytes.size());
        if (bytes.size() != shape->bytes())
            return {};
        return QImage(reinterpret_cast<const uchar *>(bytes.constData()), shape->width, shape->height, shape->width * 4,
                      shape->format).copy();
    }
    bool put(const QImage &p)
    {
        LocalConversation link(instance_);
        return link.open(2000) && link.pokePicture(p, 5000) && link.request("DIBRequest", 2000) == "OK";
    }
    QProcess &process() { return process_; }

private:
    QString instance_;
    QProcess process_;
};

// Each pixel differs as long as the factors stay below 256, that is up to 7 columns (6 * 40 = 240)
// and 5 rows (4 * 60 = 240).
QImage patterned(int w, int h)
{
    QImage p(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, qRgb(x * 40, y * 60, 200));
    return p;
}

} // namespace

TEST(GvProcess, OpensEachFormatAndHandsThePictureOverTheExchange)
{
    RunningGv gv("t-open");
    ASSERT_TRUE(gv.answers());
    for (const char *ext : {"png", "webp", "heic", "avif", "jxl", "svg", "tga"}) {
        ASSERT_EQ(gv.run("FileOpen(" + lv::gv::quotePath(gvtest::quarters(ext)) + ")"), "OK") << ext;
        // The exchange is filled by ClipCopy(), so it has to stand between opening a picture and
        // fetching it.
        ASSERT_EQ(gv.run("ClipCopy()"), "OK");
        EXPECT_TRUE(gvtest::showsQuarters(gv.exchange())) << ext;
    }
    ASSERT_EQ(gv.run("FileOpenEx(" + lv::gv::quotePath(gvtest::quarters("png")) + ",R)"), "OK");
    gv.run("ClipCopy()");
    EXPECT_TRUE(gvtest::showsQuarters(gv.exchange(), 'R'));
    ASSERT_EQ(gv.run("FileOpenEx(" + lv::gv::quotePath(gvtest::quarters("webp")) + ",L)"), "OK");
    gv.run("ClipCopy()");
    EXPECT_TRUE(gvtest::showsQuarters(gv.exchange(), 'L'));
}

// The picture handed over in its sealed file is the one the bytes give, and GV goes on working
// on its current picture after that picture's pixels were sealed.
TEST(GvProcess, TheSealedPictureIsTheBytesPictureAndStillTurns)
{
    RunningGv gv("t-sealed");
    ASSERT_TRUE(gv.answers());
    for (const char *ext : {"png", "webp", "heic", "avif", "jxl", "tga"}) {
        ASSERT_EQ(gv.run("FileOpen(" + lv::gv::quotePath(gvtest::quarters(ext)) + ")"), "OK") << ext;
        ASSERT_EQ(gv.run("ClipCopy()"), "OK");
        const QImage sealed = gv.exchange();
        const QImage bytes = gv.exchangeAsBytes();
        ASSERT_FALSE(sealed.isNull()) << ext;
        EXPECT_EQ(sealed, bytes) << ext;
        EXPECT_EQ(gv.exchange(), bytes) << ext << ": asked again";
        ASSERT_EQ(gv.run("Rotate(R)"), "OK");
        ASSERT_EQ(gv.run("ShowGV(ON)"), "OK");
        ASSERT_EQ(gv.run("ClipCopy()"), "OK");
        EXPECT_EQ(gv.exchange(), lv::quarterTurn(bytes, lv::TurnDirection::Right)) << ext;
        ASSERT_EQ(gv.run("ShowGV(OFF)"), "OK");
    }
}

TEST(GvProcess, AFileItCannotReadLeavesNoPictureToPassOn)
{
    RunningGv gv("t-bad");
    ASSERT_TRUE(gv.answers());
    gv.run("FileOpen(" + lv::gv::quotePath(gvtest::quarters("png")) + ")");
    gv.run("ClipCopy()");
    ASSERT_FALSE(gv.exchange().isNull());
    // "OK" even for a missing file; the failure shows only in the empty exchange after the next
    // ClipCopy().
    EXPECT_EQ(gv.run("FileOpen(\"/no/such/picture.png\")"), "OK");
    gv.run("ClipCopy()");
    EXPECT_TRUE(gv.exchange().isNull()) << "the previous picture must not come back";
}

TEST(GvProcess, PastedPicturesTurnBothWaysAndComeBack)
{
    RunningGv gv("t-turn");
    ASSERT_TRUE(gv.answers());
    const QImage source = patterned(3, 2);
    ASSERT_TRUE(gv.put(source));
    ASSERT_EQ(gv.run("ClipPaste()"), "OK");
    ASSERT_EQ(gv.run("Rotate(R)"), "OK");
    ASSERT_EQ(gv.run("ClipCopy()"), "OK");
    const QImage right = gv.exchange();
    EXPECT_EQ(right, lv::quarterTurn(source, lv::TurnDirection::Right));
    // The 3 x 2 source becomes 2 x 3, and its top left pixel moves to the top right, x = 1. This
    // checks the direction without relying on quarterTurn.
    EXPECT_EQ(right.pixel(1, 0), source.pixel(0, 0));
    ASSERT_EQ(gv.run("Rotate(L)"), "OK");
    ASSERT_EQ(gv.run("Rotate(L)"), "OK");
    gv.run("ClipCopy()");
    EXPECT_EQ(gv.exchange(), lv::quarterTurn(source, lv::TurnDirection::Left));
    // A picture with alpha keeps it on the way.
    QImage clear(4, 4, QImage::Format_ARGB32);
    // Equality covers format and alpha, so a detour through RGB32 would fail here.
    clear.fill(qRgba(10, 20, 30, 40));
    ASSERT_TRUE(gv.put(clear));
    gv.run("ClipPaste()");
    gv.run("ClipCopy()");
    EXPECT_EQ(gv.exchange(), clear);
}

TEST(GvProcess, ShowsAndHidesItsWindowAndEndsWhenAsked)
{
    RunningGv gv("t-exit");
    ASSERT_TRUE(gv.answers());
    gv.run("FileOpen(" + lv::gv::quotePath(gvtest::quarters("png")) + ")");
    EXPECT_EQ(gv.run("ShowGV(ON)"), "OK");
    EXPECT_EQ(gv.run("ShowGV(OFF)"), "OK");
    EXPECT_EQ(gv.process().state(), QProcess::Running);
    LocalConversation link("t-exit");
    ASSERT_TRUE(link.open(2000));
    // Sent without run(), which would go on to wait for an answer from a GV that is ending.
    ASSERT_TRUE(link.execute("ExitGV()"));
    link.close();
    EXPECT_TRUE(gv.process().waitForFinished(5000));
    EXPECT_EQ(gv.process().exitCode(), 0);
}

TEST(GvProcess, EachInstanceHasAGvOfItsOwnAndASecondOneLeaves)
{
    RunningGv a("t-one");
    RunningGv b("t-two");
    ASSERT_TRUE(a.answers());
    ASSERT_TRUE(b.answers());
    ASSERT_TRUE(a.put(patterned(5, 5)));
    // b has answered above, so null here means an empty exchange and not a missing connection.
    EXPECT_TRUE(b.exchange().isNull()) << "one Lumivue's pictures never reach another's GV";
    EXPECT_EQ(a.exchange(), patterned(5, 5));
    // A second GV for a name already served must end by itself with code 0 and leave the first
    // one's socket and picture alone.
    RunningGv again("t-one");
    EXPECT_TRUE(again.process().waitForFinished(5000));
    EXPECT_EQ(again.process().exitCode(), 0);
    EXPECT_EQ(a.exchange(), patterned(5, 5)) << "the GV that serves stays";
}

TEST(GvProcess, APeerSpeakingNonsenseIsDroppedAndOthersStillServed)
{
    RunningGv gv("t-junk");
    ASSERT_TRUE(gv.answers());
    QLocalSocket raw;
    // A bare socket, to send bytes that are no proper message. 30000 x 30000 is 900,000,000
    // pixels, beyond the 2^28 bound, and an overlong line follows.
    raw.connectToServer(lv::gv::socketPath("t-junk"));
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write("POKE Picture 30000 30000 RGB32\n");
    raw.write(QByteArray(lv::gv::LongestLine + 10, 'z'));
    raw.waitForBytesWritten(2000);
    // The state is checked first because waitForDisconnected() returns false on a socket that is
    // already disconnected.
    EXPECT_TRUE(raw.state() == QLocalSocket::UnconnectedState || raw.waitForDisconnected(3000));
    EXPECT_TRUE(gv.answers());
}

namespace {

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

// A same-user peer that asks for the picture again and again without reading the answers: GV
// keeps a few pictures' worth for it, then drops it, and serves the others.
TEST(GvProcess, APeerThatNeverReadsItsAnswersIsDropped)
{
    RunningGv gv("t-greedy");
    ASSERT_TRUE(gv.answers());
    ASSERT_TRUE(gv.put(patterned(512, 512)));
    const qint64 before = residentKb(gv.process().processId());
    ASSERT_GT(before, 0);

    // A plain socket that never reads: nothing in this process drains what GV sends.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(lv::gv::socketPath("t-greedy"));
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    QByteArray requests;
    for (int i = 0; i < 200; ++i)
        requests += "REQUEST Picture\n";
    ASSERT_EQ(::write(fd, requests.constData(), size_t(requests.size())), requests.size());

    // 200 answers of 1 MiB each would be 200 MiB held for a peer that reads none of them.
    struct pollfd hangUp {fd, POLLRDHUP, 0};
    EXPECT_EQ(::poll(&hangUp, 1, 5000), 1) << "dropped";
    EXPECT_TRUE(hangUp.revents & (POLLRDHUP | POLLHUP));
    QThread::msleep(300);
    EXPECT_LT(residentKb(gv.process().processId()) - before, 64 * 1024);
    ::close(fd);
    EXPECT_TRUE(gv.answers());
    EXPECT_EQ(gv.exchange(), patterned(512, 512));
}

namespace {

// Reads from `stream` until `want` bytes are in `into`; false when the peer stops first.
bool readAtLeast(lv::LocalStream &stream, QByteArray &into, qint64 want)
{
    QElapsedTimer t;
    t.start();
    while (into.size() < want && t.elapsed() < 5000) {
        char chunk[65536];
        const qint64 n = stream.receive(chunk, std::min<qint64>(sizeof chunk, want - into.size()));
        if (n < 0)
            return false;
        if (n == 0)
            stream.waitReady(false, 100);
        into.append(chunk, qsizetype(n));
    }
    return into.size() >= want;
}

// One answer to a picture request: a line, then the bytes or the sealed file it announces
// (`sealed` says which).
QImage readPictureAnswer(lv::LocalStream &stream, QByteArray &pending, bool &sealed)
{
    qsizetype lf;
    while ((lf = pending.indexOf('\n')) < 0)
        if (!readAtLeast(stream, pending, pending.size() + 1))
            return {};
    QByteArray line = pending.left(lf);
    pending.remove(0, lf + 1);
    const QByteArray sealedTail = QByteArray(" ") + lv::gv::SealedMark;
    sealed = line.endsWith(sealedTail);
    if (sealed) {
        const std::optional<lv::gv::PictureShape> shape = lv::gv::parseShape(line.chopped(sealedTail.size()));
        return shape ? lv::gv::mapSealedPicture(stream.takeDescriptor(), *shape) : QImage();
    }
    const std::optional<lv::gv::PictureShape> shape = lv::gv::parseShape(line);
    if (!shape || !readAtLeast(stream, pending, shape->bytes()))
        return {};
    const QImage p = QImage(reinterpret_cast<const uchar *>(pending.constData()), shape->width, shape->height,
                            shape->width * 4, shape->format).copy();
    pending.remove(0, qsizetype(shape->bytes()));
    return p;
}

} // namespace

// A shared picture asked for while earlier answers still wait in GV's socket cannot pass its
// file ahead of them: it comes after them, as bytes or as the file, and both answers read whole.
TEST(GvProcess, ASharedPictureNeverOvertakesTheAnswersBeforeIt)
{
    RunningGv gv("t-order");
    ASSERT_TRUE(gv.answers());
    ASSERT_TRUE(gv.put(patterned(512, 512)));
    lv::LocalStream stream;
    ASSERT_EQ(stream.connectTo(lv::gv::socketPath("t-order")), lv::LocalStream::Connect::Connected);
    const QByteArray requests = QByteArray("REQUEST Picture\nREQUEST ") + lv::gv::SharedPictureItem + "\nREQUEST DIBRequest\n";
    ASSERT_EQ(stream.send(requests.constData(), requests.size()), requests.size());
    QByteArray pending;
    bool sealed = true;
    EXPECT_EQ(readPictureAnswer(stream, pending, sealed), patterned(512, 512)) << "the bytes";
    EXPECT_FALSE(sealed) << "the shared picture went ahead of the bytes asked for first";
    EXPECT_EQ(readPictureAnswer(stream, pending, sealed), patterned(512, 512)) << "the shared picture after them";
    ASSERT_TRUE(readAtLeast(stream, pending, 3));
    EXPECT_EQ(pending, QByteArray("OK\n"));
}
