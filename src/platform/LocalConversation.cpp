#include "platform/LocalConversation.h"

#include "platform/GvProtocol.h"
#include "platform/LocalStream.h"
#include "platform/SealedPicture.h"

#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

namespace lv {

namespace {

constexpr qint64 LongestAnswer = 256;
constexpr qint64 LongestShape = 64;
// What one read takes from the socket at most while lines are awaited.
constexpr qint64 LineChunk = 4096;

// Qt's wait functions take a negative time as "no limit", and remainingTime() is -1 for a deadline
// that never expires; the floor of 0 keeps each wait finite.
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

template <typename Done>
bool LocalConversation::waitSliced(Done done, bool forWriting, const QDeadlineTimer &deadline)
{
    for (;;) {
        if (done())
            return true;
        if (!stream_ || !stream_->isOpen() || deadline.hasExpired())
            return false;
        const int left = remaining(deadline);
        stream_->waitReady(forWriting, betweenWaits_ ? std::min(SliceMs, left) : left);
        if (done())
            return true;
        if (betweenWaits_)
            betweenWaits_();
        if (!stream_)
            return false;
    }
}

LocalConversation::LocalConversation(QString instance)
    : instance_(instance.isEmpty() ? gv::ownInstance() : std::move(instance))
{
}

// Defined here because the header only declares QLocalSocket, and unique_ptr needs the complete
// type to delete it.
LocalConversation::~LocalConversation() = default;

bool LocalConversation::open(int timeoutMs)
{
    close();
    const QString path = gv::socketPath(instance_);
    if (path.isEmpty())
        return false;
    stream_ = std::make_unique<LocalStream>();
    const QDeadlineTimer deadline(timeoutMs);
    LocalStream::Connect state = stream_->connectTo(path);
    // A server whose queue is full takes the connection a moment later.
    while (state == LocalStream::Connect::TryAgain && !deadline.hasExpired()) {
        if (betweenWaits_)
            betweenWaits_();
        if (!stream_)
            return false;
        QThread::msleep(std::min(5, remaining(deadline)));
        state = stream_->connectTo(path);
    }
    // The server must run as our own user; anything else could feed us pictures or answers.
    if (state != LocalStream::Connect::Connected || !gv::peerIsSameUser(stream_->descriptor())) {
        stream_.reset();
        return false;
    }
    return true;
}

void LocalConversation::close()
{
    stream_.reset();
    pending_.clear();
}

bool LocalConversation::execute(const QString &command)
{
    if (!stream_ || command.contains(u'\n') || command.contains(u'\r'))
        return false;
    const QByteArray line = QByteArray(gv::ExecutePrefix) + command.toUtf8() + '\n';
    return line.size() <= gv::LongestLine && writeAll(line.constData(), line.size(), QDeadlineTimer(1000));
}

bool LocalConversation::writeAll(const char *data, qint64 size, const QDeadlineTimer &deadline)
{
    qint64 sent = 0;
    bool broken = false;
    const auto step = [&] {
        while (!broken && sent < size) {
            const qint64 n = stream_->send(data + sent, size - sent);
            if (n <= 0) {
                broken = n < 0;
                break;
            }
            sent += n;
        }
        return sent == size || broken;
    };
    return waitSliced(step, true, deadline) && !broken;
}

bool LocalConversation::receiveSome(qint64 most)
{
    const qsizetype at = pending_.size();
    pending_.resize(at + qsizetype(most));
    const qint64 n = stream_->receive(pending_.data() + at, most);
    pending_.resize(at + qsizetype(std::max<qint64>(n, 0)));
    return n >= 0;
}

// One line within the deadline, its end cut; a peer that trickles bytes or sends a line without
// end cannot hold the program or fill its memory. Bytes after the line stay in pending_.
bool LocalConversation::readLine(QByteArray &line, qint64 longest, const QDeadlineTimer &deadline)
{
    qsizetype lf = -1;
    bool gone = false;
    const auto step = [&] {
        for (;;) {
            lf = pending_.indexOf('\n');
            if (lf >= 0 || pending_.size() > longest || gone)
                return true;
            const qsizetype before = pending_.size();
            // Never more than the line may hold: what follows it is read where it is wanted.
            gone = !receiveSome(std::min<qint64>(LineChunk, longest + 1 - before));
            if (pending_.size() == before && !gone)
                return false;
        }
    };
    if (!waitSliced(step, false, deadline) || lf < 0 || lf > longest)
        return false;
    line = pending_.left(lf);
    pending_.remove(0, lf + 1);
    return true;
}

QString LocalConversation::request(const QString &item, int timeoutMs)
{
    if (!stream_)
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
    if (!stream_)
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    // A descriptor that came before it was asked for belongs to no answer.
    stream_->dropDescriptors();
    const QByteArray line = QByteArray(gv::RequestPrefix) + gv::SharedPictureItem + '\n';
    if (!writeAll(line.constData(), line.size(), deadline))
        return {};
    QByteArray shapeLine;
    if (!readLine(shapeLine, LongestShape, deadline))
        return {};
    const QByteArray sealedTail = QByteArray(" ") + gv::SealedMark;
    if (shapeLine.endsWith(sealedTail)) {
        // The descriptor came with the line's bytes; it is the picture only when it is sealed
        // and exactly as large as the line says.
        const std::optional<gv::PictureShape> shape = gv::parseShape(QByteArrayView(shapeLine).chopped(sealedTail.size()));
        const int descriptor = stream_->takeDescriptor();
        stream_->dropDescriptors();
        if (!shape || shape->isEmpty()) {
            if (descriptor >= 0)
                ::close(descriptor);
            return {};
        }
        return gv::mapSealedPicture(descriptor, *shape);
    }
    stream_->dropDescriptors();
    return readPictureBytes(shapeLine, deadline);
}

QImage LocalConversation::readPictureBytes(QByteArrayView shapeLine, const QDeadlineTimer &deadline)
{
    const std::optional<gv::PictureShape> shape = gv::parseShape(shapeLine);
    if (!shape || shape->isEmpty())
        return {};
    // The size was checked against the most pixels a picture may have; nothing is allocated
    // for what has not arrived.
    const qint64 total = shape->bytes();
    auto bytes = std::make_unique<QByteArray>();
    const qint64 early = std::min<qint64>(pending_.size(), total);
    bytes->append(pending_.constData(), qsizetype(early));
    pending_.remove(0, qsizetype(early));
    bool gone = false;
    const auto step = [&] {
        while (!gone && bytes->size() < total) {
            // The room grows by what may come at once, never by what was only announced.
            const qint64 chunk = std::min<qint64>(total - bytes->size(), std::max<qint64>(bytes->size(), 1 << 16));
            reserveFor(*bytes, bytes->size() + chunk, total);
            const qsizetype at = bytes->size();
            bytes->resize(at + qsizetype(chunk));
            const qint64 n = stream_->receive(bytes->data() + at, chunk);
            bytes->resize(at + qsizetype(std::max<qint64>(n, 0)));
            gone = n < 0;
            if (n == 0)
                return false;
        }
        return true;
    };
    if (!waitSliced(step, false, deadline) || bytes->size() < total)
        return {};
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
    if (!stream_)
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
