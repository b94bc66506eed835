/*
 * Turns a still WebP into an upright QImage by letting libwebp write straight into the picture's
 * own pixels. decodeWebp reads the header first, since its size and alpha flag decide what
 * newSharedPicture allocates, then decodes and applies the EXIF orientation. isAnimatedWebp relies
 * on the same header check.
 */
#include "WebpDecoder.h"

#include "SharedPixels.h"
#include "WebpOrientation.h"

#include "platform/GvProtocol.h"
#include "platform/UprightImage.h"

#include <QSysInfo>

#include <webp/decode.h>

namespace gv {

namespace {

bool features(const QByteArray &data, WebPBitstreamFeatures &into)
{
    return WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &into) == VP8_STATUS_OK;
}

} // namespace

bool isAnimatedWebp(const QByteArray &data)
{
    WebPBitstreamFeatures f{};
    return features(data, f) && f.has_animation;
}

QImage decodeWebp(const QByteArray &data)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || !features(data, config.input) || config.input.has_animation)
        return {};
    const qint64 width = config.input.width, height = config.input.height;
    // Both sides are qint64, so the product cannot overflow before it is compared.
    if (width <= 0 || height <= 0 || width * height > lv::gv::MostPixels)
        return {};
    QImage picture =
        newSharedPicture(int(width), int(height), config.input.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // QImage's 32-bit pixels lie in memory as B, G, R, A on a little-endian machine.
    config.output.colorspace = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? MODE_BGRA : MODE_ARGB;
    // With external memory set, libwebp fills the QImage's buffer and WebPFreeDecBuffer leaves it
    // alone; the stride and size keep the writes within that buffer.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = int(picture.bytesPerLine());
    config.output.u.RGBA.size = size_t(picture.sizeInBytes());
    config.options.use_threads = 1;
    const VP8StatusCode status =
        WebPDecode(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return {};
    return lv::uprightImage(picture, webpOrientation(data));
}

} // namespace gv
