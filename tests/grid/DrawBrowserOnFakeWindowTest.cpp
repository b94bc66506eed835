// DrawBrowser's decisions against the fake main window, no FrmPanel made: the columns from the
// viewport the tab leaves, the surface's size, the bars LayoutBrowser shows and their steps, the
// paints paced during the drawing and each cell repainted, a large grid's band following the bar,
// and the wheel's lines.
#include "AppSandbox.h"
#include "PictureList.h"

#include "browser/ListState.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailGrid.h"
#include "core/ProgramState.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// 50 pictures shown as plain cells of 60 pixels ("pict" released) in a tab of 412 by 330
// pixels: the viewport it leaves is 404 by 302, six columns, nine rows on a surface of 360 by 540.
class DrawBrowserOnFakeWindow : public ::testing::Test
{
protected:
    DrawBrowserOnFakeWindow() : box(overFakeWindow()), app(box.openWindow()), w(box.fakeWindow().grid())
    {
        app.window.Tab = tab::Browser;
        app.window.Thumbnails = false;
        listPictures(app.list, QStringLiteral("/pictures/"), 50);
        w.tab = QRect(0, 0, 412, 330);
        w.vertical.place = QRect(390, 24, 16, 100);
        w.horizontal.place = QRect(4, 310, 100, 16);
        w.scrolled = [this] { app.thumbnails().BrowserScrolled(); };
    }

    // Whether the image holds something drawn (not only the grid's grey) in a cell's place.
    bool drawnAt(int cell) const
    {
        const QRgb grey = QColor(lines::GridGrey).rgb();
        const int x = cell % 6 * 60, y = cell / 6 * 60 - w.top;
        for (int dy = 0; dy < 60; ++dy)
            for (int dx = 0; dx < 60; ++dx)
                if (w.surfaceImage.pixel(x + dx, y + dy) != grey)
                    return true;
        return false;
    }

    AppSandbox box;
    App &app;
    FakeGridWindow &w;
};

} // namespace

TEST_F(DrawBrowserOnFakeWindow, TheGridIsLaidOutInTheViewportTheTabLeaves)
{
    app.thumbnails().DrawBrowser();
    const GridState &g = app.grid;
    // The columns come from the 404 pixels the tab leaves; the bar then takes 16 of them.
    EXPECT_EQ(g.GridCols, 6);
    EXPECT_EQ(w.viewport.size(), QSize(388, 302));
    EXPECT_EQ(g.GridRows, 4);
    EXPECT_EQ(w.size, QSize(360, 540));
    EXPECT_EQ(w.imageSize(), QSize(360, 540));
    // Only the vertical bar: the surface fits the width the bar leaves.
    EXPECT_TRUE(w.vertical.shown);
    EXPECT_FALSE(w.horizontal.shown);
    EXPECT_EQ(w.vertical.maximum, 1000);
    EXPECT_EQ(w.vertical.pageStep, 559);   // 302 of 540 pixels, in thousandths
    EXPECT_EQ(w.pos, QPoint(0, 0));
    EXPECT_TRUE(g.GridDone);
    EXPECT_FALSE(g.GridBusy);
    // Paints were paced for the drawing and let go after it; every cell was repainted by itself.
    EXPECT_EQ(w.pacingsTaken, 1);
    EXPECT_EQ(w.pacingsLive, 0);
    EXPECT_TRUE(w.repainted.contains(QRect(0, 0, 60, 60)));
    EXPECT_TRUE(w.repainted.contains(QRect(60, 480, 60, 60)));   // cell 49
    EXPECT_TRUE(drawnAt(0));
    EXPECT_TRUE(drawnAt(49));
    EXPECT_FALSE(drawnAt(50));
    EXPECT_EQ(box.fakeWindow().status().progressMax, 50);
    EXPECT_EQ(box.fakeWindow().status().simpleText, QStringLiteral("50個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
}

TEST_F(DrawBrowserOnFakeWindow, ALargeGridsBandFollowsTheBar)
{
    // An image of at most three rows: the surface keeps the whole grid's height, the bar a pixel a step.
    app.thumbnails().setSurfaceLimits(180, 0);
    app.thumbnails().DrawBrowser();
    ASSERT_TRUE(app.thumbnails().banded());
    EXPECT_EQ(w.size, QSize(360, 540));
    EXPECT_EQ(w.imageSize(), QSize(360, 180));
    EXPECT_EQ(w.vertical.maximum, 540 - 302);
    EXPECT_EQ(w.vertical.pageStep, 302);
    // The band is centred on the rows in view, on a row's edge: rows 1 to 3.
    EXPECT_EQ(w.top, 60);
    // To the end: the surface moves up by the pixels, the band holds whole rows around the view.
    w.setBarValue(GridBar::Vertical, 238);
    EXPECT_EQ(w.pos, QPoint(0, -238));
    EXPECT_EQ(w.top, 240);
    EXPECT_TRUE(drawnAt(24));
    EXPECT_TRUE(drawnAt(41));
}

TEST_F(DrawBrowserOnFakeWindow, TheWheelMovesTheBarThatShowsByLinesOfAFifthOfARow)
{
    app.thumbnails().DrawBrowser();
    ASSERT_TRUE(w.vertical.shown);
    const auto turn = [this](int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                            Qt::NoScrollPhase, false);
        return app.thumbnails().BrowserWheel(e);
    };
    // A notch towards the user: three lines of 12 pixels of the 238 hidden, in thousandths.
    EXPECT_TRUE(turn(-120));
    EXPECT_EQ(w.vertical.value, 151);
    EXPECT_EQ(w.pos, QPoint(0, -36));
    w.lines = 1;
    EXPECT_TRUE(turn(-120));
    EXPECT_EQ(w.vertical.value, 151 + 50);
    // Away from the user, past the top: the bar stops at 0.
    EXPECT_TRUE(turn(5 * 120));
    EXPECT_EQ(w.vertical.value, 0);
    EXPECT_EQ(w.pos, QPoint(0, 0));
    // Sideways there is no bar to move: the wheel is left to the window.
    EXPECT_FALSE(turn(-120, Qt::ShiftModifier));
    EXPECT_EQ(w.vertical.value, 0);
}
