#include "WebpOrientation.h"

#include "platform/ExifOrientation.h"

namespace gv {

namespace {

quint32 littleEndian32(const char *at)
{
    const auto *b = reinterpret_cast<const uchar *>(at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

} // namespace

int webpOrientation(const QByteArray &file)
{
    // RIFF, the size, WEBP, then chunks: a four-letter name, a 32-bit size, the data padded to even.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WEBP")
        return lv::exif::Upright;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const quint64 size = littleEndian32(file.constData() + at + 4);
        const qsizetype data = at + 8;
        if (size > quint64(file.size() - data))
            break;
        if (file.mid(at, 4) == "EXIF")
            return lv::exif::orientationOfExif(reinterpret_cast<const std::uint8_t *>(file.constData() + data), size);
        at = data + qsizetype(size) + qsizetype(size & 1);
    }
    return lv::exif::Upright;
}

} // namespace gv
