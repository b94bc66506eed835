// A folder with more pictures than the first sheet holds: the thumbnails past it go into
// continuation pairs (LvBrows.lvc.2 and LvBrows.lvd.2), written with the first pair, read back
// with it (the continuation's picture only when a cell needs it), made anew with it when a
// picture changes, and gone when the folder no longer needs them. A first pair alone, as it
// was always written, still reads.
#include "BrowserFixture.h"

#include "browser/FolderLister.h"
#include "browser/SheetContinuations.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"

#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"

#include <QFileInfo>

using namespace lv;
using namespace lv::test;

namespace {

// Thumbnails of 107 x 107: twenty a row, 21 rows before the first sheet is full.
constexpr int FirstSheetHolds = 20 * 21;
constexpr int Pictures = FirstSheetHolds + 30;

class ContinuationPair : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        app->cfg.CacheFolder = 1;
        app->cfg.CacheLow = 1;
        for (int i = 0; i < count; ++i)
            writeBitmap(path(i), 107, 107, QColor::fromHsv(i % 360, 255, 128 + i % 128));
        for (int i = 0; i < count; ++i)
            setTime(path(i), QDateTime::currentDateTime().addSecs(-60));
    }
    QString path(int i) const { return pics + QStringLiteral("p%1.bmp").arg(i, 4, 10, QChar(u'0')); }
    static void setTime(const QString &path, const QDateTime &t)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    void list()
    {
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
    }
    void open()
    {
        list();
        hooked->reads.clear();
        app->thumbnails().DrawBrowser();
    }
    int decoded() const { return int(hooked->reads.filter(QStringLiteral(".bmp")).size()); }
    int inSheet(int k) const
    {
        int n = 0;
        for (int j = 0; j < app->list.PictCount; ++j)
            n += app->list.PictList[j].Cached && app->list.PictList[j].ThumbSheet == k ? 1 : 0;
        return n;
    }
    static int lines(const QString &dataFile)
    {
        QFile f(dataFile);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) - 1 : -1;
    }
    // The thumbnail of entry j as its sheet holds it.
    QImage thumbnail(int j)
    {
        const PictEntry &e = app->list.PictList[j];
        const QImage *sheet = app->sheet().sheetOf(e);
        return sheet ? sheet->copy(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight) : QImage();
    }
    QString first(const char *ext) const { return pics + QStringLiteral("LvBrows.") + QLatin1String(ext); }
    QString second(const char *ext) const { return first(ext) + QStringLiteral(".2"); }
    QString pics;
    int count = Pictures;
};

} // namespace

TEST_F(ContinuationPair, IsWrittenWithTheFirstPairAndReadBackLazily)
{
    open();
    EXPECT_EQ(decoded(), Pictures);
    EXPECT_EQ(inSheet(0), FirstSheetHolds);
    EXPECT_EQ(inSheet(2), Pictures - FirstSheetHolds);
    // The first pair is what it always was: its own thumbnails only.
    EXPECT_EQ(lines(first("lvd")), FirstSheetHolds);
    EXPECT_EQ(lines(second("lvd")), Pictures - FirstSheetHolds);
    EXPECT_TRUE(QFileInfo::exists(second("lvc")));
    EXPECT_FALSE(QFileInfo::exists(first("lvc") + QStringLiteral(".3")));
    const QImage last = thumbnail(Pictures - 1);
    ASSERT_FALSE(last.isNull());

    // Read back: every picture has its thumbnail; the continuation's picture waits for a cell.
    hooked->reads.clear();
    list();
    EXPECT_EQ(inSheet(0), FirstSheetHolds);
    EXPECT_EQ(inSheet(2), Pictures - FirstSheetHolds);
    EXPECT_TRUE(hooked->reads.contains(second("lvd")));
    EXPECT_FALSE(hooked->reads.contains(second("lvc")));
    hooked->reads.clear();
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(decoded(), 0);
    EXPECT_TRUE(hooked->reads.contains(second("lvc")));
    EXPECT_EQ(thumbnail(Pictures - 1), last);
    EXPECT_EQ(app->list.PictList[Pictures - 1].Shown, -1);
}

TEST_F(ContinuationPair, ASecondVisitReadsItsPairsAndTheirDatesOnWorkers)
{
    open();
    ASSERT_TRUE(QFileInfo::exists(second("lvc")));
    const QImage last = thumbnail(Pictures - 1);
    const QImage grid = app->panel().PicBrowser->image;

    // On a share every call is a round trip the window would wait for.
    hooked->interfaceCalls.clear();
    open();
    EXPECT_EQ(decoded(), 0);
    const QStringList cacheCalls = hooked->interfaceCalls.filter(QStringLiteral("LvBrows"));
    EXPECT_TRUE(cacheCalls.isEmpty()) << cacheCalls.join(u'\n').toStdString();
    EXPECT_TRUE(hooked->interfaceCalls.filter(QStringLiteral("stamp")).isEmpty());
    EXPECT_TRUE(hooked->interfaceCalls.filter(QStringLiteral("scan")).isEmpty());
    EXPECT_EQ(thumbnail(Pictures - 1), last);
    EXPECT_EQ(app->panel().PicBrowser->image, grid);
}

TEST_F(ContinuationPair, APictureChangedPastTheFirstSheetIsDecodedAgainAndBothPairsWritten)
{
    open();
    const QDateTime then = QDateTime::currentDateTime().addSecs(-30);
    for (const QString &cache : {first("lvc"), first("lvd"), second("lvc"), second("lvd")})
        setTime(cache, then);
    // Changed after the pair was written: a new colour, the same size.
    writeBitmap(path(Pictures - 2), 107, 107, Qt::yellow);
    setTime(path(Pictures - 2), then.addSecs(10));
    open();
    EXPECT_EQ(hooked->reads.filter(QStringLiteral(".bmp")), QStringList{path(Pictures - 2)});
    EXPECT_EQ(app->list.PictList[Pictures - 2].ThumbSheet, 2);
    EXPECT_EQ(thumbnail(Pictures - 2).pixelColor(50, 50), QColor(Qt::yellow));
    // Both pairs written anew.
    EXPECT_GT(QFileInfo(second("lvc")).lastModified(), then.addSecs(10));
    EXPECT_GT(QFileInfo(first("lvc")).lastModified(), then.addSecs(10));
    // In its old place: the continuation did not grow.
    EXPECT_EQ(lines(second("lvd")), Pictures - FirstSheetHolds);

    // And the next visit decodes nothing.
    open();
    EXPECT_EQ(decoded(), 0);
    EXPECT_EQ(thumbnail(Pictures - 2).pixelColor(50, 50), QColor(Qt::yellow));
}

TEST_F(ContinuationPair, GoesWhenTheFolderNoLongerNeedsIt)
{
    open();
    ASSERT_TRUE(QFileInfo::exists(second("lvd")));
    // A continuation left behind by a longer list goes too.
    QFile::copy(second("lvc"), first("lvc") + QStringLiteral(".3"));
    QFile::copy(second("lvd"), first("lvd") + QStringLiteral(".3"));
    for (int i = FirstSheetHolds - 10; i < Pictures; ++i)
        QFile::remove(path(i));
    // One picture more to draw, so that the pair is written again.
    writeBitmap(pics + QStringLiteral("new.bmp"), 50, 50, Qt::red);
    open();
    EXPECT_EQ(inSheet(2), 0);
    for (const QString &gone : {second("lvc"), second("lvd"), first("lvc") + QStringLiteral(".3"), first("lvd") + QStringLiteral(".3")})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_TRUE(QFileInfo::exists(first("lvc")));
}

TEST_F(ContinuationPair, AFirstPairAloneStillReads)
{
    open();
    // The pair as it was written before continuations: the first sheet's thumbnails only.
    QFile::remove(second("lvc"));
    QFile::remove(second("lvd"));
    list();
    EXPECT_EQ(inSheet(0), FirstSheetHolds);
    EXPECT_EQ(inSheet(2), 0);
    hooked->reads.clear();
    app->thumbnails().DrawBrowser();
    // Only the pictures past the first sheet are decoded, and go into a continuation.
    EXPECT_EQ(decoded(), Pictures - FirstSheetHolds);
    EXPECT_EQ(inSheet(2), Pictures - FirstSheetHolds);
    EXPECT_TRUE(QFileInfo::exists(second("lvd")));
}

namespace {

class ContinuationAlbum : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        app->cfg.CacheAlbum = 1;
        app->cfg.CacheLow = 1;
        app->sheet().EmptySheet();
        album = box->scratch() + QStringLiteral("/trip.lvl");
        base = box->scratch() + QStringLiteral("/trip");
        app->cat.LstTitleList = {{QStringLiteral("/"), 3}, {album, 10}};
        app->cat.TitleIndex = 1;
        app->list.ViewKind = int(ViewKindCode::Album);
    }
    // Entries whose thumbnails were just made, each of its own colour.
    void fill(int count = Pictures)
    {
        for (int i = 0; i < count; ++i) {
            addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(i));
            make(i, colourFor(i));
        }
    }
    void make(int j, const QColor &c)
    {
        app->buffer.PicLoad = QImage(107, 107, QImage::Format_RGB32);
        app->buffer.PicLoad.fill(c);
        app->thumbnails().AddToSheet(j);
    }
    static QColor colourFor(int i) { return QColor::fromHsv(i % 360, 255, 128 + i % 128); }
    QColor colourOf(int j)
    {
        const PictEntry &e = app->list.PictList[j];
        const QImage *sheet = app->sheet().sheetOf(e);
        return sheet ? sheet->pixelColor(int(e.ThumbLeft) + 50, int(e.ThumbTop) + 50) : QColor();
    }
    QString album, base;
};

} // namespace

TEST_F(ContinuationAlbum, IsKeyedByPositionAndFollowsANewOrder)
{
    fill();
    app->sheet().SaveSheet(QString());
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".lvc.2")));
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".lvd.2")));
    const QColor last = colourOf(Pictures - 1);

    clearList();
    app->sheet().EmptySheet();
    for (int i = 0; i < Pictures; ++i)
        addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(i));
    app->sheet().LoadAlbumSheet(album);
    EXPECT_EQ(app->list.PictList[Pictures - 1].Cached, -1);
    EXPECT_EQ(app->list.PictList[Pictures - 1].ThumbSheet, 2);
    EXPECT_EQ(colourOf(Pictures - 1), last);

    // The album turned around, as a move does: the data files of both pairs follow.
    ListState &l = app->list;
    std::reverse(l.PictList.begin(), l.PictList.begin() + l.PictCount);
    ASSERT_TRUE(app->sheet().WriteAlbumData(base + QStringLiteral(".lvd")));
    clearList();
    app->sheet().EmptySheet();
    for (int i = 0; i < Pictures; ++i)
        addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(Pictures - 1 - i));
    app->sheet().LoadAlbumSheet(album);
    EXPECT_EQ(app->list.PictList[0].ThumbSheet, 2);
    EXPECT_EQ(colourOf(0), last);
}

namespace {

// Sheets 2 and 3 full, 4 the last.
constexpr int FourSheets = 3 * FirstSheetHolds + 30;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList writtenAhead(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.new")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST_F(ContinuationAlbum, AFullSheetIsWrittenAheadAndThePairIsTheOneWrittenAtTheEnd)
{
    // A continuation no longer drawn into is written under its new name before the pair, and
    // its pixels let go; a cell that needs it reads it from there.
    fill(FourSheets);
    app->sheet().continuations().awaitWritesAhead();
    for (int k : {2, 3}) {
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".lvc.%1.new").arg(k))) << k;
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".lvc.%1").arg(k))) << k;
    }
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".lvc.4.new")));
    hooked->reads.clear();
    const int inSecond = FirstSheetHolds + 5;
    EXPECT_EQ(colourOf(inSecond).rgb(), colourFor(inSecond).rgb());
    EXPECT_TRUE(hooked->reads.contains(base + QStringLiteral(".lvc.2.new")));
    // Drawn into again (its picture changed): written again with the pair.
    make(inSecond, Qt::yellow);
    app->sheet().SaveSheet(QString());
    EXPECT_TRUE(writtenAhead(box->scratch()).isEmpty()) << writtenAhead(box->scratch()).join(u' ').toStdString();
    QStringList names{QStringLiteral(".lvc"), QStringLiteral(".lvd")};
    for (int k = 2; k <= 4; ++k)
        names << QStringLiteral(".lvc.%1").arg(k) << QStringLiteral(".lvd.%1").arg(k);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".lvc.5")));

    // The same thumbnails made while no pair was to be written, then written at the end under
    // another album's name: the same files.
    const QString other = box->scratch() + QStringLiteral("/trip2");
    clearList();
    app->sheet().EmptySheet();
    app->cfg.CacheAlbum = 0;
    fill(FourSheets);
    make(inSecond, Qt::yellow);
    app->sheet().continuations().awaitWritesAhead();
    EXPECT_TRUE(writtenAhead(box->scratch()).isEmpty());
    app->cfg.CacheAlbum = 1;
    app->cat.LstTitleList.append({other + QStringLiteral(".lvl"), 10});
    app->cat.TitleIndex = 2;
    app->sheet().SaveSheet(QString());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray ahead = bytesOf(base + name);
        EXPECT_FALSE(ahead.isEmpty());
        EXPECT_TRUE(ahead == bytesOf(other + name));
    }

    // And it reads back.
    clearList();
    app->sheet().EmptySheet();
    for (int i = 0; i < FourSheets; ++i)
        addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(i));
    app->cat.TitleIndex = 1;
    app->sheet().LoadAlbumSheet(album);
    EXPECT_EQ(app->list.PictList[FourSheets - 1].ThumbSheet, 4);
    for (int j : {0, FirstSheetHolds * 2 + 7, FirstSheetHolds * 3 + 1, FourSheets - 1})
        EXPECT_EQ(colourOf(j).rgb(), colourFor(j).rgb()) << j;
    EXPECT_EQ(colourOf(inSecond), QColor(Qt::yellow));
}

TEST_F(ContinuationAlbum, ANewOrderBeforeThePairIsWrittenKeepsNoDataFileOfAnotherBitmap)
{
    fill(FourSheets);
    app->sheet().SaveSheet(QString());
    clearList();
    app->sheet().EmptySheet();
    for (int i = 0; i < FourSheets; ++i)
        addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(i));
    app->sheet().LoadAlbumSheet(album);
    // Thumbnails made anew in sheets 2 and 3: 2 is written ahead, 3 is drawn into, 4 is as read.
    make(FirstSheetHolds + 1, Qt::yellow);
    make(2 * FirstSheetHolds + 1, Qt::yellow);
    app->sheet().continuations().awaitWritesAhead();
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".lvc.2.new")));

    ListState &l = app->list;
    std::reverse(l.PictList.begin(), l.PictList.begin() + l.PictCount);
    ASSERT_TRUE(app->sheet().WriteAlbumData(base + QStringLiteral(".lvd")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".lvd.2")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".lvd.3")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".lvd.4")));
    // Read again, the chain ends before the sheets whose bitmaps were not written.
    clearList();
    app->sheet().EmptySheet();
    for (int i = 0; i < FourSheets; ++i)
        addPicture(box->scratch() + u'/', QStringLiteral("p%1.bmp").arg(FourSheets - 1 - i));
    app->sheet().LoadAlbumSheet(album);
    for (int j = 0; j < FourSheets; ++j)
        ASSERT_TRUE(!app->list.PictList[j].Cached || app->list.PictList[j].ThumbSheet == 0) << j;
    EXPECT_EQ(colourOf(FourSheets - 1).rgb(), colourFor(0).rgb());
}

namespace {

// Enough pictures for two continuations, so that the first is written ahead of the pair.
class ContinuationAhead : public ContinuationPair
{
protected:
    void SetUp() override
    {
        count = 2 * FirstSheetHolds + 30;
        ContinuationPair::SetUp();
    }
};

} // namespace

TEST_F(ContinuationAhead, AStoppedDrawingLeavesTheOldPairAsItWas)
{
    open();
    QStringList pair{first("lvc"), first("lvd"), second("lvc"), second("lvd"), first("lvc") + QStringLiteral(".3"),
                     first("lvd") + QStringLiteral(".3")};
    const QDateTime then = QDateTime::currentDateTime().addSecs(-30);
    for (const QString &cache : pair)
        setTime(cache, then);
    QMap<QString, QByteArray> before;
    for (const QString &cache : pair) {
        before[cache] = bytesOf(cache);
        ASSERT_FALSE(before[cache].isEmpty()) << cache.toStdString();
    }
    // Every picture past the first sheet changed since: drawn again, into their old places.
    for (int i = FirstSheetHolds; i < count; ++i) {
        writeBitmap(path(i), 107, 107, Qt::yellow);
        setTime(path(i), then.addSecs(10));
    }
    // Stopped in the last sheet, after the one before it was written ahead.
    app->thumbnails().onPictureCell = [this](const PictEntry &e) {
        if (e.FileName == QFileInfo(path(count - 1)).fileName())
            app->grid.StopAsked = true;
    };
    open();
    app->thumbnails().onPictureCell = nullptr;
    app->sheet().continuations().awaitWritesAhead();
    EXPECT_EQ(writtenAhead(pics), QStringList{QStringLiteral("LvBrows.lvc.2.new")});
    // Until it is left, the folder shows what was drawn.
    const int inSecond = FirstSheetHolds + 3;
    EXPECT_EQ(thumbnail(inSecond).pixelColor(50, 50), QColor(Qt::yellow));

    // Left for another folder: nothing of the stopped drawing stays, the old pair is untouched.
    app->lister().GetDirList(folder(QStringLiteral("elsewhere")));
    EXPECT_TRUE(writtenAhead(pics).isEmpty());
    for (const QString &cache : pair)
        EXPECT_TRUE(bytesOf(cache) == before[cache]) << cache.toStdString();

    // Drawn whole, the pair holds every new thumbnail.
    open();
    open();
    EXPECT_EQ(decoded(), 0);
    for (int j : {inSecond, count - 1})
        EXPECT_EQ(thumbnail(j).pixelColor(50, 50), QColor(Qt::yellow)) << j;
    EXPECT_TRUE(writtenAhead(pics).isEmpty());
}
