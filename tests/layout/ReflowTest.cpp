// The grid's columns follow the window's width: a folder listing and the shelf are drawn again
// when a resize makes room for more cells in a row, or for fewer.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class Reflow : public ::testing::Test
{
protected:
    App &start(const QStringList &arguments)
    {
        App &app = kit.start(arguments);
        app.panel().show();
        QApplication::processEvents();
        return app;
    }
    ~Reflow() override { kit.app().panel().hide(); }

    // A resize as a drag makes it: the window takes the size, then keeps it until the grid,
    // drawn again once the resize has ended, is done.
    void resizeInner(int width, int height)
    {
        dragTo(width, height);
        settle();
    }
    void dragTo(int width, int height)
    {
        FrmPanel &f = kit.app().panel();
        const QSize extra = f.size() - f.inner()->size();
        f.resize(QSize(width, height) + extra);
        QApplication::processEvents();
    }
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (kit.app().thumbnails().resizeRedrawPending() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    Kit kit;
};

} // namespace

// The viewport is the tab's width less 8 pixels (120 twips); cells are 100 pixels wide.
TEST_F(Reflow, AFolderListingTakesTheColumnsOfTheNewWidth)
{
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
    putPictures(kit.path("photos"), names);
    App &app = start({kit.path("photos/")});
    ASSERT_EQ(app.list.ViewKind, 1);

    for (const auto &[inner, columns] : {std::pair{700, 6}, std::pair{1000, 9}, std::pair{520, 5}}) {
        resizeInner(inner, 500);
        EXPECT_EQ(app.grid.GridCols, columns) << inner;
        EXPECT_EQ(app.panel().PicBrowser->image.width(), columns * 100) << inner;
        EXPECT_FALSE(app.grid.GridBusy);
        EXPECT_EQ(app.list.PictCount, 20);
    }
}

TEST_F(Reflow, AResizeThatKeepsTheColumnsLeavesTheGridAsItWas)
{
    putPictures(kit.path("photos"), {"a.bmp", "b.bmp"});
    App &app = start({kit.path("photos/")});
    resizeInner(1000, 500);
    const qint64 drawn = app.panel().PicBrowser->image.cacheKey();
    resizeInner(990, 460);
    EXPECT_EQ(app.grid.GridCols, 9);
    EXPECT_EQ(app.panel().PicBrowser->image.cacheKey(), drawn);
}

// Shelf cells are 90 pixels wide.
TEST_F(Reflow, TheShelfTakesTheColumnsOfTheNewWidthAndKeepsThePickedAlbum)
{
    writeBytes(kit.albumFolder() + QStringLiteral("/trip.lvl"), QByteArray());
    App &app = start({});
    ASSERT_EQ(app.list.ViewKind, 0);
    const int albumRow = int(app.cat.LstTitleList.size()) - 1;
    app.cat.TitleIndex = albumRow;

    resizeInner(700, 500);
    EXPECT_EQ(app.grid.GridCols, 7);
    resizeInner(1000, 500);
    EXPECT_EQ(app.grid.GridCols, 11);
    EXPECT_EQ(app.cat.TitleIndex, albumRow);
    EXPECT_EQ(app.list.ViewKind, 0);
}

// 1200 cells of 60 pixels in one column need 72,000 pixels of surface, in two 36,000, more than
// a surface of 32,767 holds; in three, 24,000, they fit.
TEST_F(Reflow, TheTooManyCellsQuestionComesOnceAndTheGridEndsDrawnForTheFinalSize)
{
    QStringList names;
    for (int i = 0; i < 1200; ++i)
        names << QStringLiteral("p%1.bmp").arg(i, 4, 10, QLatin1Char('0'));
    putPictures(kit.path("many"), names);
    kit.box().settings().insert("Pict", "0");
    App &app = start({});
    // The tallest surface of the program as it was, so that a few cells make too many.
    app.thumbnails().setSurfaceLimits(0, 32767);
    resizeInner(100, 400);
    ASSERT_EQ(app.grid.CellSize, 60);
    kit.dialogs().answers.enqueue(MsgAnswer::Yes);
    app.navigator().selectPlace(2);
    auto questions = [&] {
        int n = 0;
        for (const AskedMessage &m : kit.dialogs().asked)
            n += m.text.startsWith(QStringLiteral("絵が多すぎて")) ? 1 : 0;
        return n;
    };
    // The folder, opened from the drive's listing.
    ASSERT_TRUE(doubleClickCell(app, "many"));
    ASSERT_EQ(app.list.PictCount, 1200);
    ASSERT_EQ(questions(), 1);

    // A drag through two columns to three: nothing is drawn, nothing asked, until it ends.
    for (const int width : {120, 130, 140, 150, 200})
        dragTo(width, 400);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(app.grid.GridCols, 1);
    settle();
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(app.grid.GridCols, 3);
    EXPECT_EQ(app.panel().PicBrowser->image.height(), 400 * 60);
    EXPECT_TRUE(app.grid.GridDone);

    // Back to two columns: the first answer stands.
    resizeInner(140, 400);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(app.grid.GridCols, 2);
    EXPECT_TRUE(app.grid.GridDone);
}

// A few pixels less keep the shelf's columns, but a surface left as wide as the old viewport
// would bring up a horizontal bar with nothing to scroll (as the window manager's first fit did).
TEST_F(Reflow, AShelfNarrowedWithinItsColumnsShowsNoHorizontalBar)
{
    writeBytes(kit.albumFolder() + QStringLiteral("/trip.lvl"), QByteArray());
    App &app = start({});
    ASSERT_EQ(app.list.ViewKind, 0);
    resizeInner(1000, 500);
    ASSERT_EQ(app.grid.GridCols, 11);

    resizeInner(998, 500);
    EXPECT_EQ(app.grid.GridCols, 11);
    EXPECT_TRUE(app.panel().HScrlBrowser->isHidden());
    EXPECT_LE(app.panel().PicBrowser->width(), app.panel().PicBrowserContena->width());
}
