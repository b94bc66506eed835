/*
 * Speaks a protocol of text lines as the client. open() connects and checks the peer; after that
 * each call writes one line made of a prefix, its text and '\n', and the two request calls read an
 * answer. Until open() has succeeded there is no socket, and those calls return their failure
 * value at once. The calls that take a timeout turn it into one deadline shared by all their
 * steps, so sending and receiving together stay within it.
 */
#include "platform/LocalConversation.h"

#include "platform/GvProtocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace lv {

namespace {

// Limits in bytes, without the line end, that readLine gets for a text answer and for the shape
// line of a picture.
constexpr qint64 LongestAnswer = 256;
constexpr qint64 LongestShape = 64;

// Qt's wait functions take a negative time as "no limit", and remainingTime() is -1 for a deadline
// that never expires; the floor of 0 keeps each wait finite.
int remaining(const QDeadlineTimer &deadline) { return int(std::max<qint64>(0, deadline.remainingTime())); }

} // namespace

LocalConversation::LocalConversation(QString instance)
    : instance_(instance.isEmpty() ? gv::ownInstance() : std::move(instance))
{
}

// Defined here because the header only declares QLocalSocket, and unique_ptr needs the complete
// type to delete it.
LocalConversation::~LocalConversation() = default;

// May be called again on an open conversation, as it closes the old link first. Whenever it
// returns false, socket_ is empty.
bool LocalConversation::open(int timeoutMs)
{
    close();
    const QString path = gv::socketPath(instance_);
    if (path.isEmpty())
        return false;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(path);
    // The server must run as our own user; anything else could feed us pictures or answers.
    if (!socket_->waitForConnected(timeoutMs) || !gv::peerIsSameUser(socket_->socketDescriptor())) {
        // The other methods test only whether socket_ is set, so a peer that was not accepted must
        // not stay in it.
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
    // '\n' ends a command on the wire, so a line break inside it would split it into two lines.
    if (!socket_ || command.contains(u'\n') || command.contains(u'\r'))
        return false;
    const QByteArray line = QByteArray(gv::ExecutePrefix) + command.toUtf8() + '\n';
    if (line.size() > gv::LongestLine || socket_->write(line) != line.size())
        return false;
    // The wait also returns false when nothing was left to wait for, so an empty buffer counts as
    // sent.
    return socket_->waitForBytesWritten(1000) || socket_->bytesToWrite() == 0;
}

// write() only hands the block to the socket's buffer; the loop then waits until the buffer has
// drained or the deadline has passed.
bool LocalConversation::writeAll(const char *data, qint64 size, const QDeadlineTimer &deadline)
{
    if (socket_->write(data, size) != size)
        return false;
    while (socket_->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket_->waitForBytesWritten(remaining(deadline)))
            return socket_->bytesToWrite() == 0;
    }
    return true;
}

// One line within the deadline, its end cut; a peer that trickles bytes or sends a line without
// end cannot hold the program or fill its memory.
bool LocalConversation::readLine(QByteArray &line, qint64 longest, const QDeadlineTimer &deadline)
{
    while (!socket_->canReadLine()) {
        // More than `longest` bytes waiting without a line end already make the line too long.
        if (socket_->bytesAvailable() > longest || deadline.hasExpired() ||
            !socket_->waitForReadyRead(remaining(deadline)))
            return false;
    }
    // The extra byte is room for '\n': with a limit of 256, a text of 256 bytes is read as 257,
    // while a longer one comes back without its line end and is refused.
    line = socket_->readLine(longest + 1);
    if (!line.endsWith('\n'))
        return false;
    line.chop(1);
    return true;
}

// An empty string stands for a closed link, a timeout, an overlong line and an empty answer alike.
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
    // The pixels are read straight into the image's memory, so its size, row padding included,
    // must equal the byte count that the shape announces.
    QImage picture(shape->width, shape->height, shape->format);
    if (picture.isNull() || picture.sizeInBytes() != shape->bytes())
        return {};
    char *to = reinterpret_cast<char *>(picture.bits());
    qint64 got = 0;
    while (got < shape->bytes()) {
        // Reading comes before waiting, because the first pixels may have arrived together with
        // the shape line. A result of 0 only means that nothing is there yet; a negative one is an
        // error.
        const qint64 n = socket_->read(to + got, shape->bytes() - got);
        if (n < 0)
            return {};
        got += n;
        if (got < shape->bytes() && (deadline.hasExpired() || !socket_->waitForReadyRead(remaining(deadline))))
            return {};
    }
    return picture;
}

bool LocalConversation::pokePicture(const QImage &picture, int timeoutMs)
{
    if (!socket_)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const QImage wire = gv::wirePicture(picture);
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than an int holds.
    if (qint64(wire.width()) * wire.height() > gv::MostPixels)
        return false;
    const QByteArray line = QByteArray(gv::PokePrefix) + gv::PictureItem + ' ' + gv::shapeText(wire) + '\n';
    if (!writeAll(line.constData(), line.size(), deadline))
        return false;
    // For a null picture the shape line is the whole message, and no pixels follow.
    return wire.isNull() || writeAll(reinterpret_cast<const char *>(wire.constBits()), wire.sizeInBytes(), deadline);
}

} // namespace lv
