// Pictures of GV's formats stored on their side or mirrored, with the orientation their file
// carries: GV hands every one of them upright, pixel for pixel.
#include "OrientedFiles.h"
#include "OrientedJpeg.h"
#include "PictureDecoder.h"
#include "PngFiles.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Six blocks of their own colours in a picture wider than tall: each turn and mirror differs.
QImage uprightPicture()
{
    static const QRgb colours[] = {0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 0x20E0E0, 0x808080};
    QImage image(48, 32, QImage::Format_RGB32);
    QPainter p(&image);
    for (int i = 0; i < 6; ++i)
        p.fillRect((i % 3) * 16, (i / 3) * 16, 16, 16, QColor(colours[i]));
    return image;
}

struct Format {
    const char *ext;
    std::function<QByteArray(const QImage &, int)> write;
    int tolerance;   // 0 for the lossless ones
};

const Format kFormats[] = {
    {"jpg", [](const QImage &s, int o) { return lv::test::jpegOf(s, lv::test::JpegOptions{o}); }, 3},
    {"tif", gvtest::tiffOf, 0},
    {"webp", gvtest::webpOf, 0},
    {"jxl", gvtest::jxlOf, 0},
    {"png", gvtest::orientedPngOf, 0},
};

TEST(GvOrientation, EveryFormatWithAnOrientationIsHandedUpright)
{
    QTemporaryDir dir;
    const QImage upright = uprightPicture();
    for (const Format &f : kFormats) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const QString path = dir.filePath(QStringLiteral("photo%1.").arg(orientation) + QLatin1String(f.ext));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.write(lv::test::storedFor(upright, orientation), orientation));
            file.close();
            const QImage decoded = gv::decodeFile(path);
            ASSERT_FALSE(decoded.isNull()) << f.ext << " " << orientation;
            EXPECT_LE(lv::test::largestDifference(decoded, upright), f.tolerance) << f.ext << " orientation " << orientation;
        }
    }
}

// libheif keeps the turn and mirror apart from the pixels (irot, imir) and applies them as it
// decodes: GV's decode must not switch that off.
TEST(GvOrientation, HeicIsHandedUprightByItsOwnTransforms)
{
    QTemporaryDir dir;
    const QImage upright = uprightPicture().scaled(96, 64);   // blocks of 32 for the lossy codec
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray bytes = gvtest::heicOf(lv::test::storedFor(upright, orientation), orientation);
        if (bytes.isEmpty())
            GTEST_SKIP() << "no HEVC encoder";
        const QString path = dir.filePath(QStringLiteral("photo%1.heic").arg(orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QImage decoded = gv::decodeFile(path);
        ASSERT_EQ(decoded.size(), upright.size()) << "orientation " << orientation;
        for (int block = 0; block < 6; ++block) {
            const QPoint centre((block % 3) * 32 + 16, (block / 3) * 32 + 16);
            const QColor got = decoded.pixelColor(centre), want = upright.pixelColor(centre);
            EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) + std::abs(got.blue() - want.blue()), 24)
                << "orientation " << orientation << " block " << block;
        }
    }
}

} // namespace
