// A GV that misbehaves, for the tests of how Lumivue copes. Started as GV is ("/DDE <instance>");
// $LUMIVUE_STANDIN says how it misbehaves:
//   silent     never opens the conversation
//   hang       answers until a picture is to be opened, then never again
//   crash      answers until a picture is to be opened, then ends at once
//   nonsense   says it is done, but answers for the picture with a size beyond any picture
//   babble     answers every request with a line too long to be an answer
//   mute       takes every connection and reads what comes, but never answers
//   slow       answers every request, each a third of a second late
//   trickle    answers, but sends the picture as a huge one, a few bytes at a time
//   plodding   a working GV that takes 150 ms over each picture it opens (until then it
//              answers "NG", each time after 10 ms), so that events run while Lumivue waits
#include "CommandReader.h"
#include "GvCommand.h"
#include "platform/GvProtocol.h"
#include "platform/QuarterTurn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {

constexpr int PloddingOpenMs = 150;
constexpr int NotDoneAnswerMs = 10;

// The plodding GV's pictures: the current one and the exchange, as GV keeps them.
struct PloddingGv {
    QImage current;
    QImage exchange;
    QElapsedTimer sinceOpen;

    static QImage turned(const QImage &p, char turn)
    {
        return turn ? lv::quarterTurn(p, turn == 'L' ? lv::TurnDirection::Left : lv::TurnDirection::Right) : p;
    }
    void run(const gv::Command &c)
    {
        switch (c.kind) {
        case gv::Command::FileOpen:
            current = turned(QImage(c.path).convertToFormat(QImage::Format_RGB32), c.turn);
            sinceOpen.start();
            break;
        case gv::Command::ClipCopy: exchange = current; break;
        case gv::Command::ClipPaste: current = exchange; break;
        case gv::Command::Rotate: current = turned(current, c.turn); break;
        default: break;
        }
    }
    void answer(QLocalSocket &peer, const gv::Message &m)
    {
        // It passes no memory files: the shared picture is answered as bytes too.
        if (m.text == QLatin1String(lv::gv::PictureItem) || m.text == QLatin1String(lv::gv::SharedPictureItem)) {
            const QImage wire = lv::gv::wirePicture(exchange);
            peer.write(lv::gv::shapeText(wire) + '\n');
            if (!wire.isNull())
                peer.write(reinterpret_cast<const char *>(wire.constBits()), wire.sizeInBytes());
        } else if (!sinceOpen.isValid() || sinceOpen.elapsed() >= PloddingOpenMs) {
            peer.write("OK\n");
        } else {
            // Not done yet: the answer takes a moment, as a busy program's does.
            QTimer::singleShot(NotDoneAnswerMs, &peer, [&peer] { peer.write("NG\n"); });
        }
    }
};

void servePlodding(QLocalServer &server)
{
    auto gv = std::make_shared<PloddingGv>();
    QObject::connect(&server, &QLocalServer::newConnection, [&server, gv] {
        while (QLocalSocket *peer = server.nextPendingConnection()) {
            auto reader = std::make_shared<gv::CommandReader>();
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, reader, gv] {
                reader->feed(peer->readAll());
                while (std::optional<gv::Message> m = reader->next()) {
                    if (m->kind == gv::Message::Execute)
                        gv->run(gv::parseCommand(m->text));
                    else if (m->kind == gv::Message::Poke)
                        gv->exchange = m->picture;
                    else
                        gv->answer(*peer, *m);
                }
            });
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = qgetenv("LUMIVUE_STANDIN");
    const QStringList args = app.arguments();
    if (mode == "silent" || args.size() < 3) {
        QThread::sleep(60);
        return 0;
    }
    const QString path = lv::gv::socketPath(args[2]);
    QLocalServer::removeServer(path);
    QLocalServer server;
    if (!server.listen(path))
        return 1;
    if (mode == "plodding") {
        servePlodding(server);
        return app.exec();
    }
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        while (QLocalSocket *peer = server.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, mode] {
                while (peer->canReadLine()) {
                    const QByteArray line = peer->readLine();
                    if (line.startsWith("EXECUTE FileOpen")) {
                        if (mode == "crash")
                            std::_Exit(3);
                        if (mode == "hang")
                            QThread::sleep(60);
                    }
                    if (!line.startsWith("REQUEST ") || mode == "mute")
                        continue;
                    if (mode == "slow") {
                        const QByteArray answer = line.contains("Picture") ? "0 0 RGB32\n" : "OK\n";
                        QTimer::singleShot(330, peer, [peer, answer] { peer->write(answer); });
                    } else if (mode == "trickle" && line.contains("Picture")) {
                        peer->write("16384 16384 RGB32\n");
                        auto *drip = new QTimer(peer);
                        QObject::connect(drip, &QTimer::timeout, peer, [peer] { peer->write(QByteArray(4096, '\x40')); });
                        drip->start(50);
                    } else if (mode == "babble")
                        peer->write(QByteArray(300, 'O') + "K\n");
                    else if (mode == "nonsense" && line.contains("Picture"))
                        peer->write(QByteArray("99999 99999 RGB32\n") + QByteArray(4096, '\x7f'));
                    else
                        peer->write(line.contains("Picture") ? "0 0 RGB32\n" : "OK\n");
                }
            });
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return app.exec();
}
