/*
 * Wraps a non-blocking local socket, in which only waitReady waits; the other calls report at once
 * what they could do. A caller connects, then alternates send or receive with waitReady whenever a
 * count of 0 comes back. Descriptors that arrive with the bytes are queued by receive and belong
 * to this object until takeDescriptor hands them out. Closing or connecting anew also closes those
 * still queued.
 */
#include "platform/LocalStream.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lv {

LocalStream::~LocalStream() { close(); }

void LocalStream::close()
{
    dropDescriptors();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

LocalStream::Connect LocalStream::connectTo(const QString &path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero byte: where sun_path holds 108 bytes, 107 are
    // accepted and 108 refused.
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return Connect::Failed;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Connect::Failed;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        fd_ = fd;
        return Connect::Connected;
    }
    // A local socket connects at once or not at all; a full queue asks to try again later.
    const bool again = errno == EAGAIN;
    ::close(fd);
    return again ? Connect::TryAgain : Connect::Failed;
}

bool LocalStream::waitReady(bool forWriting, int ms) const
{
    // Without a socket the answer is "ready", so the caller's next send or receive returns -1
    // instead of the wait running out.
    if (fd_ < 0)
        return true;
    struct pollfd p {fd_, short(forWriting ? POLLOUT : POLLIN), 0};
    int n;
    do
        n = ::poll(&p, 1, ms);
    while (n < 0 && errno == EINTR);
    // A failed poll() counts as ready too; only a result of 0, the time-out, gives false.
    return n != 0;
}

qint64 LocalStream::send(const char *data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        // A peer that went away must not end this program with SIGPIPE.
        const ssize_t n = ::send(fd_, data, size_t(size), MSG_NOSIGNAL);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

qint64 LocalStream::receive(char *into, qint64 size)
{
    if (fd_ < 0)
        return -1;
    constexpr size_t Room = CMSG_SPACE(sizeof(int) * MostKeptDescriptors);
    alignas(struct cmsghdr) char control[Room];
    struct iovec part {into, size_t(size)};
    for (;;) {
        // Set up afresh in each round, as recvmsg() writes the length it used back into the
        // header.
        struct msghdr message {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // Descriptors that come never pass on to the programs this one starts.
        const ssize_t n = ::recvmsg(fd_, &message, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        for (struct cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            // cmsg_len includes the header, so that is taken off first: 8 bytes of data with a
            // 4-byte int are 2 descriptors.
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int passed;
                std::memcpy(&passed, CMSG_DATA(c) + i * sizeof(int), sizeof passed);
                // Those beyond the limit must be closed here, since recvmsg() has already opened
                // them in this process.
                if (descriptors_.size() < MostKeptDescriptors)
                    descriptors_.push_back(passed);
                else
                    ::close(passed);
            }
        }
        // The end of the stream.
        return n == 0 && size > 0 ? -1 : n;
    }
}

int LocalStream::takeDescriptor()
{
    if (descriptors_.empty())
        return -1;
    const int fd = descriptors_.front();
    descriptors_.pop_front();
    return fd;
}

void LocalStream::dropDescriptors()
{
    for (int fd : descriptors_)
        ::close(fd);
    descriptors_.clear();
}

} // namespace lv
