// Photographs whose Exif orientation says they were stored on their side or mirrored: IFJPEG.SPI
// hands back the upright picture and its upright size, whole and as the reduced preview.
#include "OrientedJpeg.h"
#include "SusiePlugin.h"

#include <QColor>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

using namespace susietest;
using lv::test::JpegOptions;

namespace {

// Six blocks of 16 pixels, each of its own colour, in a picture wider than tall: every turn and
// mirror gives a different picture, and the blocks sit on whole 8x8 JPEG blocks.
QImage uprightPicture(bool grey)
{
    static const QRgb colours[] = {0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 0x20E0E0, 0x808080};
    static const int levels[] = {16, 64, 112, 160, 208, 240};
    QImage image(48, 32, QImage::Format_RGB888);
    QPainter p(&image);
    for (int i = 0; i < 6; ++i)
        p.fillRect((i % 3) * 16, (i / 3) * 16, 16, 16, grey ? QColor(levels[i], levels[i], levels[i]) : QColor(colours[i]));
    return image;
}

struct Case {
    int orientation;
    bool bigEndian;
    bool grey;
};

const Case kCases[] = {
    {1, false, false}, {2, true, false}, {3, false, false}, {4, true, false}, {5, false, false},
    {6, true, false},  {7, false, false}, {8, true, false},  {6, false, true}, {7, true, true},
};

class OrientedJpeg : public ::testing::TestWithParam<Case> {
protected:
    const SusiePlugin &jpeg() const { return plugin("IFJPEG.SPI"); }
    // The stored picture as the camera wrote it, with and without the orientation tag.
    QByteArray file(int orientation) const
    {
        const Case &c = GetParam();
        return lv::test::jpegOf(lv::test::storedFor(uprightPicture(c.grey), c.orientation),
                                JpegOptions{orientation, c.bigEndian, c.grey, 100, 200});
    }
};

TEST_P(OrientedJpeg, GetPictureGivesTheUprightPicture)
{
    const Case &c = GetParam();
    ASSERT_TRUE(jpeg().loaded());
    const auto tagged = decodeBytes(jpeg().getPicture, file(c.orientation));
    const auto untagged = decodeBytes(jpeg().getPicture, file(0));
    ASSERT_EQ(tagged->result, SUSIE_SUCCESS);
    ASSERT_EQ(untagged->result, SUSIE_SUCCESS);
    const bool swapped = c.orientation >= 5;
    EXPECT_EQ(tagged->header().biWidth, swapped ? untagged->header().biHeight : untagged->header().biWidth);
    EXPECT_EQ(tagged->header().biBitCount, c.grey ? 8 : 24);
    // The same decoded pixels as without the tag, each where Qt's turns and mirrors put it.
    const QImage expected = lv::test::uprightFrom(untagged->toImage(), c.orientation);
    EXPECT_EQ(differences(tagged->toImage(), expected).toStdString(), "");
    // And that is the picture the camera saw.
    EXPECT_LE(lv::test::largestDifference(tagged->toImage(), uprightPicture(c.grey)), 3);
    // The densities follow the sides.
    EXPECT_EQ(tagged->header().biXPelsPerMeter, swapped ? untagged->header().biYPelsPerMeter : untagged->header().biXPelsPerMeter);
}

TEST_P(OrientedJpeg, GetPreviewGivesTheUprightQuarter)
{
    const Case &c = GetParam();
    ASSERT_TRUE(jpeg().loaded());
    const auto preview = decodeBytes(jpeg().getPreview, file(c.orientation));
    ASSERT_EQ(preview->result, SUSIE_SUCCESS);
    const QImage quarter = uprightPicture(c.grey).scaled(12, 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_LE(lv::test::largestDifference(preview->toImage(), quarter), 3);
}

TEST_P(OrientedJpeg, GetPictureInfoReportsTheUprightSize)
{
    const Case &c = GetParam();
    ASSERT_TRUE(jpeg().loaded());
    const QByteArray bytes = file(c.orientation);
    PictureInfo info{};
    ASSERT_EQ(jpeg().getPictureInfo(bytes.constData(), long(bytes.size()), SUSIE_INPUT_MEMORY, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.width, 48);
    EXPECT_EQ(info.height, 32);
    EXPECT_EQ(info.x_density, c.orientation >= 5 ? 200 : 100);
    EXPECT_EQ(info.y_density, c.orientation >= 5 ? 100 : 200);
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, OrientedJpeg, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return "Orientation" + std::to_string(info.param.orientation) +
                                    (info.param.grey ? "Grey" : "") + (info.param.bigEndian ? "Motorola" : "Intel");
                         });

} // namespace
