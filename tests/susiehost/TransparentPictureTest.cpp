// A GIF with a transparent colour reaches the load buffer with its transparency, so that every
// view shows its own background through it (the player's colour, the grid cell's grey).
#include "HostSandbox.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(TransparentGif, TheLoadBufferKeepsItsTransparency)
{
    HostSandbox sandbox(true);
    App &app = sandbox.start();
    // A 40 x 30 screen, the first image of 24 x 12 at (28, 22) with transparent index 5.
    sandbox.host().SusieLoad(sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/gif/framed.gif")),
                                                 QStringLiteral("framed.gif")));
    const QImage &loaded = app.buffer.PicLoad;
    ASSERT_EQ(loaded.size(), QSize(40, 30));
    ASSERT_TRUE(loaded.hasAlphaChannel());
    const QImage alpha(testenv::fixture(QStringLiteral("susie/gif/framed_alpha.pgm")));
    int transparent = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(qAlpha(loaded.pixel(x, y)), qGray(alpha.pixel(x, y))) << x << "," << y;
            transparent += qAlpha(loaded.pixel(x, y)) == 0;
        }
    EXPECT_GT(transparent, 40 * 30 - 12 * 8);   // the screen the image leaves, and index 5
}

} // namespace
} // namespace lv::test
