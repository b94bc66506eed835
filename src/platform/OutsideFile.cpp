/*
 * Opens regular files for reading and refuses everything else, then reads them whole or in part.
 * open() returns a File that owns the descriptor, and openStream passes that ownership on to a
 * stdio stream. The read functions take a bare descriptor and share one loop, which carries on
 * after short reads and signals.
 */
#include "platform/OutsideFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::outside {

File::File(File &&other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        // The source gives up the descriptor, or both objects would close it.
        other.fd_ = -1;
    }
    return *this;
}

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int File::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

File open(const char *path, int *error)
{
    File file;
    int err = 0;
    // O_NONBLOCK keeps open() from waiting on a FIFO without a writer or on a slow device;
    // for a regular file it changes nothing, and it is cleared below all the same.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
    } else {
        // Asked of the open descriptor and not of the path, so the answer holds for the very file
        // that will be read.
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            err = errno;
        else if (S_ISDIR(st.st_mode))
            err = EISDIR;
        else if (!S_ISREG(st.st_mode))
            err = EINVAL;
        else {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0)
                ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            file.fd_ = fd;
            file.size_ = st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
        }
        if (err)
            ::close(fd);
    }
    if (error)
        *error = err;
    return file;
}

namespace {

// From the descriptor's position, or at `*offset` without moving it.
long long readLoop(int fd, void *into, std::uint64_t count, const std::uint64_t *offset)
{
    auto *p = static_cast<unsigned char *>(into);
    std::uint64_t got = 0;
    while (got < count) {
        // One call asks for 1 GiB at most, so a count of 3 GiB takes at least three rounds.
        const std::uint64_t want = count - got < (1u << 30) ? count - got : (1u << 30);
        const ssize_t n = offset ? ::pread(fd, p + got, size_t(want), off_t(*offset + got)) : ::read(fd, p + got, size_t(want));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += std::uint64_t(n);
    }
    // Less than `count` means the file ended early; a read error gives -1 even after some bytes
    // arrived.
    return (long long)got;
}

} // namespace

long long readFully(int fd, void *into, std::uint64_t count) { return readLoop(fd, into, count, nullptr); }

long long readFullyAt(int fd, void *into, std::uint64_t count, std::uint64_t offset) { return readLoop(fd, into, count, &offset); }

std::FILE *openStream(const char *path, std::uint64_t *size)
{
    int err = 0;
    File file = open(path, &err);
    if (!file.isOpen()) {
        errno = err;
        return nullptr;
    }
    const std::uint64_t bytes = file.size();
    std::FILE *stream = ::fdopen(file.fd(), "rb");
    if (!stream)
        return nullptr;
    // From here fclose() closes the descriptor, so File must let go of it; before this point its
    // destructor does the closing.
    file.release();
    if (size)
        *size = bytes;
    return stream;
}

} // namespace lv::outside
