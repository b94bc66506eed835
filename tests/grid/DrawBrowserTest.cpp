// A whole drawing: the grid's columns, the surface, folder icons, type cells and the texts
// around it, checked through the surface's pixels and the state the drawing leaves.
#include "BrowserFixture.h"

#include "browser/IconStrip.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "forms/StatusPanel.h"
#include "TestEnv.h"

#include <QPainter>
#include <QProgressBar>

using namespace lv;
using namespace lv::test;

namespace {

// Lists folders and pictures in the fixture, runs DrawBrowser once, and compares parts of the
// finished surface with reference images. The references come from the same LoadIcon and DrawCell
// calls, made on a small surface put temporarily in the big one's place, with the type word
// painted over by hand. They therefore check which icon, caption and word a cell gets and where
// the cell lies, while DrawCell's own arithmetic is taken as given. Since both sides share the
// fixture's one surface, each reference must hand it back before the next comparison. The
// remaining checks read the grid's flags, the status texts and the recorded questions.
class DrawBrowser : public BrowserFixture
{
protected:
    // The strip holds its icons side by side, 32 pixels apart, and the enum value is the index:
    // icon 7 starts at x = 224.
    QImage icon(StripIcon k) { return makeIconStrip().copy(int(k) * 32, 0, 32, 27); }
    // The icon's place in a cell of 100 with a caption.
    QRect iconRect(int cell, int cols = 4)
    {
        // The caption's height and 13 pixels of margin come off the cell before the icon is
        // centred in the rest. With a font 15 high the icon starts at (100 - 15 - 13 - 27) / 2 + 6
        // = 28 from the cell's top, and always at 27 + 4 = 31 from its left.
        const int f = metrics().height();
        const int x = (cell % cols) * 100, y = (cell / cols) * 100;
        return QRect(x + (87 - 32) / 2 + 4, y + (100 - f - 13 - 27) / 2 + 6, 32, 27);
    }
    // What a cell drawn without its picture looks like: icon 7, the caption and the word in the middle.
    QImage typeCell(const QString &name, const QString &word)
    {
        // DrawCell paints only on the fixture's surface, so the real drawing is set aside here and
        // restored before returning. That also lets a comparison evaluate its two sides in either
        // order.
        QImage saved = surface();
        surface() = QImage(100, 100, QImage::Format_RGB32);
        surface().fill(Grey);
        app->thumbnails().LoadIcon(int(StripIcon::NotShown));
        app->thumbnails().DrawCell(name, 0, 0, 100, 100, false);
        const QFontMetrics fm = metrics();
        QPainter p(&surface());
        p.setFont(app->panel().PicBrowser->font());
        p.setPen(Qt::black);
        // nearbyint rounds halves to even by default, so a plain integer division could land a
        // pixel off. A word 41 wide gives 29.5 - 3 = 26.5 and starts at 26.
        const int left = int(std::nearbyint((100 - fm.horizontalAdvance(word)) / 2.0 - 3));
        const int top = int(std::nearbyint((100 - fm.height()) / 2.0 - 5));
        // drawText expects the baseline, hence the ascent added to the top.
        p.drawText(left, top + fm.ascent(), word);
        // The painter must let go of the surface before that image is replaced below.
        p.end();
        QImage cell = surface();
        surface() = saved;
        return cell;
    }
    QString simpleText() { return app->panel().StatusBar->simpleText(); }
};

} // namespace

TEST_F(DrawBrowser, FoldersAlbumsAndMissingPicturesAreLaidOutInColumns)
{
    const QString pics = folder();
    addDir(pics, QStringLiteral("trip.lvl"), -1);
    addDir(pics, QStringLiteral("sub"));
    const QString albums = box->appDir();
    // The program's own folder is split so that the slash stays with the parent; its cell must get
    // the AlbumFolder icon and not the plain one.
    const int slash = albums.lastIndexOf(u'/');
    addDir(albums.left(slash + 1), albums.mid(slash + 1));
    // These files are never written to disk. With the three folders they make eight cells: gone0
    // is cell 3, the last of the first row, and gone1 is cell 4, which opens the second.
    for (int i = 0; i < 5; ++i)
        addPicture(pics, QStringLiteral("gone%1.bmp").arg(i));
    app->thumbnails().DrawBrowser();

    const GridState &g = app->grid;
    EXPECT_EQ(g.GridCols, 4);
    EXPECT_EQ(g.GridRows, 2);
    EXPECT_EQ(surface().size(), QSize(400, 200));
    EXPECT_EQ(surface().copy(iconRect(0)), icon(StripIcon::Album));
    EXPECT_EQ(surface().copy(iconRect(1)), icon(StripIcon::Folder));
    EXPECT_EQ(surface().copy(iconRect(2)), icon(StripIcon::AlbumFolder));
    // A missing picture is icon 7, its name and "NoFile".
    EXPECT_EQ(surface().copy(300, 0, 100, 100), typeCell(QStringLiteral("gone0.bmp"), QStringLiteral("NoFile")));
    EXPECT_EQ(surface().copy(0, 100, 100, 100), typeCell(QStringLiteral("gone1.bmp"), QStringLiteral("NoFile")));
    // A missing file leaves Shown at 0, unlike a file that fails to decode, which the decode-ahead
    // tests expect at -1.
    EXPECT_EQ(app->list.PictList[0].Shown, 0);

    EXPECT_FALSE(g.GridBusy);
    EXPECT_TRUE(g.GridDone);
    // Only the five pictures are counted, not the three folders.
    EXPECT_EQ(simpleText(), QStringLiteral("5個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
    EXPECT_TRUE(app->panel().ProgressBar->isHidden());
    EXPECT_FALSE(app->panel().StatusBar->isHidden());
}

TEST_F(DrawBrowser, AlbumCaptionLosesItsExtension)
{
    addDir(folder(), QStringLiteral("trip.lvl"), -1);
    app->thumbnails().DrawBrowser();
    QImage expected(100, 100, QImage::Format_RGB32);
    // After this swap DrawCell paints on the blank cell while `expected` keeps the finished
    // drawing; the second swap exchanges them again.
    std::swap(expected, surface());
    surface().fill(Grey);
    app->thumbnails().LoadIcon(int(StripIcon::Album));
    app->thumbnails().DrawCell(QStringLiteral("trip"), 0, 0, 100, 100, false);
    std::swap(expected, surface());
    EXPECT_EQ(surface().copy(0, 0, 100, 100), expected);
}

// Every member of one archive used to be captioned "古い写真.lzh|…*": no two could be told apart.
TEST_F(DrawBrowser, AnArchiveMemberIsCaptionedByItsOwnNameAndDescribedByItsPlace)
{
    const QString pics = folder();
    QFile::copy(testenv::fixture(QStringLiteral("fileops/three.lzh")), pics + QStringLiteral("古い写真.lzh"));
    const QStringList members{QStringLiteral("red.bmp"), QStringLiteral("blue.bmp"), QStringLiteral("green.bmp")};
    for (const QString &m : members)
        addPicture(pics, QStringLiteral("古い写真.lzh|") + m, TypeNoArchive);
    // Without the archive library each cell is the type cell "LZH" under its caption.
    ASSERT_FALSE(app->core.LhaReady);
    app->thumbnails().DrawBrowser();
    for (int i = 0; i < members.size(); ++i) {
        EXPECT_EQ(surface().copy(i * 100, 0, 100, 100), typeCell(members[i], QStringLiteral("LZH"))) << members[i].toStdString();
        // No folders are listed, so the cell number is also the picture's index, and the text
        // counts it from 1.
        app->status().ShowStatus(i, StatusDescribe);
        EXPECT_EQ(app->panel().StatusBar->panelText(1), QStringLiteral("古い写真.lzh|%1 [%2/3]").arg(members[i]).arg(i + 1));
        EXPECT_EQ(app->panel().StatusBar->panelText(3), pics);
    }
}

TEST_F(DrawBrowser, EmptyListDrawsNothingAndSaysSo)
{
    app->thumbnails().DrawBrowser();
    // No surface is made for an empty list, yet the drawing still counts as done.
    EXPECT_TRUE(surface().isNull());
    EXPECT_EQ(simpleText(), QStringLiteral("表示できるﾋﾟｸﾁｬｰﾌｧｲﾙがありません。"));
    EXPECT_FALSE(app->panel().mnu(QStringLiteral("mnuNewSave"))->isEnabled());
    EXPECT_TRUE(app->grid.GridDone);
}

TEST_F(DrawBrowser, NarrowViewportStillHasOneColumn)
{
    FrmPanel &f = app->panel();
    f.placeTw(f.SSTabPanel, 0, 0, 1000, TabHeight);
    for (int i = 0; i < 3; ++i)
        addPicture(folder(), QStringLiteral("gone%1.bmp").arg(i));
    app->thumbnails().DrawBrowser();
    // The column count never falls to zero, even where the viewport is narrower than a cell; three
    // pictures then stack to 300 pixels.
    EXPECT_EQ(app->grid.GridCols, 1);
    EXPECT_EQ(surface().size(), QSize(100, 300));
}

TEST_F(DrawBrowser, ThumbnailsOffShowsTheTypeWord)
{
    setThumbnails(false);
    app->grid.CellSize = 60;
    const QString pics = folder();
    // This file really exists, so its type word and the absent read below are due to the setting
    // and not to a missing file. The other two entries have no file and still get a type word
    // instead of "NoFile".
    writeBitmap(pics + "there.ico", 10, 10, Qt::red);
    addPicture(pics, QStringLiteral("there.ico"), 2);
    addPicture(pics, QStringLiteral("a.lzh|in.bmp"), 100);
    addPicture(pics, QStringLiteral("odd.xyz"), 55);
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(app->grid.GridCols, 6);
    // Nothing is decoded, nothing cached; each cell carries its type word.
    EXPECT_FALSE(hooked->reads.contains(pics + "there.ico"));
    EXPECT_EQ(app->list.PictList[0].Cached, 0);
    auto word = [&](int cell, const QString &name, const QString &w) {
        // The copy only supplies an image of the right size and format; its pixels are wiped after
        // the swap.
        QImage cellImage = surface().copy(cell * 60, 0, 60, 60);
        std::swap(cellImage, surface());
        surface().fill(Grey);
        app->thumbnails().LoadIcon(int(StripIcon::NotShown));
        app->thumbnails().DrawCell(name, 0, 0, 60, 60, false);
        const QFontMetrics fm = metrics();
        QPainter p(&surface());
        p.setFont(app->panel().PicBrowser->font());
        p.drawText(int(std::nearbyint((60 - fm.horizontalAdvance(w)) / 2.0 - 3)),
                   int(std::nearbyint((60 - fm.height()) / 2.0 - 5)) + fm.ascent(), w);
        p.end();
        std::swap(cellImage, surface());
        return cellImage;
    };
    EXPECT_EQ(surface().copy(0, 0, 60, 60), word(0, QStringLiteral("there.ico"), QStringLiteral("ICO")));
    EXPECT_EQ(surface().copy(60, 0, 60, 60), word(1, QStringLiteral("in.bmp"), QStringLiteral("BMP")));
    EXPECT_EQ(surface().copy(120, 0, 60, 60), word(2, QStringLiteral("odd.xyz"), QStringLiteral("???")));
}

TEST_F(DrawBrowser, ArchiveMemberWithoutTheLibraryShowsLzh)
{
    app->core.LhaReady = false;
    const QString pics = folder();
    // The archive's file is present, though it holds a plain bitmap, so a missing file cannot
    // account for the word.
    writeBitmap(pics + "a.lzh", 4, 4, Qt::red);
    addPicture(pics, QStringLiteral("a.lzh|in.bmp"), 100);
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(surface().copy(0, 0, 100, 100), typeCell(QStringLiteral("in.bmp"), QStringLiteral("LZH")));
}

TEST_F(DrawBrowser, TooManyCellsAsksAndDrawsWhatFits)
{
    // A grid taller than its image keeps a band of rows; the question comes only beyond the
    // tallest surface, here lowered to the tallest image.
    app->thumbnails().setSurfaceLimits(0, ThumbnailGrid::maxSurfaceHeight(60));
    FrmPanel &f = app->panel();
    f.placeTw(f.SSTabPanel, 0, 0, 1000, TabHeight);
    setThumbnails(false);
    // In one column of 60-pixel cells these need 36000 pixels, more than the limit set above.
    for (int i = 0; i < 600; ++i)
        addPicture(folder(), QStringLiteral("p%1.bmp").arg(i));
    // The limit was computed for a surface 60 wide, so it fits only while the cells are 60 and the
    // tab leaves one column.
    app->grid.CellSize = 60;
    app->thumbnails().DrawBrowser();
    ASSERT_EQ(box->dialogs().asked.size(), 1);
    const AskedMessage &m = box->dialogs().asked[0];
    EXPECT_EQ(m.text, QStringLiteral("絵が多すぎて全ての絵を表示出来ません。\r絵を減らすか絵のサイズを小さくして下さい。\r\r表示出来るとまで表示しますか？"));
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.icon, MsgIcon::Question);
    // The surface stops at its largest height; whole rows less one are drawn.
    ASSERT_EQ(surface().height(), ThumbnailGrid::maxSurfaceHeight(60));
    // Rounding may count a row that is cut off at the bottom, which is why one is taken away. A
    // height of 8750 gives 145.83, so 146 fit and 145 are drawn, leaving the pixels from 8700 down
    // grey.
    const int rowsFit = int(std::nearbyint(double(surface().height()) / 60));
    const int drawn = rowsFit - 1;
    EXPECT_TRUE(anyOtherThan(surface(), QRect(0, (drawn - 1) * 60, 60, 60), Grey));
    EXPECT_FALSE(anyOtherThan(surface(), QRect(0, drawn * 60, 60, surface().height() - drawn * 60), Grey));
}

TEST_F(DrawBrowser, TooManyCellsAnsweredNoLeavesAnEmptyGrid)
{
    // A grid taller than its image keeps a band of rows; the question comes only beyond the
    // tallest surface, here lowered to the tallest image.
    app->thumbnails().setSurfaceLimits(0, ThumbnailGrid::maxSurfaceHeight(60));
    FrmPanel &f = app->panel();
    f.placeTw(f.SSTabPanel, 0, 0, 1000, TabHeight);
    setThumbnails(false);
    for (int i = 0; i < 600; ++i)
        addPicture(folder(), QStringLiteral("p%1.bmp").arg(i));
    app->grid.CellSize = 60;
    // The answer has to be queued first, because the question comes up inside DrawBrowser.
    box->dialogs().answers.enqueue(MsgAnswer::No);
    app->thumbnails().DrawBrowser();
    // After No the surface still exists but stays grey, and the status text goes on counting all
    // 600 pictures.
    EXPECT_FALSE(anyOtherThan(surface(), surface().rect(), Grey));
    EXPECT_TRUE(app->grid.GridDone);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_EQ(simpleText(), QStringLiteral("600個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
}

TEST_F(DrawBrowser, LargestSurfaceStaysWithinItsMemory)
{
    for (int width : {60, 400, 1920, 3840, 7680}) {
        // The product is taken in 64 bits so that an excessive height cannot wrap around and pass.
        // At 7680 wide a row takes 30720 bytes, so 256 MiB holds 8738 rows and the height must lie
        // between 8000 and that.
        const qint64 bytes = qint64(width) * ThumbnailGrid::maxSurfaceHeight(width) * 4;
        EXPECT_LE(bytes, qint64(256) * 1024 * 1024) << width;
        EXPECT_GE(ThumbnailGrid::maxSurfaceHeight(width), 8000) << width;
    }
}

TEST_F(DrawBrowser, SelectionFramesAreDrawnAgainAtTheEnd)
{
    for (int i = 0; i < 3; ++i)
        addPicture(folder(), QStringLiteral("gone%1.bmp").arg(i));
    app->list.SelList[0] = 1;
    app->list.SelList[1] = 1;
    app->thumbnails().DrawBrowser();
    // The frame's white top edge over cell 1, and the anchor described in the status bar.
    EXPECT_TRUE(filled(surface(), QRect(100, 2, 95, 1), Qt::white));
    EXPECT_EQ(app->panel().StatusBar->panelText(1), QStringLiteral("gone1.bmp [2/3]"));
}
