#include "GvServer.h"

#include "CommandReader.h"
#include "GvViewer.h"
#include "platform/DescriptorPassing.h"
#include "platform/GvProtocol.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace gv {

namespace {

// What a peer may leave unread: a few pictures of the exchange, and room for many short
// answers. A peer that asks and never reads is dropped past it, instead of GV holding every
// answer it did not read.
qint64 unreadBound(const QImage &exchange) { return 3 * qint64(exchange.sizeInBytes()) + 64 * 1024; }

// False when the peer was dropped instead: its unread answers would pass the bound.
bool roomFor(QLocalSocket *peer, qint64 bytes, qint64 bound)
{
    if (peer->bytesToWrite() + bytes <= bound)
        return true;
    peer->abort();
    return false;
}

// The answer line with the descriptor of the picture's file, sent past the socket's buffer
// (which carries no descriptors) once everything answered before it has gone; false when it
// could not go, and nothing of it went.
bool sendWithDescriptor(QLocalSocket *peer, const QByteArray &line, int descriptor)
{
    peer->flush();
    if (peer->bytesToWrite() > 0)
        return false;
    const qint64 sent = lv::sendWithDescriptor(int(peer->socketDescriptor()), line.constData(), line.size(), descriptor);
    if (sent < 0)
        return false;
    // The descriptor went with the first bytes; the rest of the line follows them in order.
    if (sent < line.size())
        peer->write(line.constData() + sent, line.size() - sent);
    return true;
}

} // namespace

GvServer::GvServer(GvViewer &viewer, QObject *parent) : QObject(parent), viewer_(viewer) {}
GvServer::~GvServer() = default;

GvServer::Start GvServer::listen(const QString &instance)
{
    const QString path = lv::gv::socketPath(instance);
    if (path.isEmpty())
        return Start::Failed;
    // One GV per conversation: a socket that answers belongs to a GV that serves it already;
    // one that does not is left over from a GV that ended without removing it.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500))
            return Start::AlreadyServed;
    }
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path))
        return Start::Failed;
    connect(server_, &QLocalServer::newConnection, this, &GvServer::accept);
    return Start::Serving;
}

void GvServer::accept()
{
    while (QLocalSocket *peer = server_->nextPendingConnection()) {
        // Only this user's programs may drive GV or read its pictures.
        if (!lv::gv::peerIsSameUser(peer->socketDescriptor())) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        // What the peer has sent so far lives as long as the connection.
        auto reader = std::make_shared<CommandReader>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, reader] { readFrom(peer, *reader); });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        readFrom(peer, *reader);
    }
}

bool GvServer::sendShared(QLocalSocket *peer)
{
    if (viewer_.exchange().isNull())
        return false;
    const SealedPicture sealed = viewer_.sealedExchange();
    return sealed.descriptor >= 0 &&
           sendWithDescriptor(peer, lv::gv::shapeText(sealed.picture) + ' ' + lv::gv::SealedMark + '\n', sealed.descriptor);
}

void GvServer::readFrom(QLocalSocket *peer, CommandReader &reader)
{
    if (peer->state() != QLocalSocket::ConnectedState)
        return;
    reader.feed(peer->readAll());
    while (std::optional<Message> m = reader.next()) {
        switch (m->kind) {
        case Message::Execute:
            viewer_.run(parseCommand(m->text));
            break;
        case Message::Poke:
            viewer_.setExchange(m->picture);
            break;
        case Message::Request: {
            if (m->text == QLatin1String(lv::gv::SharedPictureItem) && sendShared(peer))
                break;
            // Without a file to pass, the picture goes as bytes.
            const bool pictureAsked =
                m->text == QLatin1String(lv::gv::PictureItem) || m->text == QLatin1String(lv::gv::SharedPictureItem);
            const QImage wire = pictureAsked ? lv::gv::wirePicture(viewer_.exchange()) : QImage();
            // Commands run to their end before the next message is read, so every one is done.
            const QByteArray line = pictureAsked ? lv::gv::shapeText(wire) + '\n'
                : m->text == QLatin1String(lv::gv::DoneItem) ? QByteArray(lv::gv::Done) + '\n'
                                                             : QByteArray(lv::gv::NotDone) + '\n';
            if (!roomFor(peer, line.size() + (wire.isNull() ? 0 : wire.sizeInBytes()), unreadBound(viewer_.exchange())))
                return;
            peer->write(line);
            if (!wire.isNull())
                peer->write(reinterpret_cast<const char *>(wire.constBits()), wire.sizeInBytes());
            break;
        }
        }
        if (viewer_.exitAsked())
            break;
    }
    if (reader.broken())
        peer->abort();
}

} // namespace gv
