#pragma once
// Passing a descriptor to the peer of a local stream socket along with some bytes.
#include <QtGlobal>

namespace lv {

// Sends `size` bytes from `data` on the local socket `socket` without waiting, with the
// descriptor `descriptor` attached to them (none when it is -1); the bytes sent (the descriptor
// went with the first of them), or -1 when nothing could go now. Never raises SIGPIPE.
qint64 sendWithDescriptor(int socket, const char *data, qint64 size, int descriptor);

} // namespace lv
