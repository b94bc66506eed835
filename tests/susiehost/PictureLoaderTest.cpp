// The picture loader hands pictures of the plug-ins' types to the host, plain files and archive
// members alike.
#include "HostSandbox.h"

#include "TestEnv.h"
#include "sources/PictureLoader.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lv::test {
namespace {

class ThroughThePictureLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sandbox.start();
        // A fatal failure in SetUp keeps the test body from running, so a missing archive library
        // is reported here and not as a wrong picture.
        ASSERT_TRUE(sandbox.app().core.LhaReady);
    }
    QImage reference(const char *relative) { return rgb32(QImage(testenv::fixture(QLatin1String(relative)))); }

    HostSandbox sandbox{true, true};
};

TEST_F(ThroughThePictureLoader, PlainFileIsDecodedByItsPlugin)
{
    App &app = sandbox.app();
    // The upper-case extension must still lead to the GIF plug-in.
    const QString path = sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/gif/full_screen.gif")), QStringLiteral("Screen.GIF"));
    app.loader().PicLoad(path);
    EXPECT_EQ(rgb32(app.buffer.PicLoad), reference("susie/gif/full_screen.ppm"));
    // The buffer keeps its size in twips, the image in pixels.
    EXPECT_EQ(app.buffer.Width, app.buffer.PicLoad.width() * app.core.PixelTwipsX);
    EXPECT_EQ(app.buffer.Height, app.buffer.PicLoad.height() * app.core.PixelTwipsY);
    EXPECT_TRUE(sandbox.dialogs().asked.isEmpty());
}

TEST_F(ThroughThePictureLoader, ArchiveMemberIsDecodedAndItsCopyRemoved)
{
    App &app = sandbox.app();
    const QString archive = sandbox.scratchCopy(testenv::fixture(QStringLiteral("susiehost/pictures.lzh")), QStringLiteral("Album.lzh"));
    const struct {
        const char *member;
        const char *reference;
    } members[] = {{"Colour.JPG", "susie/jpeg/colour_baseline.ppm"}, {"screen.gif", "susie/gif/full_screen.ppm"}};
    for (const auto &m : members) {
        // Empties the buffer so that the picture of the previous round cannot pass for this one.
        app.buffer.PicLoad = QImage();
        // A member is addressed as archive path, a bar, then the member's name.
        app.loader().PicLoad(archive + u'|' + QLatin1String(m.member));
        EXPECT_EQ(rgb32(app.buffer.PicLoad), reference(m.reference)) << m.member;
        // The member is unpacked to the temporary folder for the plug-in. Hidden entries are
        // listed too, so that a leftover under a dot name is noticed.
        EXPECT_TRUE(QDir(app.core.TempDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << m.member;
    }
    EXPECT_TRUE(sandbox.dialogs().asked.isEmpty());
}

} // namespace
} // namespace lv::test
