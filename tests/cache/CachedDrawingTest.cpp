// A real folder end to end: listed, drawn with decoded thumbnails, its pair written, and drawn
// again from the pair without decoding until a picture changes.
#include "BrowserFixture.h"

#include "browser/FolderLister.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"

#include <QFileInfo>

using namespace lv;
using namespace lv::test;

namespace {

class CachedDrawing : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        QDir().mkpath(pics + "sub");
        writeBitmap(pics + "a.bmp", 214, 100, Qt::red);
        writeBitmap(pics + "b.bmp", 40, 30, Qt::green);
        writeBitmap(pics + "c.bmp", 300, 300, Qt::blue);
        for (const char *n : {"a.bmp", "b.bmp", "c.bmp"})
            setTime(pics + n, QDateTime::currentDateTime().addSecs(-60));
        app->cfg.CacheFolder = 1;
        app->cfg.CacheLow = 1;
    }
    static void setTime(const QString &path, const QDateTime &t)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    void open()
    {
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        app->thumbnails().DrawBrowser();
    }
    QStringList pictureReads() const { return hooked->reads.filter(QStringLiteral(".bmp")); }
    QString pics;
};

} // namespace

TEST_F(CachedDrawing, FolderIsDrawnWithThumbnailsAndItsPairWritten)
{
    open();
    const ListState &l = app->list;
    ASSERT_EQ(l.DirCount, 1);
    ASSERT_EQ(l.PictCount, 3);
    EXPECT_EQ(middle(1), QColor(Qt::red));
    EXPECT_EQ(middle(2), QColor(Qt::green));
    EXPECT_EQ(middle(3), QColor(Qt::blue));
    EXPECT_EQ(l.PictList[0].SizeText, QStringLiteral("214 x 100"));
    EXPECT_EQ(l.PictList[0].ThumbWidth, 107);
    EXPECT_EQ(l.PictList[0].ThumbHeight, 50);
    EXPECT_EQ(l.PictList[1].ThumbWidth, 40);
    EXPECT_EQ(l.PictList[2].ColorBits, 24);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(l.PictList[j].Shown, -1);
        EXPECT_EQ(l.PictList[j].Cached, -1);
    }
    EXPECT_TRUE(QFile::exists(pics + "LvBrows.lvc"));
    EXPECT_TRUE(QFile::exists(pics + "LvBrows.lvd"));
    EXPECT_FALSE(app->sheetState.SheetDirty);
}

TEST_F(CachedDrawing, SecondDrawingComesFromThePairWhileItIsFresh)
{
    open();
    const QByteArray data = [&] { QFile f(pics + "LvBrows.lvd"); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Paint the pictures over but keep their old times: a cached drawing cannot notice.
    writeBitmap(pics + "a.bmp", 214, 100, Qt::yellow);
    writeBitmap(pics + "b.bmp", 40, 30, Qt::yellow);
    for (const char *n : {"a.bmp", "b.bmp"})
        setTime(pics + n, QDateTime::currentDateTime().addSecs(-60));
    hooked->reads.clear();
    open();
    EXPECT_TRUE(pictureReads().isEmpty()) << pictureReads().join(u' ').toStdString();
    EXPECT_EQ(middle(1), QColor(Qt::red));
    EXPECT_EQ(middle(2), QColor(Qt::green));
    EXPECT_EQ(app->list.PictList[0].SizeText, QStringLiteral("214 x 100"));

    // Touched: decoded again, and the pair written anew with the new thumbnail behind the old.
    setTime(pics + "a.bmp", QDateTime::currentDateTime().addSecs(60));
    open();
    EXPECT_EQ(pictureReads(), QStringList{pics + "a.bmp"});
    EXPECT_EQ(middle(1), QColor(Qt::yellow));
    EXPECT_EQ(middle(2), QColor(Qt::green));
    QFile f(pics + "LvBrows.lvd");
    f.open(QIODevice::ReadOnly);
    EXPECT_NE(f.readAll(), data);
}

// A sheet cut short (a full disk, a copy broken off) is no sheet: the thumbnails are drawn anew
// from the pictures, and the pair written back is the one the first drawing wrote, byte for byte.
TEST_F(CachedDrawing, SheetCutShortIsDrawnAnewAndWrittenBackTheSame)
{
    open();
    const auto bytes = [&](const char *name) {
        QFile f(pics + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray sheet = bytes("LvBrows.lvc"), data = bytes("LvBrows.lvd");
    ASSERT_GT(sheet.size(), 1000);
    for (const qsizetype kept : {sheet.size() / 2, sheet.size() - 1}) {
        SCOPED_TRACE(kept);
        {
            QFile f(pics + "LvBrows.lvc");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(sheet.left(kept));
        }
        hooked->reads.clear();
        open();
        EXPECT_EQ(pictureReads().size(), 3) << pictureReads().join(u' ').toStdString();
        EXPECT_EQ(middle(1), QColor(Qt::red));
        EXPECT_EQ(middle(3), QColor(Qt::blue));
        EXPECT_EQ(bytes("LvBrows.lvc"), sheet);
        EXPECT_EQ(bytes("LvBrows.lvd"), data);
    }
}

TEST_F(CachedDrawing, FewerPicturesThanCacheLowWriteNoPair)
{
    app->cfg.CacheLow = 4;
    open();
    EXPECT_FALSE(QFile::exists(pics + "LvBrows.lvc"));
    EXPECT_FALSE(QFile::exists(pics + "LvBrows.lvd"));
}

TEST_F(CachedDrawing, ExistingPairIsReadEvenWithFolderCachesOff)
{
    open();
    app->cfg.CacheFolder = 0;
    hooked->reads.clear();
    open();
    EXPECT_TRUE(pictureReads().isEmpty());
}

TEST_F(CachedDrawing, HiddenNamesGiveTheFrameTheWholeCell)
{
    app->cfg.ErsName = 1;
    app->list.SelList.resize(10);
    open();
    app->list.SelList[0] = 1;
    app->list.SelList[1] = 1;
    app->list.PrevSelList[0] = 0;
    app->selection().ShowSelection();
    // The frame's bottom edge (white) at CellSize - 6 below its top, not above a caption.
    EXPECT_TRUE(filled(surface(), QRect(100, 2 + 94, 95, 1), Qt::white));
}

TEST_F(CachedDrawing, RotatedAlbumEntryIsDecodedAndNeverKeptInTheSheet)
{
    app->list.ViewKind = int(ViewKindCode::Album);
    app->sheet().EmptySheet();
    addPicture(pics, QStringLiteral("a.bmp >L"));
    addPicture(pics, QStringLiteral("b.bmp"));
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(app->list.PictList[0].Shown, -1);
    EXPECT_EQ(app->list.PictList[0].Cached, 0);
    EXPECT_EQ(app->list.PictList[1].Cached, -1);
    EXPECT_EQ(app->list.PictList[1].ThumbLeft, 0);
}

// The pair keeps no transparency: a picture with transparent parts is kept in the sheet over the
// grid's grey, so that a drawing from the pair shows the cell's background through it as the
// first drawing did, not the sheet's white.
TEST_F(CachedDrawing, TransparentPartsShowTheCellGreyFromThePairToo)
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 22; y < 42; ++y)
        for (int x = 22; x < 42; ++x)
            icon.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(icon.save(pics + "d.ico", "ICO"));
    setTime(pics + "d.ico", QDateTime::currentDateTime().addSecs(-60));
    const auto besideTheMiddle = [&](int cell) {
        const int f = metrics().height();
        return surface().pixelColor((cell % 4) * 100 + 4 + 87 / 2 + 20, (cell / 4) * 100 + 6 + (100 - f - 13) / 2);
    };
    open();
    ASSERT_EQ(app->list.PictCount, 4);
    ASSERT_EQ(app->list.PictList[3].Cached, -1);
    EXPECT_EQ(middle(4), QColor(Qt::red));
    EXPECT_EQ(besideTheMiddle(4), QColor(0xC0, 0xC0, 0xC0));
    hooked->reads.clear();
    open();
    EXPECT_FALSE(hooked->reads.contains(pics + "d.ico"));
    EXPECT_EQ(middle(4), QColor(Qt::red));
    EXPECT_EQ(besideTheMiddle(4), QColor(0xC0, 0xC0, 0xC0));
}

// Cells above 120 pixels: the sheet keeps thumbnails as big as the cells show them, so that a
// drawing from the pair looks as the first did; a pair made for smaller cells is made again
// where its thumbnails are too small, and one made for bigger cells serves smaller ones.
TEST_F(CachedDrawing, ThePairServesEveryCellSize)
{
    const auto drawAt = [&](int cell) {
        app->cfg.PictSize = cell;
        app->grid.CellSize = cell;
        hooked->reads.clear();
        open();
        return surface().copy();
    };
    const QImage fresh = drawAt(256);
    EXPECT_EQ(app->list.PictList[2].ThumbWidth, 243);   // c.bmp, 300 x 300
    EXPECT_EQ(app->list.PictList[0].ThumbWidth, 214);   // a.bmp whole
    const QImage cached = drawAt(256);
    EXPECT_TRUE(pictureReads().isEmpty()) << pictureReads().join(u' ').toStdString();
    EXPECT_EQ(cached, fresh);

    // From big cells to the usual ones: the big thumbnails serve.
    drawAt(100);
    EXPECT_TRUE(pictureReads().isEmpty()) << pictureReads().join(u' ').toStdString();
    EXPECT_EQ(middle(3), QColor(Qt::blue));

    // A pair made for cells of 100 drawn at 256: what was shrunk to 107 is decoded again; b.bmp,
    // whole in its thumbnail, is not.
    QFile::remove(pics + "LvBrows.lvc");
    QFile::remove(pics + "LvBrows.lvd");
    drawAt(100);
    drawAt(256);
    QStringList reads = pictureReads();
    reads.sort();
    EXPECT_EQ(reads, (QStringList{pics + "a.bmp", pics + "c.bmp"}));
    EXPECT_EQ(surface(), fresh);
    // The pair written then serves the next drawing at 256 without a decode.
    EXPECT_EQ(drawAt(256), fresh);
    EXPECT_TRUE(pictureReads().isEmpty()) << pictureReads().join(u' ').toStdString();
}
