// Bitmap bytes through the built-in loader's bitmap path (Qt's reader, or our run-length
// decoder) and through the packed DIB decoder the metafiles and the clipboard use.
#include "FuzzGuiApp.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/Dib.h"
#include "platform/VbError.h"

#include <QBuffer>
#include <QImageReader>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::ensureGuiApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Pictures the loader may rightly allocate (up to 1 GiB) are too large for a fuzzing run.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize claimed = QImageReader(&buffer, "bmp").size();
    if (qint64(claimed.width()) * claimed.height() > (qint64(1) << 22))
        return 0;
    try {
        lv::BuiltinPictureReader::decode(bytes, lv::BuiltinPictureReader::Kind::Bitmap);
    } catch (const lv::VbError &) {
    }
    lv::packedDibToImage(data, size);
    // The same bytes read as a bitmap file's info block and bits.
    if (size > 14)
        lv::packedDibToImage(data + 14, size - 14);
    return 0;
}
