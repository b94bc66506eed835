#include "platform/SealedPicture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::gv {

namespace {

struct Mapping {
    void *address;
    size_t size;
};

void unmap(void *info)
{
    const auto *m = static_cast<Mapping *>(info);
    ::munmap(m->address, m->size);
    delete m;
}

// True when the file cannot change size or content any more.
bool sealedAgainstChange(int descriptor)
{
#ifdef F_GET_SEALS
    const int seals = ::fcntl(descriptor, F_GET_SEALS);
    return seals >= 0 && (seals & requiredSeals()) == requiredSeals();
#else
    Q_UNUSED(descriptor);
    return false;
#endif
}

} // namespace

int requiredSeals()
{
#ifdef F_SEAL_WRITE
    return F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
#else
    return -1;
#endif
}

QImage mapSealedPicture(int descriptor, const PictureShape &shape)
{
    if (descriptor < 0)
        return {};
    QImage picture;
    struct stat st {};
    const qint64 bytes = shape.bytes();
    // The seals are read before the size: once sealed, the size seen is the size for good.
    if (!shape.isEmpty() && qint64(shape.width) * shape.height <= MostPixels && sealedAgainstChange(descriptor) &&
        ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes) {
        // The pages come in as the picture is first read, which costs less than taking them all
        // at once.
        void *address = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address != MAP_FAILED) {
            auto *mapping = new Mapping{address, size_t(bytes)};
            picture = QImage(static_cast<const uchar *>(address), shape.width, shape.height, qsizetype(shape.width) * 4,
                             shape.format, unmap, mapping);
            if (picture.isNull())
                unmap(mapping);
        }
    }
    ::close(descriptor);
    return picture;
}

} // namespace lv::gv
