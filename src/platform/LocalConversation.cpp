#include "platform/LocalConversation.h"

#include "platform/GvProtocol.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace lv {

namespace {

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
    socket_->waitForBytesWritten(timeoutMs);
    while (!socket_->canReadLine()) {
        if (!socket_->waitForReadyRead(timeoutMs))
            return {};
    }
    return QString::fromUtf8(socket_->readLine()).trimmed();
}

} // namespace lv
