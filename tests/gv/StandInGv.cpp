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
#include "platform/GvProtocol.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cstdlib>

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
