/*
 * Wraps one sendmsg call that carries bytes and, when given, a descriptor as SCM_RIGHTS control
 * data.
 */
#include "platform/DescriptorPassing.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace lv {

qint64 sendWithDescriptor(int socket, const char *data, qint64 size, int descriptor)
{
    // Aligned for cmsghdr because that header is written in place here; CMSG_SPACE counts its
    // padding too.
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    struct iovec part {const_cast<char *>(data), size_t(size)};
    struct msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (descriptor >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        struct cmsghdr *c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &descriptor, sizeof(int));
    }
    ssize_t sent;
    // An interrupting signal restarts the call; a full socket buffer gives -1 at once through
    // MSG_DONTWAIT.
    do
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    return sent < 0 ? -1 : qint64(sent);
}

} // namespace lv
