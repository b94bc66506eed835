// Bitmaps of every depth and header kind through the built-in loader.  All fixtures show
// the same 16x8 picture (see make_fixtures.py), so one set of pixels checks them all.
#include "CaseNames.h"
#include "PixelChecks.h"
#include "TestEnv.h"
#include "platform/BuiltinPictureReader.h"

#include <QFile>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <vector>

using lv::BuiltinPictureReader;

namespace {

QString fixture(const char *name) { return testenv::fixture(QStringLiteral("builtin/") + QLatin1String(name)); }

class BitmapPicture : public ::testing::TestWithParam<const char *>
{
};

TEST_P(BitmapPicture, DecodesQuadrantsAndMarkers)
{
    const QImage image = BuiltinPictureReader::read(fixture(GetParam()));
    ASSERT_EQ(image.size(), QSize(16, 8));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(pixels::colourAt(image, 4, 2, Qt::red));
    EXPECT_TRUE(pixels::colourAt(image, 12, 2, Qt::green));
    EXPECT_TRUE(pixels::colourAt(image, 4, 6, Qt::blue));
    EXPECT_TRUE(pixels::colourAt(image, 12, 5, Qt::white));
    EXPECT_TRUE(pixels::colourAt(image, 1, 1, Qt::yellow));
    EXPECT_TRUE(pixels::colourAt(image, 14, 6, Qt::black));
}

INSTANTIATE_TEST_SUITE_P(EveryDepthAndHeader, BitmapPicture,
                         ::testing::Values("bits4.bmp", "bits8.bmp", "bits16.bmp", "bits16_565.bmp", "bits24.bmp",
                                           "bits32.bmp", "bits32_bitfields.bmp", "os2.bmp", "topdown.bmp",
                                           "bits24.dib", "packed.dib"),
                         [](const auto &info) { return naming::fromText(info.param); });

TEST(BitmapRead, MonochromeUsesItsPalette)
{
    const QImage image = BuiltinPictureReader::read(fixture("bits1.bmp"));
    ASSERT_EQ(image.size(), QSize(16, 8));
    EXPECT_TRUE(pixels::colourAt(image, 4, 2, QColor(255, 128, 0), 0));
    EXPECT_TRUE(pixels::colourAt(image, 4, 6, QColor(0, 0, 128), 0));
    EXPECT_TRUE(pixels::colourAt(image, 1, 1, QColor(0, 0, 128), 0));
}

// The run-length fixtures use encoded and absolute runs, deltas, early ends of line and an
// early end of bitmap; each has an uncompressed twin showing what Windows draws.
class RunLengthBitmap : public ::testing::TestWithParam<std::pair<const char *, const char *>>
{
};

TEST_P(RunLengthBitmap, MatchesItsUncompressedTwin)
{
    const QImage image = BuiltinPictureReader::read(fixture(GetParam().first));
    const QImage expected = BuiltinPictureReader::read(fixture(GetParam().second));
    ASSERT_EQ(image.size(), expected.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Rle, RunLengthBitmap,
                         ::testing::Values(std::pair{"rle8.bmp", "rle8_expected.bmp"},
                                           std::pair{"rle8.rle", "rle8_expected.bmp"},
                                           std::pair{"rle8_magick.bmp", "rle8_expected.bmp"},
                                           std::pair{"rle4.bmp", "rle4_expected.bmp"}),
                         [](const auto &info) { return naming::fromText(info.param.first); });

TEST(BitmapRead, FileExtensionsChooseTheDecoder)
{
    using Kind = BuiltinPictureReader::Kind;
    EXPECT_EQ(BuiltinPictureReader::kindOf("a/B.RLE"), Kind::Bitmap);
    EXPECT_EQ(BuiltinPictureReader::kindOf("x.Dib"), Kind::Bitmap);
    EXPECT_EQ(BuiltinPictureReader::kindOf("x.CUR"), Kind::Icon);
    EXPECT_EQ(BuiltinPictureReader::kindOf("x.wmf"), Kind::Metafile);
    EXPECT_FALSE(BuiltinPictureReader::kindOf("x.jpg"));
    EXPECT_FALSE(BuiltinPictureReader::kindOf("bmp"));
}

} // namespace

namespace {

// Leaves freed blocks of `bytes` filled with `fill`, where the next allocation of that size
// will find them: what a reader does not write then shows.
void dirtyHeap(size_t bytes, unsigned char fill)
{
    std::vector<void *> blocks;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(std::malloc(bytes));
        std::memset(blocks.back(), fill, bytes);
    }
    for (void *b : blocks)
        std::free(b);
}

} // namespace

// A bitmap cut short: the rows it holds are as in the whole file, the rows it lacks (stored
// last, so the top of the picture) are one colour, and two reads give the same pixels whatever
// memory held before.
TEST(BitmapRead, TruncatedRowsArePaintedInOneFixedColour)
{
    for (const char *name : {"bits24.bmp", "bits32.bmp", "bits8.bmp", "bits4.bmp", "os2.bmp"}) {
        SCOPED_TRACE(name);
        QFile f(fixture(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        const QImage full = BuiltinPictureReader::decode(whole, BuiltinPictureReader::Kind::Bitmap);
        const int bits = whole[14] == 12 ? uchar(whole[24]) : uchar(whole[28]);
        const int rowBytes = (16 * bits + 31) / 32 * 4;
        const QByteArray cut = whole.left(whole.size() - 3 * rowBytes);

        dirtyHeap(size_t(full.sizeInBytes()), 0x55);
        const QImage first = BuiltinPictureReader::decode(cut, BuiltinPictureReader::Kind::Bitmap);
        dirtyHeap(size_t(full.sizeInBytes()), 0xaa);
        const QImage second = BuiltinPictureReader::decode(cut, BuiltinPictureReader::Kind::Bitmap);
        ASSERT_EQ(first.size(), QSize(16, 8));
        EXPECT_EQ(first, second);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                if (y >= 3)
                    EXPECT_EQ(first.pixel(x, y), full.pixel(x, y)) << x << "," << y;
                else
                    EXPECT_EQ(first.pixel(x, y), first.pixel(0, 0)) << x << "," << y;
            }
        if (bits >= 24)
            EXPECT_EQ(first.pixel(0, 0), qRgb(0, 0, 0));
    }
}
