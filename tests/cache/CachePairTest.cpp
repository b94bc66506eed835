// The cache pair on disk: when it is written, that it reads back the same, and that a failed
// write leaves the old pair whole.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

using namespace lv;
using namespace lv::test;

namespace {

// Each test starts with three pictures listed and their thumbnails in the in-memory sheet, not yet
// saved, with both cache switches on and a threshold of one. A test then saves, empties list and
// sheet as a new visit would, and loads again to see what the disk gave back.
class CachePair : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        app->cfg.CacheFolder = 1;
        app->cfg.CacheAlbum = 1;
        app->cfg.CacheLow = 1;
        app->sheet().EmptySheet();
        fillSheet(3);
    }
    // Pictures whose thumbnails were just made: each a colour of its own.
    void fillSheet(int count)
    {
        for (int i = 0; i < count; ++i) {
            addPicture(pics, QStringLiteral("p%1.bmp").arg(i));
            app->buffer.PicLoad = QImage(200 + 10 * i, 100, QImage::Format_RGB32);
            app->buffer.PicLoad.fill(QColor::fromHsv(40 * i, 200, 200));
            app->thumbnails().AddToSheet(i);
            app->list.PictList[i].SizeText = QStringLiteral("%1 x 100").arg(200 + 10 * i);
        }
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are listed as well, so a temporary file cannot escape the check by its
    // attributes.
    QStringList leftovers() const
    {
        return QDir(pics).entryList({QStringLiteral("*.new"), QStringLiteral("*.tmp"), QStringLiteral("*~")}, QDir::Files | QDir::Hidden);
    }
    QString pics;
};

} // namespace

// The pictures are listed again in reverse order, so the data can only reach the right entries by
// file name. Position 0 is then p2.bmp and must get what before[2] held, with its left edge at
// 214.
TEST_F(CachePair, FolderPairReadsBackTheSame)
{
    // Both are value copies of implicitly shared Qt types, so emptying the sheet and the list
    // later does not change them.
    const QImage sheet = app->sheetState.PicCash;
    const QVector<PictEntry> before = app->list.PictList;
    app->sheet().SaveSheet(pics);
    EXPECT_FALSE(app->sheetState.SheetDirty);
    EXPECT_EQ(app->sheetState.SheetFile, pics + "LvBrows.lvd");
    // The date kept with the sheet is that of the picture file, not of the data file.
    EXPECT_EQ(app->sheetState.SheetDate, QFileInfo(pics + "LvBrows.lvc").lastModified());
    EXPECT_TRUE(bytes(pics + "LvBrows.lvc").startsWith("BM"));
    // Thumbnails are 107 wide: 100 * 107 / 200 = 53.5 gives height 54, then 51 and 49 for widths
    // of 210 and 220. They stand side by side at 0, 107 and 214, so the header holds 321 as the
    // next free x and 54, the tallest, as the row height.
    EXPECT_EQ(bytes(pics + "LvBrows.lvd"),
              QByteArray("0,321,54\r\n\"p0.bmp\",\"200 x 100\",0,0,107,54\r\n\"p1.bmp\",\"210 x 100\",0,107,107,51\r\n"
                         "\"p2.bmp\",\"220 x 100\",0,214,107,49\r\n"));
    EXPECT_TRUE(leftovers().isEmpty());

    // A new listing of the same folder: the pair gives every entry its thumbnail back.
    clearList();
    app->sheet().EmptySheet();
    for (int i = 2; i >= 0; --i)
        addPicture(pics, QStringLiteral("p%1.bmp").arg(i));
    app->sheet().LoadFolderSheet(pics);
    EXPECT_EQ(app->sheetState.PicCash, sheet);
    EXPECT_EQ(app->sheetState.SheetNextX, 321);
    EXPECT_EQ(app->sheetState.SheetRowHeight, 54);
    for (int k = 0; k < 3; ++k) {
        const PictEntry &now = app->list.PictList[k];
        const PictEntry &then = before[2 - k];
        EXPECT_EQ(now.Cached, -1);
        EXPECT_EQ(now.SizeText, then.SizeText);
        EXPECT_EQ(now.ThumbLeft, then.ThumbLeft);
        EXPECT_EQ(now.ThumbWidth, then.ThumbWidth);
        EXPECT_EQ(now.ThumbHeight, then.ThumbHeight);
    }
    EXPECT_FALSE(app->sheetState.SheetDirty);
    EXPECT_EQ(box->dialogs().busyDepth, 0);
}

// An album line begins with the entry's position, unquoted and counted from 0, where a folder line
// has the quoted name. The pair is named after the current title row, even though a folder is
// passed to SaveSheet, and the upper-case extension is dropped too.
TEST_F(CachePair, AlbumPairIsKeyedByPosition)
{
    const QString album = box->scratch() + "/trip.LVL";
    app->cat.LstTitleList = {{QStringLiteral("/"), 3}, {album, 10}};
    app->cat.TitleIndex = 1;
    app->list.ViewKind = int(ViewKindCode::Album);
    app->sheet().SaveSheet(pics);
    const QString base = box->scratch() + "/trip";
    EXPECT_TRUE(bytes(base + ".lvd").startsWith("0,321,54\r\n0,\"200 x 100\",0,0,107,54\r\n1,"));
    EXPECT_TRUE(QFile::exists(base + ".lvc"));
    EXPECT_EQ(app->sheetState.SheetFile, base + ".lvd");

    clearList();
    app->sheet().EmptySheet();
    // None of these names was there at the save, so a thumbnail found below can only have come by
    // position.
    for (int i = 0; i < 3; ++i)
        addPicture(pics, QStringLiteral("other%1.bmp").arg(i));
    app->sheet().LoadAlbumSheet(album);
    EXPECT_EQ(app->sheetState.SheetAlbum, album);
    EXPECT_EQ(app->list.PictList[1].Cached, -1);
    EXPECT_EQ(app->list.PictList[1].ThumbLeft, 107);
    EXPECT_EQ(app->list.PictList[2].SizeText, QStringLiteral("220 x 100"));
}

TEST_F(CachePair, AlbumViewOnADriveRowWritesNoPair)
{
    // After an album was saved outside the album folder the current row is a drive.
    app->cat.LstTitleList = {{QStringLiteral("/ sys"), 3}};
    app->cat.TitleIndex = 0;
    app->list.ViewKind = int(ViewKindCode::Album);
    // The row's title starts with a slash, so a pair named after it would land in the root
    // directory. The listing taken before the save shows whether one did.
    const QStringList before = QDir("/").entryList(QDir::Files | QDir::Hidden);
    app->sheet().SaveSheet(pics);
    // With nothing written the sheet must stay dirty, or the thumbnails would count as saved.
    EXPECT_TRUE(app->sheetState.SheetDirty);
    EXPECT_EQ(QDir("/").entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_TRUE(app->sheetState.SheetFile.isEmpty());
}

// The extension is matched without regard to case and only at the very end. Other names stay
// whole, so the pair's own extensions are added after .tmp or .bak.
TEST_F(CachePair, AlbumBaseDropsOnlyAFinalLvl)
{
    EXPECT_EQ(ThumbnailSheet::AlbumBase(QStringLiteral("/a/b.lvl")), QStringLiteral("/a/b"));
    EXPECT_EQ(ThumbnailSheet::AlbumBase(QStringLiteral("/a/b.LvL")), QStringLiteral("/a/b"));
    EXPECT_EQ(ThumbnailSheet::AlbumBase(QStringLiteral("/tmp/x/search1.tmp")), QStringLiteral("/tmp/x/search1.tmp"));
    EXPECT_EQ(ThumbnailSheet::AlbumBase(QStringLiteral("/a/b.lvl.bak")), QStringLiteral("/a/b.lvl.bak"));
}

// Runs SaveSheet over three pictures for each mix of view, dirty flag and settings. A save that
// the settings forbid still clears the dirty flag, while the shelf view leaves it set.
TEST_F(CachePair, SettingsDecideWhetherThePairIsWritten)
{
    struct Case {
        const char *why;
        int viewKind;
        bool dirty;
        int cacheFolder, cacheAlbum, cacheLow;
        bool written, dirtyAfter;
    };
    // The folder and album rows set the other view's switch the opposite way where it matters, so
    // a save that looked at the wrong switch would fail. With three pictures a CacheLow of 4 stops
    // the write, while 3 and 0 let it through.
    const Case cases[] = {
        {"folder cache on", 1, true, 1, 0, 1, true, false},
        {"folder cache off", 1, true, 0, 1, 1, false, false},
        {"fewer pictures than CacheLow", 1, true, 1, 1, 4, false, false},
        {"exactly CacheLow", 1, true, 1, 1, 3, true, false},
        {"CacheLow below 1 counts as 1", 1, true, 1, 1, 0, true, false},
        {"nothing new", 1, false, 1, 1, 1, false, false},
        {"shelf view", 0, true, 1, 1, 1, false, true},
        {"album cache on", 2, true, 0, 1, 1, true, false},
        {"album cache off", 2, true, 1, 0, 1, false, false},
    };
    const QString album = box->scratch() + "/a.lvl";
    app->cat.LstTitleList = {{album, 10}};
    app->cat.TitleIndex = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Pairs of earlier cases are removed first, so a file found after the save was written by
        // this case.
        for (const QString &p : {pics + "LvBrows.lvc", pics + "LvBrows.lvd", box->scratch() + "/a.lvc", box->scratch() + "/a.lvd"})
            QFile::remove(p);
        app->list.ViewKind = c.viewKind;
        app->sheetState.SheetDirty = c.dirty;
        app->cfg.CacheFolder = c.cacheFolder;
        app->cfg.CacheAlbum = c.cacheAlbum;
        app->cfg.CacheLow = c.cacheLow;
        app->sheet().SaveSheet(pics);
        const QString base = c.viewKind == 2 ? box->scratch() + "/a" : pics + "LvBrows";
        EXPECT_EQ(QFile::exists(base + ".lvd"), c.written);
        EXPECT_EQ(QFile::exists(base + ".lvc"), c.written);
        EXPECT_EQ(app->sheetState.SheetDirty, c.dirtyAfter);
    }
}

// The new files are written under names ending in .new, and each of the two is made to fail in
// turn. Whichever fails, both old files must keep their bytes and no new file may stay behind.
TEST_F(CachePair, FailedWriteLeavesTheOldPairWhole)
{
    app->sheet().SaveSheet(pics);
    const QByteArray oldPicture = bytes(pics + "LvBrows.lvc");
    const QByteArray oldData = bytes(pics + "LvBrows.lvd");
    // Gives the sheet other contents than the saved pair, so that an old file replaced by mistake
    // would show.
    fillSheet(5);
    app->sheetState.SheetDirty = true;
    // The dirty flag is not set again between the rounds: the second save is tried only because
    // the first failure left it set.
    for (const char *failing : {"LvBrows.lvc.new", "LvBrows.lvd.new"}) {
        SCOPED_TRACE(failing);
        hooked->failWrite = [failing](const QString &p) { return p.endsWith(QLatin1String(failing)); };
        app->sheet().SaveSheet(pics);
        EXPECT_TRUE(app->sheetState.SheetDirty);
        EXPECT_EQ(bytes(pics + "LvBrows.lvc"), oldPicture);
        EXPECT_EQ(bytes(pics + "LvBrows.lvd"), oldData);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    }
    hooked->failWrite = nullptr;
    // The same sheet, still dirty, is written once the writes succeed again, so a failure loses no
    // thumbnails.
    app->sheet().SaveSheet(pics);
    EXPECT_FALSE(app->sheetState.SheetDirty);
    EXPECT_NE(bytes(pics + "LvBrows.lvd"), oldData);
}

// The data file is the last to get its final name, and the old one is already gone by then. A
// break at that point leaves a picture without data, never a new picture beside old positions that
// would cut out the wrong thumbnails.
TEST_F(CachePair, CrashBeforeTheLastRenameLeavesAPairThatIsNeverRead)
{
    app->sheet().SaveSheet(pics);
    fillSheet(5);
    app->sheetState.SheetDirty = true;
    hooked->failRename = [](const QString &to) { return to.endsWith(QLatin1String("LvBrows.lvd")); };
    app->sheet().SaveSheet(pics);
    EXPECT_TRUE(app->sheetState.SheetDirty);
    EXPECT_TRUE(QFile::exists(pics + "LvBrows.lvc"));
    EXPECT_FALSE(QFile::exists(pics + "LvBrows.lvd"));

    clearList();
    app->sheet().EmptySheet();
    addPicture(pics, QStringLiteral("p0.bmp"));
    app->sheet().LoadFolderSheet(pics);
    EXPECT_EQ(app->list.PictList[0].Cached, 0);
    // A sheet of 1 x 1 shows that the bitmap left alone was not loaded, not merely that no entry
    // was matched to it.
    EXPECT_EQ(app->sheetState.PicCash.size(), QSize(1, 1));
}

TEST_F(CachePair, ThumbnailsOffReadNothing)
{
    app->sheet().SaveSheet(pics);
    clearList();
    app->sheet().EmptySheet();
    addPicture(pics, QStringLiteral("p0.bmp"));
    setThumbnails(false);
    // Forgets the reads made so far, so only those of the two loads below count.
    hooked->reads.clear();
    app->sheet().LoadFolderSheet(pics);
    app->sheet().LoadAlbumSheet(box->scratch() + "/a.lvl");
    EXPECT_TRUE(hooked->reads.isEmpty());
    // The folder is remembered even though nothing is read. PictClick can then load its pair when
    // thumbnails are switched on later.
    EXPECT_EQ(app->sheetState.SheetFolder, pics);
    EXPECT_EQ(app->list.PictList[0].Cached, 0);
}

// P0.BMP does not match the line for p0.bmp, as case counts. Of two entries with the same name
// only the first gets the thumbnail; the second stays uncached.
TEST_F(CachePair, FolderLinesMatchNamesExactlyAndTheFirstEntryOnly)
{
    app->sheet().SaveSheet(pics);
    clearList();
    app->sheet().EmptySheet();
    addPicture(pics, QStringLiteral("P0.BMP"));
    addPicture(pics, QStringLiteral("p1.bmp"));
    addPicture(pics, QStringLiteral("p1.bmp"));
    app->sheet().LoadFolderSheet(pics);
    EXPECT_EQ(app->list.PictList[0].Cached, 0);
    EXPECT_EQ(app->list.PictList[1].Cached, -1);
    EXPECT_EQ(app->list.PictList[2].Cached, 0);
}

TEST_F(CachePair, PictButtonRereadsTheCacheOnlyWithoutADataFile)
{
    app->sheet().SaveSheet(pics);
    clearList();
    app->sheet().EmptySheet();
    addPicture(pics, QStringLiteral("p0.bmp"));
    setThumbnails(false);
    // With thumbnails off this load reads no pair, which leaves the reading to the button.
    app->sheet().LoadFolderSheet(pics);
    app->cfg.PictSize = 120;
    // Pressed: the cell grows to PictSize and the folder's pair is read.
    setThumbnails(true);
    app->thumbnails().PictClick();
    EXPECT_EQ(app->grid.CellSize, 120);
    EXPECT_EQ(app->list.PictList[0].Cached, -1);
    // Released: cells of 60 and a drawing without thumbnails.
    setThumbnails(false);
    app->thumbnails().PictClick();
    EXPECT_EQ(app->grid.CellSize, 60);
    // While a drawing runs the button only asks for a redraw.
    app->grid.GridBusy = true;
    setThumbnails(true);
    app->thumbnails().PictClick();
    EXPECT_TRUE(app->grid.RedrawAsked);
    app->grid.GridBusy = false;
    app->grid.RedrawAsked = false;
}

TEST_F(CachePair, SheetBitmapsReadAsTheImageReaderReadsThem)
{
    // Every row padding of the 24-bit rows the program writes, sheets of many rows (read in
    // bands) up to the widest, and layouts it does not write (32-bit, a palette), with their
    // resolution: the sheet read is the reader's.
    struct Case {
        // A 24-bit row is padded to a multiple of 4 bytes: width 1 takes 3 bytes and 1 of padding,
        // width 2 takes 6 and 2, width 3 takes 9 and 3, width 4 takes 12 and none.
        int width, height;
        QImage::Format format;
    } cases[] = {
        {1, 3, QImage::Format_RGB888}, {2, 3, QImage::Format_RGB888}, {3, 2, QImage::Format_RGB888},
        {4, 2, QImage::Format_RGB888}, {5, 4, QImage::Format_RGB888}, {3, 3, QImage::Format_RGB32},
        {6, 2, QImage::Format_Indexed8}, {7, 600, QImage::Format_RGB888}, {2184, 513, QImage::Format_RGB888},
    };
    for (const Case &c : cases) {
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.setPixel(x, y, qRgb(40 * x + 7, 60 * y + 3, (x * 31 + y * 17) & 0xff));
        // The two resolutions differ from each other and from case to case, so swapped or stale
        // values are noticed.
        picture.setDotsPerMeterX(2835 + c.width);
        picture.setDotsPerMeterY(3937 - c.height);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.convertToFormat(c.format, Qt::ThresholdDither).save(&buffer, "BMP"));
        QFile f(pics + "LvBrows.lvc");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        // Closing flushes the buffered bytes to disk before the sheet is loaded.
        f.close();
        QFile d(pics + "LvBrows.lvd");
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A header without picture lines is enough here. The data file must exist, since a picture
        // file alone is not read.
        d.write("0,0,0\r\n");
        d.close();
        // The expected image is decoded from the saved bytes, not taken from the drawn picture,
        // because the conversion to a palette may change colours.
        const QImage expected = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());

        // Starts from an empty sheet, so the bitmap of the case before cannot pass for this one.
        app->sheet().EmptySheet();
        app->sheet().LoadFolderSheet(pics);
        const QImage &sheet = app->sheetState.PicCash;
        EXPECT_EQ(sheet, expected) << c.width << " x " << c.height << " format " << int(c.format);
        EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
        // Comparing two QImages does not cover their resolution, so it is checked apart.
        EXPECT_EQ(sheet.dotsPerMeterX(), expected.dotsPerMeterX()) << c.width;
        EXPECT_EQ(sheet.dotsPerMeterY(), expected.dotsPerMeterY()) << c.width;
    }
}
