#pragma once
// A client's end of a local stream socket, without the read-ahead of Qt's sockets: bytes are
// read only when asked for, so descriptors that a peer passes along with its bytes arrive with
// exactly those bytes and are never lost in a buffer that cannot carry them.
#include <QString>

#include <deque>

namespace lv {

class LocalStream
{
public:
    LocalStream() = default;
    ~LocalStream();
    LocalStream(const LocalStream &) = delete;
    LocalStream &operator=(const LocalStream &) = delete;

    enum class Connect { Connected, TryAgain, Failed };
    // Connects to the socket at `path`; TryAgain while the server's queue of connections is full.
    Connect connectTo(const QString &path);
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    void close();

    // Waits at most `ms` for the socket to take bytes (`forWriting`) or to have some; false on
    // time-out. A socket the peer closed counts as ready: the next call says it is closed.
    bool waitReady(bool forWriting, int ms) const;
    // What was sent or read now: 0 when the socket would wait, -1 when it is closed or broken.
    qint64 send(const char *data, qint64 size);
    qint64 receive(char *into, qint64 size);

    // The oldest descriptor the peer passed that nobody has taken, -1 when none came; the
    // caller owns it. A few are kept at most: more would be a peer flooding us, and are closed.
    int takeDescriptor();
    // Closes every descriptor that came and was not taken.
    void dropDescriptors();
    static constexpr size_t MostKeptDescriptors = 4;

private:
    int fd_ = -1;
    std::deque<int> descriptors_;
};

} // namespace lv
