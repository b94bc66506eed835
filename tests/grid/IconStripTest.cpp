// The icon strip: ten distinct icons of 32 by 27 pixels.
#include "BrowserFixture.h"

#include "browser/IconStrip.h"
#include "browser/ThumbnailGrid.h"

#include <QSet>

using namespace lv;
using namespace lv::test;

// A strip of 320 pixels holds ten slices of 32. The raw bytes of each slice go into a set, so two
// icons with equal pixels would leave it smaller than StripIconCount.
TEST(IconStrip, TenDistinctIconsSideBySide)
{
    const QImage strip = makeIconStrip();
    ASSERT_EQ(strip.size(), QSize(320, 27));
    QSet<QByteArray> seen;
    for (int k = 0; k < StripIconCount; ++k) {
        const QImage icon = strip.copy(k * 32, 0, 32, 27);
        EXPECT_TRUE(anyOtherThan(icon, icon.rect(), Grey)) << k;
        seen.insert(QByteArray(reinterpret_cast<const char *>(icon.constBits()), int(icon.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), StripIconCount);
}

class IconLoad : public BrowserFixture
{
};

TEST_F(IconLoad, LoadIconPutsOneIconIntoTheLoadBuffer)
{
    app->thumbnails().LoadIcon(int(StripIcon::CdRom));
    // CdRom must sit at index 4, since 4 * 32 = 128.
    EXPECT_EQ(app->buffer.PicLoad, makeIconStrip().copy(128, 0, 32, 27));
}
