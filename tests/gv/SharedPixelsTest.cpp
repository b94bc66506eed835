// The pictures GV hands over whole: the decoders' own pixel orders put into QImage's order
// exactly as Qt's conversions did before, and pictures sealed into memory files that the
// receiving side accepts, without a copy where the decoder wrote into one.
#include "PixelOrder.h"
#include "SharedPixels.h"

#include "platform/SealedPicture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Rows of random bytes, `stride` bytes apart, each row holding `width` pixels of `bytesPerPixel`.
QByteArray randomRows(int width, int height, int bytesPerPixel, qsizetype stride)
{
    QByteArray bytes(stride * height, '\0');
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * bytesPerPixel; ++i)
            bytes[y * stride + i] = char(random.bounded(256));
    return bytes;
}

struct OrderCase {
    const char *name;
    bool alpha;          // the picture keeps alpha
    int bytesPerPixel;   // of the library's rows: 4 for R, G, B, A, 3 for R, G, B
};

class PixelOrder : public ::testing::TestWithParam<OrderCase>
{
};

} // namespace

TEST_P(PixelOrder, GivesExactlyWhatQtsConversionGave)
{
    const OrderCase c = GetParam();
    const int w = 37, h = 11;
    // Padded rows, as the libraries may give them (a multiple of 4, as QImage wants for 32 bits).
    const qsizetype stride = (w * c.bytesPerPixel + 8) & ~3;
    const QByteArray rows = randomRows(w, h, c.bytesPerPixel, stride);
    const auto *bytes = reinterpret_cast<const uchar *>(rows.constData());
    const QImage::Format wire = c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage before =
        QImage(bytes, w, h, stride, c.bytesPerPixel == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888).convertToFormat(wire);
    ASSERT_FALSE(before.isNull());

    QImage copied = gv::newSharedPicture(w, h, wire);
    gv::copyInOwnOrder(bytes, stride, c.bytesPerPixel == 4, copied);
    EXPECT_EQ(copied, before) << "copied";

    if (c.bytesPerPixel == 4) {
        // In place, as libjxl leaves R, G, B, A in the picture itself.
        QImage inPlace = gv::newSharedPicture(w, h, wire);
        for (int y = 0; y < h; ++y)
            std::memcpy(inPlace.scanLine(y), bytes + stride * y, size_t(w) * 4);
        gv::rgbaToOwnOrder(inPlace);
        EXPECT_EQ(inPlace, before) << "in place";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PixelOrder, ::testing::Values(
    OrderCase{"RgbaWithAlpha", true, 4},
    OrderCase{"RgbaOpaque", false, 4},
    OrderCase{"Rgb", false, 3}),
    [](const ::testing::TestParamInfo<OrderCase> &i) { return std::string(i.param.name); });

// A picture a decoder wrote into a memory file goes as that file; any other is copied into one.
// Either way the file is sealed and the receiving side maps exactly the same pixels.
TEST(SharedPixels, SealsTheDecodersOwnFileAndCopiesAnyOtherPicture)
{
    QImage written = gv::newSharedPicture(9, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            written.setPixel(x, y, qRgba(x * 20, y * 30, 90, x * 25));
    QImage plain(9, 6, QImage::Format_ARGB32);
    plain.fill(qRgba(10, 20, 30, 40));
    for (const bool decoders : {true, false}) {
        const QImage &picture = decoders ? written : plain;
        const QImage kept = picture.copy();
        const gv::SealedPicture sealed = gv::sealedPicture(picture);
        ASSERT_GE(sealed.descriptor, 0);
        EXPECT_EQ(sealed.picture, kept);
        EXPECT_EQ(sealed.picture.constBits() == picture.constBits(), decoders) << "no copy of the decoder's file";
        EXPECT_EQ(::fcntl(sealed.descriptor, F_GET_SEALS) & lv::gv::requiredSeals(), lv::gv::requiredSeals());
        // Sealing again hands the same file.
        EXPECT_EQ(gv::sealedPicture(sealed.picture).descriptor, sealed.descriptor);
        const QImage mapped =
            lv::gv::mapSealedPicture(::fcntl(sealed.descriptor, F_DUPFD_CLOEXEC, 0), {9, 6, QImage::Format_ARGB32});
        EXPECT_EQ(mapped, kept);
    }
    EXPECT_EQ(gv::sealedPicture(QImage()).descriptor, -1);
}
