// A photo stored on its side with an Exif orientation, through the host and the picture loader:
// the load buffer, the rotation marks and the grid cell's caption all see it upright.
#include "HostSandbox.h"
#include "OrientedJpeg.h"
#include "TestFiles.h"

#include "sources/PictureLoader.h"

#include <QDir>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// A portrait photo, 32 x 64, in four bands of colour from top to bottom.
QImage portrait()
{
    QImage image(32, 64, QImage::Format_RGB32);
    QPainter p(&image);
    const QRgb bands[] = {0xE02020, 0x20C040, 0x2040E0, 0xF0E020};
    for (int i = 0; i < 4; ++i)
        p.fillRect(0, i * 16, 32, 16, QColor(bands[i]));
    return image;
}

struct Turn {
    const char *name;
    int orientation;
    const char *mark;   // appended to the path
    int degrees;        // how the upright picture is turned for the mark
};

class OrientedPhoto : public ::testing::TestWithParam<Turn>
{
protected:
    void SetUp() override { sandbox.start(); }
    QString photo(int orientation)
    {
        const QString path = QDir(sandbox.scratch()).filePath(QStringLiteral("photo%1.jpg").arg(orientation));
        writeBytes(path, jpegOf(storedFor(portrait(), orientation), JpegOptions{orientation}));
        return path;
    }
    HostSandbox sandbox{true};
};

TEST_P(OrientedPhoto, TheLoadBufferHoldsTheUprightPictureTurnedByItsMark)
{
    const Turn &t = GetParam();
    App &app = sandbox.app();
    app.loader().PicLoad(photo(t.orientation) + QLatin1String(t.mark));
    const QImage expected = portrait().transformed(QTransform().rotate(t.degrees));
    EXPECT_LE(largestDifference(app.buffer.PicLoad, expected), 3);
    EXPECT_EQ(app.buffer.Width, expected.width() * app.core.PixelTwipsX);
    EXPECT_EQ(app.buffer.Height, expected.height() * app.core.PixelTwipsY);
}

INSTANTIATE_TEST_SUITE_P(SusieHost, OrientedPhoto,
                         ::testing::Values(Turn{"Right", 6, "", 0}, Turn{"Left", 8, "", 0},
                                           Turn{"MirroredTurned", 7, "", 0}, Turn{"RightMarkedRight", 6, " >R", 90},
                                           Turn{"LeftMarkedLeft", 8, " >L", 270}, Turn{"HalfMarkedRight", 3, " >R", 90}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OrientedPhotoCell, TheQuarterPreviewAndTheCaptionAreUpright)
{
    HostSandbox sandbox(true);
    App &app = sandbox.start();
    app.grid.CellSize = 4;   // the 32 x 64 photo is more than four cells tall
    app.grid.ThumbIndex = 0;
    app.list.PictList[0].SizeText.clear();
    const QString path = QDir(sandbox.scratch()).filePath(QStringLiteral("portrait.jpg"));
    writeBytes(path, jpegOf(storedFor(portrait(), 6), JpegOptions{6}));

    sandbox.host().SusieLoad(path, LoadPurpose::GridCell);
    EXPECT_LE(largestDifference(app.buffer.PicLoad, portrait().scaled(8, 16)), 3);
    EXPECT_EQ(app.list.PictList[0].SizeText, QStringLiteral("32 x 64"));
}

} // namespace
} // namespace lv::test
