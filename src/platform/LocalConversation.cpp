#include "platform/LocalConversation.h"

#include "platform/GvProtocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace lv {

namespace {

constexpr qint64 LongestAnswer = 256;

// The server must run as our own user; anything else could feed us pictures or answers.
bool peerIsSameUser(QLocalSocket &s)
{
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
#else
    Q_UNUSED(s);
    return true;
#endif
}

} // namespace

LocalConversation::LocalConversation() = default;
LocalConversation::~LocalConversation() = default;

bool LocalConversation::open(int timeoutMs)
{
    close();
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(gv::socketPath());
    if (!socket_->waitForConnected(timeoutMs) || !peerIsSameUser(*socket_)) {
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
    if (socket_->write(line) != line.size())
        return false;
    return socket_->waitForBytesWritten(1000) || socket_->bytesToWrite() == 0;
}

QString LocalConversation::request(const QString &item, int timeoutMs)
{
    if (!socket_)
        return {};
    const QByteArray line = QByteArray(gv::RequestPrefix) + item.toUtf8() + '\n';
    if (socket_->write(line) != line.size())
        return {};
    // The whole request keeps to its time-out, and an answer is a short word: a peer that
    // trickles bytes or sends a line without end cannot hold the program or fill its memory.
    const QDeadlineTimer deadline(timeoutMs);
    socket_->waitForBytesWritten(int(deadline.remainingTime()));
    while (!socket_->canReadLine()) {
        if (socket_->bytesAvailable() > LongestAnswer || !socket_->waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QString::fromUtf8(socket_->readLine(LongestAnswer + 1)).trimmed();
}

} // namespace lv
