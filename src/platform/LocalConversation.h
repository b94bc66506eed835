#pragma once
// The client side of a conversation with GV over a local socket (see GvProtocol.h).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QDeadlineTimer;

namespace lv {

class LocalStream;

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
    // Reads the picture exchange within `timeoutMs`, as a sealed memory file where GV gives one
    // and else as bytes; null when it is empty, when nothing or something malformed came, or
    // when the picture is larger than a picture may be.
    virtual QImage requestPicture(int timeoutMs);
    // Puts a picture into the exchange; false when it could not be sent within `timeoutMs`.
    virtual bool pokePicture(const QImage &picture, int timeoutMs);

    // Called between the slices of every wait (a slice lasts at most SliceMs), so that the
    // caller's window keeps answering while GV is slow; without it the waits block.
    void setBetweenWaits(std::function<void()> call) { betweenWaits_ = std::move(call); }
    static constexpr int SliceMs = 20;

private:
    // Waits in slices until `done`, the link is closed or the deadline passes; true when done.
    // `forWriting` says what the socket is waited for between the slices.
    template <typename Done>
    bool waitSliced(Done done, bool forWriting, const QDeadlineTimer &deadline);
    bool writeAll(const char *data, qint64 size, const QDeadlineTimer &deadline);
    // Reads what has come into `pending_`, up to `most` bytes; false once the peer is gone.
    bool receiveSome(qint64 most);
    bool readLine(QByteArray &line, qint64 longest, const QDeadlineTimer &deadline);
    QImage readPictureBytes(QByteArrayView shapeLine, const QDeadlineTimer &deadline);

    QString instance_;
    std::unique_ptr<LocalStream> stream_;
    // Bytes read from the socket and not yet taken as a line.
    QByteArray pending_;
    std::function<void()> betweenWaits_;
};

} // namespace lv
