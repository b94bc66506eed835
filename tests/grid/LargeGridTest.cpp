// A grid taller than the tallest image keeps only a band of rows around the ones in view: every
// cell can still be reached, the scroll bar moves by pixels, and whatever scrolls into view looks
// exactly as on a surface that holds the whole grid, frames of the selection included.
#include "BrowserFixture.h"

#include "browser/GridCells.h"
#include "browser/ThumbnailGrid.h"

#include <QScrollBar>

namespace lv::test {
namespace {

class LargeGrid : public BrowserFixture
{
protected:
    // 46 pictures in four columns of 100: 12 rows, 1200 pixels, in a viewport 300 high.
    void fill()
    {
        const QString pics = folder();
        for (int i = 0; i < 46; ++i) {
            const QString name = QStringLiteral("p%1.bmp").arg(i, 2, 10, QChar(u'0'));
            writeBitmap(pics + name, 40 + i, 30 + (i * 7) % 50, QColor::fromHsv((i * 37) % 360, 200, 220));
            addPicture(pics, name);
        }
        ListState &l = app->list;
        l.SelList[0] = 2;
        l.SelList[1] = 44;
        l.SelList[2] = 3;
    }
    // The pixels the viewport shows with the bar at `value`.
    QImage shown(int value)
    {
        FrmPanel &f = app->panel();
        f.VScrlBrowser->setValue(value);
        const SurfaceWidget &w = *f.PicBrowser;
        const int top = -w.y();
        return w.image.copy(0, top - w.imageTop, w.width(), f.PicBrowserContena->height());
    }
};

TEST_F(LargeGrid, EveryRowIsReachedAndDrawnAsOnTheWholeSurface)
{
    fill();
    app->thumbnails().DrawBrowser();
    ASSERT_FALSE(app->thumbnails().banded());
    const QImage whole = surface();
    ASSERT_EQ(whole.height(), 1200);

    // Five rows: a view of 300 pixels at any offset and a row to spare.
    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    FrmPanel &f = app->panel();
    EXPECT_TRUE(box->dialogs().asked.isEmpty());
    ASSERT_TRUE(app->thumbnails().banded());
    EXPECT_EQ(f.PicBrowser->height(), 1200);
    EXPECT_EQ(surface().height(), 500);
    for (int j = 0; j < app->list.PictCount; ++j)
        EXPECT_EQ(app->list.PictList[j].Shown, -1) << j;

    // The bar counts pixels: its end shows the last row.
    const int view = f.PicBrowserContena->height();
    ASSERT_FALSE(f.VScrlBrowser->isHidden());
    EXPECT_EQ(f.VScrlBrowser->maximum(), 1200 - view);
    EXPECT_EQ(f.VScrlBrowser->pageStep(), view);
    for (int value : {0, 1200 - view, 450, 120, 0, 777}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(shown(value) == whole.copy(0, value, whole.width(), view)) << "the rows in view differ";
    }
}

TEST_F(LargeGrid, CellsMovedOnTheBandAsOnTheWholeSurface)
{
    // The album edits slide and swap drawn cells; in the band they land where they would on the
    // whole surface.
    fill();
    GridCells cells(*app);
    app->thumbnails().DrawBrowser();
    cells.swapCells(41, 44);
    cells.putFromRows(cells.grabRows(9), 9, 38, 37);
    const QImage whole = surface();

    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    ASSERT_TRUE(app->thumbnails().banded());
    FrmPanel &f = app->panel();
    const int last = f.VScrlBrowser->maximum();
    shown(last);
    cells.swapCells(41, 44);
    cells.putFromRows(cells.grabRows(9), 9, 38, 37);
    const int view = f.PicBrowserContena->height();
    EXPECT_TRUE(shown(last) == whole.copy(0, last, whole.width(), view));
    EXPECT_EQ(cells.grabCell(44), whole.copy(cells.cellRect(44)));
}

TEST_F(LargeGrid, NarrowWindowStillReachesTheLastCell)
{
    // One column of 60-pixel cells: 46 rows without thumbnails, past an image of 420 pixels.
    fill();
    setThumbnails(false);
    app->grid.CellSize = 60;
    FrmPanel &f = app->panel();
    f.placeTw(f.SSTabPanel, 0, 0, 1200, TabHeight);
    app->thumbnails().DrawBrowser();
    const QImage whole = surface();
    app->thumbnails().setSurfaceLimits(420, 0);
    app->thumbnails().DrawBrowser();
    ASSERT_TRUE(app->thumbnails().banded());
    EXPECT_EQ(app->grid.GridCols, 1);
    EXPECT_EQ(f.PicBrowser->height(), 46 * 60);
    const int view = f.PicBrowserContena->height();
    const int last = f.VScrlBrowser->maximum();
    EXPECT_EQ(last, 46 * 60 - view);
    EXPECT_TRUE(shown(last) == whole.copy(0, last, whole.width(), view));
    EXPECT_TRUE(anyOtherThan(shown(last), QRect(0, view - 60, 60, 60), Grey));
}

} // namespace
} // namespace lv::test
