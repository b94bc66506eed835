// The grid's columns follow the window's width: a folder listing and the shelf are drawn again
// when a resize makes room for more cells in a row, or for fewer.
#include "AlbumsTestKit.h"

#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"

#include <QApplication>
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

    void resizeInner(int width, int height)
    {
        FrmPanel &f = kit.app().panel();
        const QSize extra = f.size() - f.inner()->size();
        f.resize(QSize(width, height) + extra);
        QApplication::processEvents();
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
