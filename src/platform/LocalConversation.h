#pragma once
// The client side of a conversation with GV over a local socket (see GvProtocol.h).
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QLocalSocket;
class QDeadlineTimer;

namespace lv {

class LocalConversation
{
public:
    // The conversation with the GV of `instance` (by default this program's own).
    explicit LocalConversation(QString instance = {});
    virtual ~LocalConversation();

    // Connects, waiting at most `timeoutMs`; false when no server of our own user answers.
    virtual bool open(int timeoutMs);
    virtual void close();
    // Sends a command; false when the link is not open or the write failed.
    virtual bool execute(const QString &command);
    // Asks for an item and waits up to `timeoutMs` for its value; "" when none came.
    virtual QString request(const QString &item, int timeoutMs);
    // Reads the picture exchange within `timeoutMs`; null when it is empty, when nothing or
    // something malformed came, or when the picture is larger than a picture may be.
    virtual QImage requestPicture(int timeoutMs);
    // Puts a picture into the exchange; false when it could not be sent within `timeoutMs`.
    virtual bool pokePicture(const QImage &picture, int timeoutMs);

    // Called between the slices of every wait (a slice lasts at most SliceMs), so that the
    // caller's window keeps answering while GV is slow; without it the waits block.
    void setBetweenWaits(std::function<void()> call) { betweenWaits_ = std::move(call); }
    static constexpr int SliceMs = 20;

private:
    // Waits through `wait` (a socket's waitFor... of at most the given time) until `done`, the
    // socket is no longer in `state` or the deadline passes; true when done.
    template <typename Done, typename Wait>
    bool waitSliced(Done done, Wait wait, int state, const QDeadlineTimer &deadline);
    bool writeAll(const char *data, qint64 size, const QDeadlineTimer &deadline);
    bool readLine(QByteArray &line, qint64 longest, const QDeadlineTimer &deadline);

    QString instance_;
    std::unique_ptr<QLocalSocket> socket_;
    std::function<void()> betweenWaits_;
};

} // namespace lv
