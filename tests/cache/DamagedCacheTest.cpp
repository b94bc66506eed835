// Damaged or hostile cache files are ignored as the reading rules say: a data file that cannot
// be read to its end forgets every thumbnail, a bitmap that cannot be a sheet is not loaded,
// and nothing the files say can make the program read outside the sheet or allocate without bound.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"
#include "browser/SheetDataFile.h"
#include "browser/ThumbnailSheet.h"

#include <QBuffer>
#include <QtEndian>

using namespace lv;
using namespace lv::test;

namespace {

// Loads damaged pairs of sheet files, an .lvd text file of positions and an .lvc bitmap, and
// checks what the loader leaves in the picture list and the sheet state. SetUp writes a good pair
// and lists two pictures; tests then rewrite a file of the pair, call LoadFolderSheet or
// LoadAlbumSheet, and read the outcome through entry and app->sheetState. The first data line
// holds SheetTop, SheetNextX and SheetRowHeight; a later line holds a file name or list index, the
// size text, then top, left, width and height.
class DamagedCache : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        QImage sheet(214, 80, QImage::Format_RGB32);
        sheet.fill(Qt::darkCyan);
        // The format has to be named, because Qt cannot derive it from the suffix .lvc.
        sheet.save(pics + "LvBrows.lvc", "BMP");
        writeData("0,0,0\r\n");
        app->sheet().EmptySheet();
        // This text is a marker: empty after a load means the entry was wiped, unchanged means the
        // loader left it alone.
        addPicture(pics, QStringLiteral("a.bmp")).SizeText = QStringLiteral("kept?");
        addPicture(pics, QStringLiteral("b.bmp"));
    }
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f
    // goes out of scope, so the data is on disk before a load begins.
    void writeData(const QByteArray &data, const QString &name = QStringLiteral("LvBrows.lvd"))
    {
        QFile f(pics + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    void writePicture(const QByteArray &data, const QString &name = QStringLiteral("LvBrows.lvc"))
    {
        QFile f(pics + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // A bitmap file header that claims a size and carries no pixels.
    static QByteArray bitmapHeader(qint32 w, qint32 h)
    {
        // 14 bytes of file header and 40 of info header; the fields not set below stay zero.
        QByteArray b(54, '\0');
        b[0] = 'B';
        b[1] = 'M';
        // Unsigned arithmetic lets a negative width wrap instead of overflowing; 30000 by 30000
        // gives 2700000054, which still fits in 32 bits.
        qToLittleEndian<quint32>(54 + quint32(w) * 3 * quint32(h), b.data() + 2);
        qToLittleEndian<quint32>(54, b.data() + 10);
        qToLittleEndian<quint32>(40, b.data() + 14);
        qToLittleEndian<qint32>(w, b.data() + 18);
        qToLittleEndian<qint32>(h, b.data() + 22);
        qToLittleEndian<quint16>(1, b.data() + 26);
        qToLittleEndian<quint16>(24, b.data() + 28);
        return b;
    }
    // A whole sheet as a bitmap file, written from a picture of this format.
    static QByteArray savedSheet(QImage::Format format)
    {
        QImage sheet(214, 80, format);
        sheet.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        sheet.save(&buffer, "BMP");
        return bytes;
    }
    const PictEntry &entry(int j) { return app->list.PictList[j]; }
    QString pics;
};

} // namespace

TEST_F(DamagedCache, UnreadableDataFileForgetsEveryThumbnail)
{
    // Apart from the empty file, each case has a valid line for a.bmp, so a loader that kept what
    // it read before the bad value would fail. The bad values are a line two fields short, a
    // number too large, a word for a number, an unclosed quote, and a SheetTop or SheetNextX out
    // of range.
    const char *cases[] = {
        "",
        "0,0,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n\"b.bmp\",\"1 x 1\",0,0\r\n",
        "0,0,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n\"b.bmp\",\"1 x 1\",0,0,99999,10\r\n",
        "0,0,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n\"b.bmp\",\"1 x 1\",0,zero,10,10\r\n",
        "0,0,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n\"b.bmp,\"1 x 1\",0,0,10,10\r\n",
        "-32768,0,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n",
        "0,32767,0\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n",
    };
    for (const char *data : cases) {
        SCOPED_TRACE(data);
        clearList();
        addPicture(pics, QStringLiteral("a.bmp")).SizeText = QStringLiteral("kept?");
        addPicture(pics, QStringLiteral("b.bmp"));
        writeData(data);
        app->sheet().LoadFolderSheet(pics);
        EXPECT_EQ(entry(0).Cached, 0);
        EXPECT_EQ(entry(1).Cached, 0);
        // Even the text set before the load is gone, so forgetting covers the whole list and not
        // just the entries that were read.
        EXPECT_EQ(entry(0).SizeText, QString());
        EXPECT_GE(app->sheetState.SheetTop, 0);
        EXPECT_LE(app->sheetState.SheetNextX, 2184);
    }
}

TEST_F(DamagedCache, PositionsOutsideTheSheetAreNeverFresh)
{
    // On the sheet of 214 by 80, a.bmp starts at row 5000, and b.bmp would end at column 200 +
    // 32000 = 32200. Both lines still read as numbers, so it is left to IsFresh to refuse them.
    writeData("0,0,0\r\n\"a.bmp\",\"1 x 1\",5000,0,10,10\r\n\"b.bmp\",\"1 x 1\",0,200,32000,20\r\n");
    // The pictures must exist, since a missing file is not fresh whatever its position.
    writeBitmap(pics + "a.bmp", 4, 4, Qt::red);
    writeBitmap(pics + "b.bmp", 4, 4, Qt::red);
    app->sheet().LoadFolderSheet(pics);
    // Only the positions stand in the way: the pair counts as newer than the pictures.
    app->sheetState.SheetDate = QDateTime::currentDateTime().addDays(1);
    EXPECT_EQ(entry(0).Cached, -1);
    EXPECT_FALSE(app->sheet().IsFresh(entry(0)));
    EXPECT_FALSE(app->sheet().IsFresh(entry(1)));
    PictEntry inside = entry(1);
    // The counter-check: 200 + 14 = 214 ends exactly at the right edge, which is still inside.
    inside.ThumbWidth = 14;
    EXPECT_TRUE(app->sheet().IsFresh(inside));
}

TEST_F(DamagedCache, BitmapThatCannotBeASheetChangesNothing)
{
    struct Case {
        const char *why;
        QByteArray data;
    };
    // A 24-bit row of 214 pixels takes 642 bytes, padded to 644, so chopping 6420 bytes removes
    // nearly ten rows and leaves the header whole.
    const Case cases[] = {
        {"absurd size", bitmapHeader(30000, 30000)},
        {"negative width", bitmapHeader(-5, 10)},
        {"wider than any sheet", bitmapHeader(4000, 10)},
        {"not a bitmap", QByteArray("GIF89a not a bitmap at all")},
        {"cut short", bitmapHeader(100, 100)},
        // Cut among its rows, in the program's own layout and in another: what the file lacks
        // would be thumbnails that pass for fresh.
        {"24-bit sheet cut among its rows", savedSheet(QImage::Format_RGB32).chopped(214 * 3 * 10)},
        {"32-bit sheet cut among its rows", savedSheet(QImage::Format_ARGB32).chopped(214 * 4 * 10)},
        {"empty", QByteArray()},
    };
    // The data file is good, so only the bitmap can stop the load; had its first line been taken,
    // SheetNextX would be 107.
    writeData("0,107,80\r\n\"a.bmp\",\"1 x 1\",0,0,10,10\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        writePicture(c.data);
        app->sheet().EmptySheet();
        // Set beforehand so that a refused load can be seen to leave the flag as it was.
        app->sheetState.SheetDirty = true;
        clearList();
        addPicture(pics, QStringLiteral("a.bmp"));
        app->sheet().LoadFolderSheet(pics);
        EXPECT_EQ(app->sheetState.PicCash.size(), QSize(1, 1));
        EXPECT_TRUE(app->sheetState.SheetDirty);
        EXPECT_EQ(app->sheetState.SheetNextX, 0);
        EXPECT_EQ(entry(0).Cached, 0);
        // The busy state must be ended on the refusing paths too.
        EXPECT_EQ(box->dialogs().busyDepth, 0);
    }
}

TEST_F(DamagedCache, ShortenedAlbumDiscardsPositionsButKeepsItsBitmap)
{
    const QString album = pics + "trip.lvl";
    // The list has entries 0 and 1, so index 2 points past its end. That one line also costs entry
    // 0 its valid position.
    writeData("0,214,80\r\n0,\"9 x 9\",0,0,107,80\r\n2,\"9 x 9\",0,107,107,80\r\n", QStringLiteral("trip.lvd"));
    QFile::copy(pics + "LvBrows.lvc", pics + "trip.lvc");
    app->list.ViewKind = int(ViewKindCode::Album);
    app->sheet().LoadAlbumSheet(album);
    EXPECT_EQ(entry(0).Cached, 0);
    EXPECT_EQ(entry(0).SizeText, QString());
    EXPECT_EQ(app->sheetState.PicCash.size(), QSize(214, 80));
    // The first line of the data file still counts, so the next free place stays behind the
    // thumbnails already in the bitmap.
    EXPECT_EQ(app->sheetState.SheetNextX, 214);
    EXPECT_EQ(app->sheetState.SheetRowHeight, 80);
    EXPECT_EQ(app->sheetState.SheetFile, pics + "trip.lvd");
}

// Index -1 would address an entry before the start of the list; the line must mark neither picture
// as cached.
TEST_F(DamagedCache, NegativeAlbumIndexIsNotFollowed)
{
    writeData("0,0,0\r\n-1,\"9 x 9\",0,0,10,10\r\n", QStringLiteral("trip.lvd"));
    QFile::copy(pics + "LvBrows.lvc", pics + "trip.lvc");
    app->sheet().LoadAlbumSheet(pics + "trip.lvl");
    EXPECT_EQ(entry(0).Cached, 0);
    EXPECT_EQ(entry(1).Cached, 0);
}

TEST_F(DamagedCache, AlbumWithoutAPairStillNamesItsDataFile)
{
    // The data file's name comes from the album's path with the suffix changed, whether or not a
    // pair exists.
    app->sheet().LoadAlbumSheet(box->scratch() + "/none.lvl");
    EXPECT_EQ(app->sheetState.SheetFile, box->scratch() + "/none.lvd");
    EXPECT_EQ(app->sheetState.PicCash.size(), QSize(1, 1));
}

TEST_F(DamagedCache, LinesForFilesNoLongerListedAreSkipped)
{
    // An unknown name is no damage, unlike an album index past the end: the line for gone.bmp is
    // passed over and the one after it still reaches b.bmp.
    writeData("0,107,80\r\n\"gone.bmp\",\"1 x 1\",0,0,10,10\r\n\"b.bmp\",\"3 x 3\",0,10,10,10\r\n");
    app->sheet().LoadFolderSheet(pics);
    EXPECT_EQ(entry(0).Cached, 0);
    EXPECT_EQ(entry(0).SizeText, QStringLiteral("kept?"));
    EXPECT_EQ(entry(1).Cached, -1);
    EXPECT_EQ(entry(1).SizeText, QStringLiteral("3 x 3"));
}

TEST_F(DamagedCache, OversizedDataFileIsNeverReadIntoMemory)
{
    const QString album = pics + "trip.lvl";
    QFile::copy(pics + "LvBrows.lvc", pics + "trip.lvc");
    for (const QString &name : {QStringLiteral("LvBrows.lvd"), QStringLiteral("trip.lvd")}) {
        // A good first line and line, then a hole that makes the file larger than any sheet's.
        writeData(name == QLatin1String("trip.lvd") ? "0,0,0\r\n0,\"9 x 9\",0,0,10,10\r\n"
                                                    : "0,0,0\r\n\"a.bmp\",\"9 x 9\",0,0,10,10\r\n",
                  name);
        QFile f(pics + name);
        // One byte over the limit is enough to be refused.
        ASSERT_TRUE(f.resize(sheetdata::MaxDataFileBytes + 1));
    }
    struct Case {
        const char *why;
        std::function<void()> load;
        QString dataFile;
    };
    const Case cases[] = {
        {"folder", [&] { app->sheet().LoadFolderSheet(pics); }, pics + "LvBrows.lvd"},
        {"album", [&] { app->sheet().LoadAlbumSheet(album); }, pics + "trip.lvd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        clearList();
        addPicture(pics, QStringLiteral("a.bmp")).SizeText = QStringLiteral("kept?");
        // Cleared so that the check below sees only the reads of this load.
        hooked->reads.clear();
        c.load();
        // The size must be judged without reading the file, yet the outcome is that of an
        // unreadable one: the marker text is wiped.
        EXPECT_FALSE(hooked->reads.contains(c.dataFile));
        EXPECT_EQ(entry(0).Cached, 0);
        EXPECT_EQ(entry(0).SizeText, QString());
    }
}
