// Icons and cursors: the largest entry is the one shown.
#include "PixelChecks.h"
#include "TestEnv.h"
#include "platform/BuiltinPictureReader.h"

using lv::BuiltinPictureReader;

namespace {

TEST(IconRead, PicksTheLargestEntryWhereverItSits)
{
    // 16 px red first, 48 px green in the middle, 32 px blue last.
    const QImage image = BuiltinPictureReader::read(testenv::fixture("builtin/several.ico"));
    ASSERT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(pixels::colourAt(image, 24, 24, Qt::green, 0));
}

TEST(IconRead, ReadsCursors)
{
    const QImage image = BuiltinPictureReader::read(testenv::fixture("builtin/pointer.cur"));
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(pixels::colourAt(image, 16, 16, Qt::blue, 0));
}

} // namespace
