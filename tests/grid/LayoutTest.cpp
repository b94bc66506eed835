// The viewport and its scroll bars after a drawing, and scrolling the surface.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"

#include <QScrollBar>

using namespace lv;
using namespace lv::test;

namespace {

class BrowserLayout : public BrowserFixture
{
protected:
    // The tab is placed before DrawBrowser because the columns and the viewport follow from its
    // width. Pictures are appended to the list, so a second call in one test would add to those of
    // the first.
    void draw(int pictures, double tabWidth)
    {
        FrmPanel &f = app->panel();
        f.placeTw(f.SSTabPanel, 0, 0, tabWidth, TabHeight);
        for (int i = 0; i < pictures; ++i)
            addPicture(folder(), QStringLiteral("p%1.ico").arg(i), 2);
        app->thumbnails().DrawBrowser();
    }
    QScrollBar &vBar() { return *app->panel().VScrlBrowser; }
    QScrollBar &hBar() { return *app->panel().HScrlBrowser; }
};

} // namespace

TEST_F(BrowserLayout, TallGridGetsTheVerticalBarOnly)
{
    // A viewport of 450 by 300 pixels; 30 cells in 4 columns make a surface of 400 by 800.
    draw(30, 6870);
    FrmPanel &f = app->panel();
    EXPECT_EQ(surface().size(), QSize(400, 800));
    EXPECT_FALSE(vBar().isHidden());
    EXPECT_TRUE(hBar().isHidden());
    // The bar runs to 1000 whatever the surface's height, so a page is the visible share in
    // thousandths: 300 / 800 * 1000 = 375.
    EXPECT_EQ(vBar().pageStep(), 375);
    EXPECT_EQ(f.PicBrowserContena->width(), 450 - vBar().width());
    EXPECT_EQ(f.PicBrowserContena->height(), 300);
    // Not the number of rows on the surface: 30 cells in 4 columns fill 8 rows of 100.
    EXPECT_EQ(app->grid.GridRows, 2);
}

TEST_F(BrowserLayout, SurfaceAsWideAsTheViewportNeedsBothBarsOnceTheVerticalOneTakesItsRoom)
{
    draw(30, TabWidth);
    EXPECT_FALSE(vBar().isHidden());
    EXPECT_FALSE(hBar().isHidden());
    FrmPanel &f = app->panel();
    EXPECT_EQ(f.PicBrowserContena->width(), 400 - vBar().width());
    EXPECT_EQ(f.PicBrowserContena->height(), 300 - hBar().height());
}

TEST_F(BrowserLayout, GridThatFitsHasNoBars)
{
    // Five cells take two rows, 200 pixels of the 300 available.
    draw(5, 6870);
    EXPECT_TRUE(vBar().isHidden());
    EXPECT_TRUE(hBar().isHidden());
    EXPECT_EQ(app->panel().PicBrowser->pos(), QPoint(0, 0));
}

TEST_F(BrowserLayout, ScrollBarMovesTheSurface)
{
    draw(30, 6870);
    FrmPanel &f = app->panel();
    const int viewH = f.PicBrowserContena->height();
    for (int value : {0, 500, 1000}) {
        vBar().setValue(value);
        // With 300 pixels in view the surface goes to 0, -250 and -500; at -500 its last row
        // touches the viewport's bottom.
        EXPECT_EQ(f.PicBrowser->y(), int(std::nearbyint((viewH - 800) / 1000.0 * value))) << value;
    }
    EXPECT_EQ(f.PicBrowser->x(), 0);
}

TEST_F(BrowserLayout, BarsWaitForTheDrawingToFinish)
{
    draw(30, 6870);
    // The bar shown by draw() must be hidden again while GridDone is false. Setting the flag moves
    // nothing by itself, hence the second LayoutBrowser.
    app->grid.GridDone = false;
    app->thumbnails().LayoutBrowser();
    EXPECT_TRUE(vBar().isHidden());
    app->grid.GridDone = true;
    app->thumbnails().LayoutBrowser();
    EXPECT_FALSE(vBar().isHidden());
}
