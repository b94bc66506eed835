// The plug-ins that ship with the program, loaded from their built files through the host: the
// load buffer must hold exactly what a reference decoder makes of each fixture.
#include "HostSandbox.h"

#include "TestEnv.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// One decode to check. The reference is a plain PPM or PGM file, which QImage reads without any
// plug-in of the host.
struct Fixture {
    const char *name;
    const char *picture;    // below tests/fixtures/susie
    const char *reference;  // the reference decoder's output beside it
    int headerBytes;        // filler put in front of the picture
};

class ShippedPlugins : public ::testing::TestWithParam<Fixture>
{
protected:
    void SetUp() override { sandbox.start(); }
    HostSandbox sandbox{true};
};

TEST_P(ShippedPlugins, LoadBufferHoldsTheReferenceDecode)
{
    const Fixture &f = GetParam();
    const QString source = testenv::fixture(QStringLiteral("susie/") + QLatin1String(f.picture));
    // The copy keeps the extension of the source, by which the host finds the plug-in; the prefix
    // also puts spaces into the path.
    const QString path = sandbox.scratchCopy(source, QStringLiteral("Copy of ") + source.section(u'/', -1), f.headerBytes);
    const QImage reference(testenv::fixture(QStringLiteral("susie/") + QLatin1String(f.reference)));
    // A missing or unreadable reference is reported as such and not as a decoding error.
    ASSERT_FALSE(reference.isNull()) << f.reference;

    sandbox.host().SusieLoad(path);
    const QImage &loaded = sandbox.app().buffer.PicLoad;
    // Stops at a wrong size, before the pixels are compared.
    ASSERT_EQ(loaded.size(), reference.size());
    // A plug-in may deliver palette or grey images, so both sides are brought to one format;
    // QImage compares pixels only between images of the same format.
    EXPECT_EQ(rgb32(loaded), rgb32(reference));
}

// Each of the three plug-ins has one case with 128 bytes of filler, which covers the second offset
// the host tries.
INSTANTIATE_TEST_SUITE_P(
    SusieHost, ShippedPlugins,
    ::testing::Values(Fixture{"JpegBaseline", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline.ppm", 0},
                      Fixture{"JpegProgressive", "jpeg/colour_progressive.jpg", "jpeg/colour_progressive.ppm", 0},
                      Fixture{"JpegGrey", "jpeg/grey.jpg", "jpeg/grey.pgm", 0},
                      Fixture{"JpegCmyk", "jpeg/cmyk.jpg", "jpeg/cmyk.ppm", 0},
                      Fixture{"JpegBehindHeader", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline.ppm", 128},
                      Fixture{"GifInterlaced", "gif/full_screen_interlaced.gif", "gif/full_screen_interlaced.ppm", 0},
                      Fixture{"GifFramed", "gif/framed.gif", "gif/framed.ppm", 0},
                      Fixture{"GifBehindHeader", "gif/full_screen.gif", "gif/full_screen.ppm", 128},
                      Fixture{"TiffPalette4", "tiff/palette4_lzw.tif", "tiff/palette4_lzw.ppm", 0},
                      Fixture{"TiffBilevel", "tiff/bilevel_g4.tif", "tiff/bilevel_g4.ppm", 0},
                      Fixture{"TiffRgb", "tiff/rgb8.tif", "tiff/rgb8.ppm", 0},
                      Fixture{"TiffBehindHeader", "tiff/grey8.tif", "tiff/grey8.ppm", 128}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers the whole way of a grid thumbnail with the real JPEG plug-in: the limit is 4 x 15 = 60
// and the picture is 61 wide. The empty caption of entry 0 is there to be filled.
TEST(ShippedJpegPlugin, ThumbnailOfALargePictureIsTheQuarterPreview)
{
    HostSandbox sandbox(true);
    App &app = sandbox.start();
    app.grid.CellSize = 15; // the 61 x 45 fixture is more than four cells wide
    app.grid.ThumbIndex = 0;
    app.list.PictList[0].SizeText.clear();

    sandbox.host().SusieLoad(sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/jpeg/colour_baseline.jpg")),
                                                 QStringLiteral("big.JPG")),
                             LoadPurpose::GridCell);
    const QImage reference(testenv::fixture(QStringLiteral("susie/jpeg/colour_baseline_quarter.ppm")));
    // A quarter of each side, rounded up: 61 / 4 = 15.25 gives 16 and 45 / 4 = 11.25 gives 12.
    ASSERT_EQ(app.buffer.PicLoad.size(), QSize(16, 12));
    EXPECT_EQ(rgb32(app.buffer.PicLoad), rgb32(reference));
    // The caption tells the size of the whole picture, although the buffer holds the reduced one.
    EXPECT_EQ(app.list.PictList[0].SizeText, QStringLiteral("61 x 45"));
}

TEST(ShippedPlugins, DamagedFilesShowTheMessage)
{
    HostSandbox sandbox(true);
    App &app = sandbox.start();
    // Drawn by the application itself, so the comparison does not depend on the fonts of the
    // machine. It is the text a failed load leaves in the buffer.
    const QImage message = sandbox.messageImage(QStringLiteral("表示できません"));
    // A picture of another format under the extension, and one cut off before its pixels.
    const QString wrongFormat = sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/gif/full_screen.gif")),
                                                    QStringLiteral("not really.tif"));
    const QString cutOff = sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/tiff/truncated.tif")),
                                               QStringLiteral("truncated.tif"));
    for (const QString &path : {wrongFormat, cutOff}) {
        // Without this the message left by the first file would satisfy the check for the second,
        // even if that load did nothing.
        app.buffer.PicLoad = QImage();
        sandbox.host().SusieLoad(path);
        EXPECT_EQ(app.buffer.PicLoad, message) << qPrintable(path);
    }
}

} // namespace
} // namespace lv::test
