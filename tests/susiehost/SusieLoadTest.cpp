// Decoding through the plug-in that serves an extension, with the second attempt behind a
// 128-byte header, into the load buffer.
#include "HostSandbox.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// Each test writes a fake picture into the sandbox, passes its path to SusieLoad and checks two
// results: the recorded plug-in calls, in order, and the image left in the load buffer. The
// fixture installs the fake plug-ins before the sandbox starts and reads the call record once
// afterwards, so that a test compares only the calls of its own load. A load that fails is
// recognised by the message image standing in the buffer. Two parameterised fixtures reuse this
// setup, one for the offsets tried and one for the size the buffer takes.
const QRgb Teal = qRgb(0, 128, 128);

bool filledWith(const QImage &image, QRgb colour)
{
    // Brought to one pixel form first, because the buffer's own format may differ and the
    // comparison is with an opaque colour.
    const QImage rgb = rgb32(image);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != colour)
                return false;
    // The loops run over nothing in a null image, so without this check an empty buffer would
    // count as filled.
    return !rgb.isNull();
}

// IFCAM.SPI (lacking GetPicture) and IFGIF.SPI both list fak and mag, as does IFMAG.SPI behind
// them; IFJPEG.SPI lists fjp.
class SusieLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sandbox.installFake(QStringLiteral("no_get_picture"), QStringLiteral("IFCAM.SPI"));
        sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFGIF.SPI"));
        sandbox.installFake(QStringLiteral("jpeg"), QStringLiteral("IFJPEG.SPI"));
        // The same fake as IFGIF.SPI under a later name: it could answer equally well, so a host
        // that went on after the first match would show up in the exact call lists.
        sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFMAG.SPI"));
        sandbox.start();
        sandbox.takeCalls();
    }
    App &app() { return sandbox.app(); }

    HostSandbox sandbox;
};

TEST_F(SusieLoad, FirstPluginInProbeOrderThatAnsweredDecodes)
{
    // The capital in ".Fak" also checks that the extension is matched to the plug-in's "fak"
    // without regard to case.
    const QString path = sandbox.fakePicture(QStringLiteral("Picture.Fak"), 7, 5, Teal);
    sandbox.host().SusieLoad(path);
    EXPECT_EQ(sandbox.takeCalls(), QStringList({"IFGIF.SPI GetPictureInfo 0", "IFGIF.SPI GetPicture 0"}));
    EXPECT_EQ(app().buffer.PicLoad.size(), QSize(7, 5));
    EXPECT_TRUE(filledWith(app().buffer.PicLoad, Teal));
    // The buffer keeps its size in twips, not pixels, so 7 pixels become 7 times PixelTwipsX.
    EXPECT_EQ(app().buffer.Width, 7 * app().core.PixelTwipsX);
    EXPECT_EQ(app().buffer.Height, 5 * app().core.PixelTwipsY);
}

struct OffsetCase {
    const char *name;
    const char *file;
    int headerBytes;
    // Compared exactly, so a call too many or in another order fails the case just as a missing
    // one does.
    QStringList calls;
    bool decodes;
};

class SecondAttempt : public SusieLoad, public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P(SecondAttempt, TriesTheOffsetsOfItsPlugin)
{
    const OffsetCase &c = GetParam();
    const QString path = sandbox.fakePicture(QLatin1String(c.file), 9, 4, Teal, 0, c.headerBytes);
    sandbox.host().SusieLoad(path);
    EXPECT_EQ(sandbox.takeCalls(), c.calls);
    if (c.decodes) {
        EXPECT_EQ(app().buffer.PicLoad.size(), QSize(9, 4));
        EXPECT_TRUE(filledWith(app().buffer.PicLoad, Teal));
    } else {
        EXPECT_EQ(app().buffer.PicLoad, sandbox.messageImage(QStringLiteral("表示できません")));
    }
}

// With the plain plug-in GetPicture is tried at 0 and then at 128, even when picture information
// was found at neither, as the 64-byte case shows. The JPEG plug-in gets a single GetPicture: at 0
// when the information was found there, otherwise at 128, the last offset tried, even if that
// failed too.
INSTANTIATE_TEST_SUITE_P(
    SusieHost, SecondAttempt,
    ::testing::Values(
        OffsetCase{"Plain", "a.fak", 0, {"IFGIF.SPI GetPictureInfo 0", "IFGIF.SPI GetPicture 0"}, true},
        OffsetCase{"PlainBehindHeader", "a.mag", 128,
                   {"IFGIF.SPI GetPictureInfo 0", "IFGIF.SPI GetPictureInfo 128", "IFGIF.SPI GetPicture 0",
                    "IFGIF.SPI GetPicture 128"},
                   true},
        OffsetCase{"PlainBehindOtherHeader", "a.fak", 64,
                   {"IFGIF.SPI GetPictureInfo 0", "IFGIF.SPI GetPictureInfo 128", "IFGIF.SPI GetPicture 0",
                    "IFGIF.SPI GetPicture 128"},
                   false},
        OffsetCase{"Jpeg", "a.fjp", 0, {"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPicture 0"}, true},
        // A JPEG plug-in decodes at the offset its picture information was found at.
        OffsetCase{"JpegBehindHeader", "a.fjp", 128,
                   {"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPictureInfo 128", "IFJPEG.SPI GetPicture 128"},
                   true},
        OffsetCase{"JpegBehindOtherHeader", "a.jpeg", 64,
                   {"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPictureInfo 128", "IFJPEG.SPI GetPicture 128"},
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SusieLoad, PathWithoutAPluginShowsTheMessage)
{
    const QImage message = sandbox.messageImage(QStringLiteral("表示できません"));
    // The extension must end the name: "fak" in the middle serves nothing.
    for (const char *name : {"a.xyz", "a.fak.xyz", "afak", "a.fakx"}) {
        // Cleared for every name; otherwise the message left by the previous pass would satisfy
        // the comparison.
        app().buffer.PicLoad = QImage();
        sandbox.host().SusieLoad(sandbox.fakePicture(QLatin1String(name), 3, 3, Teal));
        EXPECT_EQ(app().buffer.PicLoad, message) << name;
    }
    // Read once after the loop, so it covers all four names: no plug-in is even asked for picture
    // information.
    EXPECT_TRUE(sandbox.takeCalls().isEmpty());
    EXPECT_TRUE(sandbox.dialogs().asked.isEmpty());
}

TEST_F(SusieLoad, LastExtensionOfTheNameChoosesThePlugin)
{
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("a.xyz.fjp"), 3, 2, Teal));
    EXPECT_EQ(sandbox.takeCalls(), QStringList({"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPicture 0"}));
}

TEST_F(SusieLoad, HourglassIsShownAndRestoredWhateverTheResult)
{
    // The three paths end differently: a decoded picture, a plug-in that fails on a width of -1,
    // and an extension without a plug-in.
    const QString good = sandbox.fakePicture(QStringLiteral("good.fak"), 2, 2, Teal);
    const QString broken = sandbox.fakePicture(QStringLiteral("broken.fak"), -1, 2, Teal);
    const QString unserved = sandbox.fakePicture(QStringLiteral("unserved.xyz"), 2, 2, Teal);
    const int before = sandbox.dialogs().busyCalls;
    for (const QString &path : {good, broken, unserved}) {
        sandbox.host().SusieLoad(path);
        EXPECT_EQ(sandbox.dialogs().busyDepth, 0) << qPrintable(path);
    }
    // Exactly one busy call for each load, including the one that never reaches a plug-in. The
    // count is relative because the start may have added its own.
    EXPECT_EQ(sandbox.dialogs().busyCalls, before + 3);
}

TEST_F(SusieLoad, BrokenPictureShowsTheMessageWithoutAsking)
{
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("broken.mag"), 0, 0, Teal));
    EXPECT_EQ(app().buffer.PicLoad, sandbox.messageImage(QStringLiteral("表示できません")));
    EXPECT_TRUE(sandbox.dialogs().asked.isEmpty());
}

TEST_F(SusieLoad, BitmapLargerThanItsBlockIsRefused)
{
    // The header claims eight times the rows handed over; reading them would run past the block.
    constexpr int LyingHeader = 2;
    // 64 rows are handed over while the header speaks of 512.
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("lying.fak"), 64, 64, Teal, LyingHeader));
    EXPECT_EQ(app().buffer.PicLoad, sandbox.messageImage(QStringLiteral("表示できません")));
}

struct InfoSizeCase {
    const char *name;
    int flags;
    QSize buffer; // the load buffer's size; empty when the message is shown instead
};

class InfoSize : public SusieLoad, public ::testing::WithParamInterface<InfoSizeCase>
{
};

// The buffer takes the size of the picture information, not of the bitmap; the bitmap lands at
// its top left on white. A size no picture may have is never allocated.
TEST_P(InfoSize, SizesTheBufferFromThePictureInformation)
{
    const InfoSizeCase &c = GetParam();
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("sized.fak"), 6, 4, Teal, c.flags));
    const QImage &loaded = app().buffer.PicLoad;
    // The {} of the last case is a default QSize, which counts as empty and so selects the message
    // branch.
    if (c.buffer.isEmpty()) {
        EXPECT_EQ(loaded, sandbox.messageImage(QStringLiteral("表示できません")));
        return;
    }
    // For the 12 by 8 case this gives 96 white pixels, of which the 6 by 4 bitmap then covers 24
    // at the top left. When both sizes agree no white remains.
    QImage expected(c.buffer, QImage::Format_RGB32);
    expected.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            expected.setPixel(x, y, Teal);
    EXPECT_EQ(rgb32(loaded), expected);
    // The twips follow the picture information as well: 12 pixels wide in the doubled case,
    // although the bitmap has only 6.
    EXPECT_EQ(app().buffer.Width, c.buffer.width() * app().core.PixelTwipsX);
    EXPECT_EQ(app().buffer.Height, c.buffer.height() * app().core.PixelTwipsY);
}

INSTANTIATE_TEST_SUITE_P(SusieHost, InfoSize,
                         ::testing::Values(InfoSizeCase{"SameAsTheBitmap", 0, {6, 4}},
                                           InfoSizeCase{"TwiceTheBitmap", 4, {12, 8}},
                                           InfoSizeCase{"BeyondAnyPicture", 8, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lv::test
