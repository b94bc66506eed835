// Thumbnails go into the sheet row by row, at most 107 pixels a side, and come back unscaled.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"

using namespace lv;
using namespace lv::test;

namespace {

class SheetRows : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        app->sheet().EmptySheet();
        app->sheetState.SheetDirty = false;
        for (int i = 0; i < 4; ++i)
            addPicture(folder(), QStringLiteral("p%1.bmp").arg(i));
    }
    void load(int w, int h, const QColor &c = Qt::red)
    {
        app->buffer.PicLoad = QImage(w, h, QImage::Format_RGB32);
        app->buffer.PicLoad.fill(c);
    }
    const PictEntry &entry(int j) { return app->list.PictList[j]; }
};

} // namespace

TEST_F(SheetRows, ThumbnailsAreAtMost107PixelsASide)
{
    struct Case {
        int sw, sh, tw, th;
    };
    const Case cases[] = {
        {107, 50, 107, 50}, {214, 100, 107, 50}, {108, 108, 107, 107}, {300, 50, 107, 18}, {40, 30, 40, 30}, {50, 1000, 5, 107},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh);
        app->sheet().EmptySheet();
        load(c.sw, c.sh);
        app->thumbnails().AddToSheet(0);
        EXPECT_EQ(entry(0).Cached, -1);
        EXPECT_EQ(entry(0).ThumbWidth, c.tw);
        EXPECT_EQ(entry(0).ThumbHeight, c.th);
        EXPECT_TRUE(app->sheetState.SheetDirty);
    }
}

TEST_F(SheetRows, RowsFillToTheSheetWidthThenStartBelowTheTallest)
{
    SheetState &s = app->sheetState;
    load(100, 80);
    app->thumbnails().AddToSheet(0);
    load(100, 60);
    app->thumbnails().AddToSheet(1);
    EXPECT_EQ(entry(1).ThumbLeft, 100);
    EXPECT_EQ(entry(1).ThumbTop, 0);
    EXPECT_EQ(s.SheetRowHeight, 80);
    // Near the end of the row a thumbnail that does not fit starts a new one.
    s.SheetNextX = 2100;
    load(100, 40, Qt::blue);
    app->thumbnails().AddToSheet(2);
    EXPECT_EQ(entry(2).ThumbLeft, 0);
    EXPECT_EQ(entry(2).ThumbTop, 80);
    EXPECT_EQ(s.SheetTop, 80);
    EXPECT_EQ(s.SheetRowHeight, 40);
    EXPECT_EQ(s.SheetNextX, 100);
    // The sheet grew to hold the new row and kept what it had.
    EXPECT_EQ(s.PicCash.height(), 120);
    EXPECT_TRUE(filled(s.PicCash, QRect(0, 0, 100, 80), Qt::red));
    EXPECT_TRUE(filled(s.PicCash, QRect(0, 80, 100, 40), Qt::blue));
}

TEST_F(SheetRows, AFullSheetTakesNoMoreThumbnails)
{
    SheetState &s = app->sheetState;
    s.SheetTop = 2150;
    s.SheetRowHeight = 80;
    s.SheetNextX = 2150;
    load(100, 50);
    app->thumbnails().AddToSheet(0);
    // The thumbnail goes into the first continuation sheet instead.
    EXPECT_EQ(entry(0).Cached, -1);
    EXPECT_EQ(entry(0).ThumbSheet, 2);
    EXPECT_EQ(s.SheetTop, 2230);
    EXPECT_FALSE(s.SheetDirty);
    EXPECT_EQ(s.PicCash.size(), QSize(1, 1));
}

TEST_F(SheetRows, CopyFromSheetGivesTheThumbnailBackUnscaled)
{
    QImage picture(214, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 214; ++x)
            picture.setPixelColor(x, y, x < 107 ? QColor(Qt::green) : QColor(Qt::magenta));
    load(30, 30, Qt::yellow);
    app->thumbnails().AddToSheet(0);
    app->buffer.PicLoad = picture;
    app->thumbnails().AddToSheet(1);
    app->buffer.PicLoad = QImage();
    app->thumbnails().CopyFromSheet(1);
    const QImage &back = app->buffer.PicLoad;
    ASSERT_EQ(back.size(), QSize(107, 50));
    EXPECT_EQ(back, app->sheetState.PicCash.copy(30, 0, 107, 50));
    EXPECT_EQ(back.pixelColor(10, 25), QColor(Qt::green));
    EXPECT_EQ(back.pixelColor(100, 25), QColor(Qt::magenta));
}

TEST_F(SheetRows, SheetFilledByAHugeFolderStillReadsBack)
{
    app->cfg.CacheFolder = 1;
    app->cfg.CacheLow = 1;
    const QString pics = folder();
    load(107, 107, Qt::green);
    app->thumbnails().AddToSheet(1);
    // Far more pictures than the sheet holds: rows of 20 thumbnails, a row every 107 pixels.
    load(107, 107);
    for (int i = 0; i < 7000; ++i)
        app->thumbnails().AddToSheet(0);
    // Past the first sheet the picture's thumbnail lies in a continuation, in one place however
    // often it is made again.
    EXPECT_EQ(entry(0).Cached, -1);
    EXPECT_EQ(entry(0).ThumbSheet, 2);
    EXPECT_LE(app->sheetState.SheetTop, 2183 + 107);
    app->sheet().SaveSheet(pics);
    EXPECT_EQ(QImage(pics + QStringLiteral("LvBrows.lvc.2")).size(), QSize(107, 107));

    for (int j = 0; j < 4; ++j)
        app->list.PictList[j].Cached = 0;
    app->sheet().EmptySheet();
    app->sheet().LoadFolderSheet(pics);
    EXPECT_EQ(entry(1).Cached, -1);
    EXPECT_EQ(entry(1).ThumbWidth, 107);
}
