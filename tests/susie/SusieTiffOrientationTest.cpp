// TIFFs stored on their side or mirrored (the Orientation tag, numbered as Exif numbers it):
// IFTIFF.SPI hands back the upright picture and reports its upright size, by both of its roads
// (libtiff's RGBA reader and its own sample reader), with and without alpha.
#include "OrientedJpeg.h"
#include "SusiePlugin.h"
#include "TiffWriter.h"

#include "platform/Dib.h"

#include <malloc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace susietest;

namespace {

// 6 x 4 pixels, each of its own colour, wider than tall: every turn and mirror gives another
// picture. With alpha, every third pixel is transparent.
QImage uprightPicture(bool alpha, bool grey)
{
    QImage image(6, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const int r = 20 + 40 * x + 5 * y;
            image.setPixel(x, y, grey ? qRgba(r, r, r, 255) : qRgba(r, 30 + 60 * y, (x * y * 13 + 90) % 256, 255));
            if (alpha && (x + y) % 3 == 0)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    return image;
}

struct Road {
    const char *name;
    TiffLayout layout;
};

const Road kRoads[] = {
    {"Rgb8", {8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB}},
    {"Rgb8Alpha", {8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA}},
    {"Grey8", {8, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK}},
    {"SignedRgb16", {16, SAMPLEFORMAT_INT, PHOTOMETRIC_RGB}},
    {"Grey12Alpha", {12, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA}},
};

struct Case {
    Road road;
    int orientation;
};

std::vector<Case> everyCase()
{
    std::vector<Case> cases;
    for (const Road &road : kRoads)
        for (int orientation = 1; orientation <= 8; ++orientation)
            cases.push_back({road, orientation});
    return cases;
}

class OrientedTiff : public ::testing::TestWithParam<Case> {
protected:
    const SusiePlugin &tiff() const { return plugin("IFTIFF.SPI"); }
    QImage upright() const
    {
        const TiffLayout &l = GetParam().road.layout;
        return uprightPicture(l.alpha != 0, l.photometric != PHOTOMETRIC_RGB);
    }
    // The stored picture as a camera or a scanner wrote it, tagged with its orientation.
    QByteArray file() const
    {
        TiffLayout layout = GetParam().road.layout;
        layout.orientation = GetParam().orientation;
        return tiffOf(lv::test::storedFor(upright(), layout.orientation), layout);
    }
};

TEST_P(OrientedTiff, GetPictureGivesTheUprightPicture)
{
    ASSERT_TRUE(tiff().loaded());
    const auto decoded = decodeBytes(tiff().getPicture, file());
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    const QImage got = lv::dibToImage(decoded->info, malloc_usable_size(decoded->info), decoded->bits,
                                      malloc_usable_size(decoded->bits))
                           .convertToFormat(QImage::Format_ARGB32);
    const QImage expected = upright();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(decoded->header().biBitCount, GetParam().road.layout.alpha ? 32 : 24);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb have = got.pixel(x, y);
            ASSERT_EQ(qAlpha(have), qAlpha(want)) << "at " << x << "," << y;
            if (qAlpha(want) != 0)
                ASSERT_EQ(QColor(have).name().toStdString(), QColor(want).name().toStdString()) << "at " << x << "," << y;
        }
}

TEST_P(OrientedTiff, GetPictureInfoReportsTheUprightSize)
{
    ASSERT_TRUE(tiff().loaded());
    const QByteArray bytes = file();
    PictureInfo info{};
    ASSERT_EQ(tiff().getPictureInfo(bytes.constData(), long(bytes.size()), SUSIE_INPUT_MEMORY, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 4);
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, OrientedTiff, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.road.name) + "Orientation"
                                 + std::to_string(info.param.orientation);
                         });

} // namespace
