#pragma once
// GV's side of the conversation: the local socket of one Lumivue instance, the peers it
// accepts, and the messages of each peer run in the order they came.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace gv {

class CommandReader;
class GvViewer;

class GvServer : public QObject
{
    Q_OBJECT
public:
    explicit GvServer(GvViewer &viewer, QObject *parent = nullptr);
    ~GvServer() override;

    enum class Start { Serving, AlreadyServed, Failed };
    // Listens on the socket of `instance`; AlreadyServed when another GV answers on it.
    Start listen(const QString &instance);

private:
    void accept();
    void readFrom(QLocalSocket *peer, CommandReader &reader);
    // Answers a request for the shared picture with its sealed file; false when it cannot.
    bool sendShared(QLocalSocket *peer);

    GvViewer &viewer_;
    QLocalServer *server_ = nullptr;
};

} // namespace gv
