#pragma once
// Opening a file the program did not make, for reading. Plain POSIX, no Qt, so that the shipped
// plug-ins and unlha32 open their inputs the same way as the program.
//
// A name in a user's folder can stand for anything: a FIFO whose open() waits for a writer for
// ever, a link to /dev/zero that never ends, a device. The open therefore never blocks, only a
// regular file is accepted, and the size that bounds every later read is the opened
// descriptor's own (a stat of the name beforehand can be answered by another file).
#include <cstdint>
#include <cstdio>

namespace lv::outside {

// An open regular file. Move-only; closes its descriptor.
class File
{
public:
    File() = default;
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The size of the file as it was opened; reads never go past it.
    std::uint64_t size() const { return size_; }
    // Hands the descriptor to the caller, who closes it.
    int release();

private:
    friend File open(const char *path, int *error);
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Opens `path` for reading without waiting, and keeps it only when it is a regular file.
// On failure the result is not open and *error (when given) holds the errno: that of the open,
// EISDIR for a folder, EINVAL for a FIFO, a device or a socket.
File open(const char *path, int *error = nullptr);

// Reads up to `count` bytes from the descriptor's current position, retrying after signals
// and short reads; returns how many were read, or -1 with errno set.
long long readFully(int fd, void *into, std::uint64_t count);

// Reads up to `count` bytes at `offset` without moving the descriptor's position, so that
// several threads may read one descriptor at once; retries and returns as readFully does.
long long readFullyAt(int fd, void *into, std::uint64_t count, std::uint64_t offset);

// The same as a stdio stream for readers written on FILE (the plug-ins, the archive reader):
// nullptr with errno set on failure; *size receives the opened file's size.
std::FILE *openStream(const char *path, std::uint64_t *size);

} // namespace lv::outside
