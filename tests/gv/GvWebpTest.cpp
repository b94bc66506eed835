// WebP through libwebp: a still picture straight into GV's picture, colours and alpha as written
// losslessly; an animation still shows its first frame (through Qt's reader).
#include "PictureDecoder.h"

#include <QFile>
#include <QTemporaryDir>

#include <webp/encode.h>
#include <webp/mux.h>

#include <gtest/gtest.h>

namespace {

// One colour with a transparent corner, so a single picture checks both colour and alpha.
QImage frame(QRgb colour)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgba(10, 20, 30, 0));
    return image;
}

QByteArray animationOf(const QImage &first, const QImage &second)
{
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder *encoder = WebPAnimEncoderNew(first.width(), first.height(), &options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int at = 0;
    for (const QImage *f : {&first, &second}) {
        const QImage rgba = f->convertToFormat(QImage::Format_RGBA8888);
        WebPPicture picture;
        WebPPictureInit(&picture);
        // Must be set before the import, which then fills the ARGB buffer that lossless coding
        // works on.
        picture.use_argb = 1;
        picture.width = rgba.width();
        picture.height = rgba.height();
        WebPPictureImportRGBA(&picture, rgba.constBits(), int(rgba.bytesPerLine()));
        WebPAnimEncoderAdd(encoder, &picture, at, &config);
        WebPPictureFree(&picture);
        at += 100;
    }
    // The null frame closes the animation: its time, 200, gives the second frame its 100 ms.
    WebPAnimEncoderAdd(encoder, nullptr, at, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    // Copies the bytes, since WebPDataClear frees the buffer they lie in.
    const QByteArray bytes(reinterpret_cast<const char *>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}

// The encoder returns 0 on failure and leaves `out` null, which gives an empty array.
QByteArray stillOf(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    uint8_t *out = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), &out);
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    WebPFree(out);
    return bytes;
}

// The file is closed before decoding so that its buffered bytes are written out when decodeFile
// opens the path. Conversion to ARGB32 gives colours not multiplied by alpha, which compare
// directly with qRgba values.
QImage decodedFrom(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    return gv::decodeFile(file.fileName()).convertToFormat(QImage::Format_ARGB32);
}

TEST(GvWebp, AStillPictureKeepsItsColoursAndAlpha)
{
    QTemporaryDir dir;
    const QImage decoded = decodedFrom(dir, QStringLiteral("still.webp"), stillOf(frame(qRgba(200, 100, 50, 255))));
    ASSERT_EQ(decoded.size(), QSize(8, 6));
    EXPECT_EQ(decoded.pixel(3, 3), qRgba(200, 100, 50, 255));
    // Only alpha is checked: by default libwebp's lossless mode may change the colour under a
    // fully transparent pixel.
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
}

TEST(GvWebp, AnAnimationShowsItsFirstFrame)
{
    QTemporaryDir dir;
    // Green first and blue second, so the colour tells which frame was decoded.
    const QImage decoded = decodedFrom(dir, QStringLiteral("moving.webp"),
                                       animationOf(frame(qRgba(0, 200, 0, 255)), frame(qRgba(0, 0, 200, 255))));
    ASSERT_EQ(decoded.size(), QSize(8, 6));
    EXPECT_EQ(decoded.pixel(3, 3), qRgba(0, 200, 0, 255));
}

} // namespace
