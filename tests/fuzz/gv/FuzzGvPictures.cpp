// GV's own readers of picture files: libpng's and libwebp's decodes with our transforms and
// orientations, and the walk of a WebP file's chunks for its EXIF orientation. Whatever the bytes,
// they give a picture within the bounds or none, and an orientation from 1 to 8.
#include "PngDecoder.h"
#include "WebpDecoder.h"
#include "WebpOrientation.h"

#include "platform/GvProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage picture = gv::decodePng(bytes);
    if (!picture.isNull() && qint64(picture.width()) * picture.height() > lv::gv::MostPixels)
        std::abort();
    const QImage still = gv::decodeWebp(bytes);
    if (!still.isNull() && qint64(still.width()) * still.height() > lv::gv::MostPixels)
        std::abort();
    const int orientation = gv::webpOrientation(bytes);
    if (orientation < 1 || orientation > 8)
        std::abort();
    return 0;
}
