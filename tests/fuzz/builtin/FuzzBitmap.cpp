// Bitmap bytes through the built-in loader's bitmap path (our bitmap file decoder) and
// through the packed DIB decoder the metafiles and the clipboard use.
#include "FuzzSupport.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/Dib.h"
#include "platform/VbError.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

// Pictures the decoders may rightly allocate (up to 1 GiB) are too large for a fuzzing
// run, so inputs claiming more than this many pixels are passed over.
constexpr double MaxFuzzPixels = 1 << 22;

bool packedDibFits(const uint8_t *data, size_t size)
{
    if (size < 12)
        return true;
    if (qFromLittleEndian<uint32_t>(data) == lv::dib::CoreHeaderSize)
        return double(qFromLittleEndian<uint16_t>(data + 4)) * qFromLittleEndian<uint16_t>(data + 6) <= MaxFuzzPixels;
    return std::abs(double(qFromLittleEndian<int32_t>(data + 4)) * qFromLittleEndian<int32_t>(data + 8)) <= MaxFuzzPixels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::ensureGuiApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize claimed = QImageReader(&buffer, "bmp").size();
    const bool bitmapFileFits = double(claimed.width()) * claimed.height() <= MaxFuzzPixels
                             && (size < 14 || packedDibFits(data + 14, size - 14));
    if (bitmapFileFits && packedDibFits(data, size)) {
        try {
            lv::BuiltinPictureReader::decode(bytes, lv::BuiltinPictureReader::Kind::Bitmap);
        } catch (const lv::VbError &) {
        }
    }
    if (packedDibFits(data, size))
        lv::packedDibToImage(data, size);
    // The same bytes as a bitmap file's info block and rows.
    if (size > 14 && packedDibFits(data + 14, size - 14))
        lv::packedDibToImage(data + 14, size - 14);
    return 0;
}
