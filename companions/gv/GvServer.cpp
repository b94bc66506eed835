#include "GvServer.h"

#include "CommandReader.h"
#include "GvViewer.h"
#include "platform/GvProtocol.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace gv {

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

void GvServer::readFrom(QLocalSocket *peer, CommandReader &reader)
{
    reader.feed(peer->readAll());
    while (std::optional<Message> m = reader.next()) {
        switch (m->kind) {
        case Message::Execute:
            viewer_.run(parseCommand(m->text));
            break;
        case Message::Poke:
            viewer_.setExchange(m->picture);
            break;
        case Message::Request:
            if (m->text == QLatin1String(lv::gv::PictureItem)) {
                const QImage wire = lv::gv::wirePicture(viewer_.exchange());
                peer->write(lv::gv::shapeText(wire) + '\n');
                if (!wire.isNull())
                    peer->write(reinterpret_cast<const char *>(wire.constBits()), wire.sizeInBytes());
            } else if (m->text == QLatin1String(lv::gv::DoneItem)) {
                // Commands run to their end before the next message is read, so every one is done.
                peer->write(QByteArray(lv::gv::Done) + '\n');
            } else {
                peer->write(QByteArray(lv::gv::NotDone) + '\n');
            }
            break;
        }
        if (viewer_.exitAsked())
            break;
    }
    if (reader.broken())
        peer->abort();
}

} // namespace gv
