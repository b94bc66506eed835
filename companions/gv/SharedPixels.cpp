#include "SharedPixels.h"

#include "platform/SealedPicture.h"

#include <QMutex>

#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace gv {

namespace {

// One memory file and its mapping in GV, for as long as a picture uses it.
struct PixelFile {
    int fd = -1;
    uchar *address = nullptr;
    size_t size = 0;
    bool sealed = false;
    ~PixelFile();
};

using FileRef = std::shared_ptr<PixelFile>;

// The files by the address of their pixels, to find a picture's file again when it is handed over.
QMutex filesGuard;
std::map<const uchar *, std::weak_ptr<PixelFile>> files;

PixelFile::~PixelFile()
{
    {
        const QMutexLocker lock(&filesGuard);
        files.erase(address);
    }
    ::munmap(address, size);
    ::close(fd);
}

void release(void *info) { delete static_cast<FileRef *>(info); }

// A picture on the file's pixels that keeps the file; Qt calls no clean-up for a picture it
// could not make, so the reference is given back then.
QImage onFile(FileRef file, int width, int height, QImage::Format format, bool readOnly)
{
    auto *ref = new FileRef(std::move(file));
    uchar *pixels = (*ref)->address;
    const qsizetype row = qsizetype(width) * 4;
    QImage picture = readOnly ? QImage(static_cast<const uchar *>(pixels), width, height, row, format, release, ref)
                              : QImage(pixels, width, height, row, format, release, ref);
    if (picture.isNull())
        release(ref);
    return picture;
}

FileRef newFile(size_t size)
{
#ifdef MFD_ALLOW_SEALING
    const int fd = ::memfd_create("lumivue-gv-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return {};
    if (::ftruncate(fd, off_t(size)) != 0) {
        ::close(fd);
        return {};
    }
    void *address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        ::close(fd);
        return {};
    }
    auto file = std::make_shared<PixelFile>();
    file->fd = fd;
    file->address = static_cast<uchar *>(address);
    file->size = size;
    const QMutexLocker lock(&filesGuard);
    files[file->address] = file;
    return file;
#else
    Q_UNUSED(size);
    return {};
#endif
}

// The writable mapping gives way to a private read-only one at the same address (a file cannot
// be sealed against writing while any shared mapping of it could write), then the seals are set
// for good. A private mapping that is never written reads the file's own pages.
bool seal(PixelFile &file)
{
    if (file.sealed)
        return true;
    if (::mmap(file.address, file.size, PROT_READ, MAP_PRIVATE | MAP_FIXED, file.fd, 0) == MAP_FAILED)
        // The pixels may be gone from this address: nothing can read them safely any more.
        qFatal("GV: a picture's memory could not be mapped again");
    file.sealed = ::fcntl(file.fd, F_ADD_SEALS, lv::gv::requiredSeals() | F_SEAL_SEAL) == 0;
    return file.sealed;
}

FileRef fileOf(const QImage &picture)
{
    const QMutexLocker lock(&filesGuard);
    const auto found = files.find(picture.constBits());
    return found == files.end() ? FileRef() : found->second.lock();
}

bool fillsWholeFile(const QImage &picture, const PixelFile &file)
{
    return picture.bytesPerLine() == qsizetype(picture.width()) * 4 && size_t(picture.sizeInBytes()) == file.size;
}

} // namespace

QImage newSharedPicture(int width, int height, QImage::Format format)
{
    const qint64 bytes = qint64(width) * height * 4;
    if (width <= 0 || height <= 0 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return QImage(width, height, format);
    FileRef file = newFile(size_t(bytes));
    if (!file)
        return QImage(width, height, format);
    const QImage picture = onFile(std::move(file), width, height, format, false);
    return picture.isNull() ? QImage(width, height, format) : picture;
}

SealedPicture sealedPicture(const QImage &wire)
{
    if (wire.isNull())
        return {};
    FileRef file = fileOf(wire);
    if (!file || !fillsWholeFile(wire, *file)) {
        file = newFile(size_t(qint64(wire.width()) * wire.height() * 4));
        if (!file)
            return {};
        const size_t row = size_t(wire.width()) * 4;
        for (int y = 0; y < wire.height(); ++y)
            std::memcpy(file->address + row * size_t(y), wire.constScanLine(y), row);
    }
    if (!seal(*file))
        return {};
    const int fd = file->fd;
    const QImage sealed = onFile(std::move(file), wire.width(), wire.height(), wire.format(), true);
    return {sealed, sealed.isNull() ? -1 : fd};
}

} // namespace gv
