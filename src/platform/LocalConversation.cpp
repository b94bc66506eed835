#include "platform/LocalConversation.h"

#include "platform/GvProtocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace lv {

namespace {

constexpr qint64 LongestAnswer = 256;
constexpr qint64 LongestShape = 64;

int remaining(const QDeadlineTimer &deadline) { return int(std::max<qint64>(0, deadline.remainingTime())); }

// The pixels of a picture are kept as they arrive, the room doubling as they come: a peer that
// announces a large picture and sends it slowly gets no more memory than it has sent.
void reserveFor(QByteArray &bytes, qint64 needed, qint64 total)
{
    if (bytes.capacity() >= needed)
        return;
    bytes.reserve(qsizetype(std::min(total, std::max<qint64>(needed, qint64(bytes.capacity()) * 2))));
}

} // namespace

// The events run between slices may read what arrived into the socket's buffer: `done` looks
// there, not at what a wait saw.
template <typename Done, typename Wait>
bool LocalConversation::waitSliced(Done done, Wait wait, int state, const QDeadlineTimer &deadline)
{
    for (;;) {
        if (done())
            return true;
        if (!socket_ || int(socket_->state()) != state || deadline.hasExpired())
            return false;
        const int left = remaining(deadline);
        wait(betweenWaits_ ? std::min(SliceMs, left) : left);
        if (done())
            return true;
        if (betweenWaits_)
            betweenWaits_();
        if (!socket_)
            return false;
    }
}

LocalConversation::LocalConversation(QString instance)
    : instance_(instance.isEmpty() ? gv::ownInstance() : std::move(instance))
{
}

LocalConversation::~LocalConversation() = default;

bool LocalConversation::open(int timeoutMs)
{
    close();
    const QString path = gv::socketPath(instance_);
    if (path.isEmpty())
        return false;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(path);
    const QDeadlineTimer deadline(timeoutMs);
    const bool connected = waitSliced([this] { return socket_->state() == QLocalSocket::ConnectedState; },
                                      [this](int ms) { socket_->waitForConnected(ms); }, QLocalSocket::ConnectingState, deadline);
    // The server must run as our own user; anything else could feed us pictures or answers.
    if (!connected || !socket_ || !gv::peerIsSameUser(socket_->socketDescriptor())) {
        socket_.reset();
        return false;
    }
    return true;
}

void LocalConversation::close()
{
    if (socket_) {
        socket_->disconnectFromServer();
        socket_.reset();
    }
}

bool LocalConversation::execute(const QString &command)
{
    if (!socket_ || command.contains(u'\n') || command.contains(u'\r'))
        return false;
    const QByteArray line = QByteArray(gv::ExecutePrefix) + command.toUtf8() + '\n';
    if (line.size() > gv::LongestLine || socket_->write(line) != line.size())
        return false;
    const QDeadlineTimer deadline(1000);
    return waitSliced([this] { return socket_->bytesToWrite() == 0; }, [this](int ms) { socket_->waitForBytesWritten(ms); },
                      QLocalSocket::ConnectedState, deadline);
}

bool LocalConversation::writeAll(const char *data, qint64 size, const QDeadlineTimer &deadline)
{
    if (socket_->write(data, size) != size)
        return false;
    return waitSliced([this] { return socket_->bytesToWrite() == 0; }, [this](int ms) { socket_->waitForBytesWritten(ms); },
                      QLocalSocket::ConnectedState, deadline);
}

// One line within the deadline, its end cut; a peer that trickles bytes or sends a line without
// end cannot hold the program or fill its memory.
bool LocalConversation::readLine(QByteArray &line, qint64 longest, const QDeadlineTimer &deadline)
{
    if (!waitSliced([this, longest] { return socket_->canReadLine() || socket_->bytesAvailable() > longest; },
                    [this](int ms) { socket_->waitForReadyRead(ms); }, QLocalSocket::ConnectedState, deadline)
        || !socket_->canReadLine())
        return false;
    line = socket_->readLine(longest + 1);
    if (!line.endsWith('\n'))
        return false;
    line.chop(1);
    return true;
}

QString LocalConversation::request(const QString &item, int timeoutMs)
{
    if (!socket_)
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray line = QByteArray(gv::RequestPrefix) + item.toUtf8() + '\n';
    if (!writeAll(line.constData(), line.size(), deadline))
        return {};
    QByteArray answer;
    if (!readLine(answer, LongestAnswer, deadline))
        return {};
    return QString::fromUtf8(answer).trimmed();
}

QImage LocalConversation::requestPicture(int timeoutMs)
{
    if (!socket_)
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray line = QByteArray(gv::RequestPrefix) + gv::PictureItem + '\n';
    if (!writeAll(line.constData(), line.size(), deadline))
        return {};
    QByteArray shapeLine;
    if (!readLine(shapeLine, LongestShape, deadline))
        return {};
    const std::optional<gv::PictureShape> shape = gv::parseShape(shapeLine);
    if (!shape || shape->isEmpty())
        return {};
    // The size was checked against the most pixels a picture may have; nothing is allocated
    // for what has not arrived.
    const qint64 total = shape->bytes();
    auto bytes = std::make_unique<QByteArray>();
    while (bytes->size() < total) {
        const qint64 n = std::min(socket_->bytesAvailable(), total - bytes->size());
        if (n > 0) {
            reserveFor(*bytes, bytes->size() + n, total);
            const qsizetype at = bytes->size();
            bytes->resize(at + qsizetype(n));
            if (socket_->read(bytes->data() + at, n) != n)
                return {};
        }
        if (bytes->size() < total
            && !waitSliced([this] { return socket_->bytesAvailable() > 0; }, [this](int ms) { socket_->waitForReadyRead(ms); },
                           QLocalSocket::ConnectedState, deadline))
            return {};
    }
    uchar *pixels = reinterpret_cast<uchar *>(bytes->data());
    QImage picture(
        pixels, shape->width, shape->height, qsizetype(shape->width) * 4, shape->format,
        [](void *kept) { delete static_cast<QByteArray *>(kept); }, bytes.get());
    if (picture.isNull())
        return {};
    bytes.release();
    return picture;
}

bool LocalConversation::pokePicture(const QImage &picture, int timeoutMs)
{
    if (!socket_)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const QImage wire = gv::wirePicture(picture);
    if (qint64(wire.width()) * wire.height() > gv::MostPixels)
        return false;
    const QByteArray line = QByteArray(gv::PokePrefix) + gv::PictureItem + ' ' + gv::shapeText(wire) + '\n';
    if (!writeAll(line.constData(), line.size(), deadline))
        return false;
    return wire.isNull() || writeAll(reinterpret_cast<const char *>(wire.constBits()), wire.sizeInBytes(), deadline);
}

} // namespace lv
