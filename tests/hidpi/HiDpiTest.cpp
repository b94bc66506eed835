// On a HiDPI screen (QT_SCALE_FACTOR=2, set before the application starts) the grid's cells,
// captions and icons and the picture view are drawn at the screen's resolution, not drawn at one
// device pixel a pixel and doubled; the layout arithmetic stays that of logical pixels.
#include "BrowserFixture.h"

#include "browser/IconStrip.h"
#include "browser/ThumbnailGrid.h"
#include "forms/StretchView.h"
#include "viewer/PictureDisplay.h"

#include <QPixmap>

using namespace lv;
using namespace lv::test;

namespace {

// Before QApplication exists: the whole program of this test runs at twice the resolution.
const bool scaledScreen = qputenv("QT_SCALE_FACTOR", "2");

// True when some aligned 2 x 2 block of device pixels inside `r` (logical pixels) holds more
// than one colour: a picture drawn at one pixel a pixel and doubled has none.
bool finerThanDoubled(const QImage &image, const QRect &r)
{
    const QImage device = image.convertToFormat(QImage::Format_RGB32);
    for (int y = r.top() * 2; y < (r.bottom() + 1) * 2 && y + 1 < device.height(); y += 2)
        for (int x = r.left() * 2; x < (r.right() + 1) * 2 && x + 1 < device.width(); x += 2) {
            const QRgb c = device.pixel(x, y);
            if (device.pixel(x + 1, y) != c || device.pixel(x, y + 1) != c || device.pixel(x + 1, y + 1) != c)
                return true;
        }
    return false;
}

class HiDpi : public BrowserFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scaledScreen);
        BrowserFixture::SetUp();
        pics = folder();
        // A photo-like picture with detail finer than its thumbnail's logical pixels.
        QImage photo(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
        ASSERT_TRUE(photo.save(pics + "photo.bmp", "BMP"));
        addDir(pics, QStringLiteral("sub"));
        addPicture(pics, QStringLiteral("photo.bmp"));
    }
    QString pics;
};

} // namespace

TEST_F(HiDpi, TheGridIsDrawnAtTheScreensResolutionWithTheSameLayout)
{
    ASSERT_EQ(app->panel().PicBrowser->devicePixelRatioF(), 2.0);
    app->thumbnails().DrawBrowser();
    const SurfaceWidget &w = *app->panel().PicBrowser;
    // The layout is that of logical pixels: four columns of 100 in the viewport of 400.
    EXPECT_EQ(app->grid.GridCols, 4);
    EXPECT_EQ(w.imageSize(), QSize(400, 100));
    EXPECT_EQ(w.image.size(), QSize(800, 200));
    EXPECT_EQ(w.image.devicePixelRatio(), 2.0);
    const int f = metrics().height();
    // The folder icon, the thumbnail and both captions have detail of single device pixels.
    EXPECT_TRUE(finerThanDoubled(w.image, QRect((87 - 32) / 2 + 4, (100 - f - 13 - 27) / 2 + 6, 32, 27)));
    EXPECT_TRUE(finerThanDoubled(w.image, QRect(100 + 10, 20, 60, 40)));
    EXPECT_TRUE(finerThanDoubled(w.image, QRect(0, 100 - f - 2, 100, f)));
    EXPECT_TRUE(finerThanDoubled(w.image, QRect(100, 100 - f - 2, 100, f)));
}

TEST_F(HiDpi, ThePictureViewIsDrawnAtTheScreensResolution)
{
    app->list.CurPict = 0;
    FrmPanel &f = app->panel();
    f.SSTabPanel->setTab(1);
    app->display().PDisplay(pics + "photo.bmp");
    StretchView &view = *f.ImgStretch;
    ASSERT_GT(view.width(), 10);
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_TRUE(finerThanDoubled(shown, QRect(QPoint(0, 0), view.size()).adjusted(2, 2, -2, -2)));
}
