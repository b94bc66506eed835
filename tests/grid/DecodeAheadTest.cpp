// The workers that decode ahead of DrawBrowser change nothing that the drawing makes: the same
// pixels in every cell, the same texts and thumbnail records, the same cache pair byte for byte
// and the same trace lines as when every picture is decoded on the interface thread; a stop or a
// redraw in the middle of a drawing leaves nothing of the old work behind.
#include "BrowserFixture.h"
#include "TestEnv.h"

#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "core/TraceLog.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace lv::test {
namespace {

// A picture whose every pixel differs from its neighbours, so that any other scaling shows.
QImage pattern(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 255 / w + seed * 40) & 255, (y * 255 / h) & 255, ((x ^ y) + seed * 17) & 255));
    return img;
}

// What one drawing made: the surface, every entry's records, the cache pair and the trace.
struct Drawing {
    QImage surface;
    QStringList entries;
    QByteArray lvc, lvd, trace;
};

class DecodeAhead : public BrowserFixture
{
protected:
    void SetUp() override
    {
        start({}, true);
        app->cfg.CacheFolder = 1;
        app->cfg.CacheLow = 1;
        for (int row = 0; row <= app->types.TypeLast; ++row)
            app->types.TypeTable[row].Selected = -1;
        pics = folder();
        // Large JPEGs take the reduced preview, small ones are decoded whole; the built-in reader
        // has bitmaps and a metafile; the other shipped plug-ins a GIF and a TIFF; one file of
        // each kind fails.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(pattern(i % 3 == 0 ? 640 : 120 + 10 * i, i % 3 == 0 ? 480 : 90, i).save(pics + QStringLiteral("p%1.jpg").arg(i, 2, 10, QChar(u'0')), "JPEG", 90));
        ASSERT_TRUE(pattern(300, 200, 3).save(pics + QStringLiteral("q.bmp"), "BMP"));
        ASSERT_TRUE(pattern(50, 70, 4).save(pics + QStringLiteral("r.bmp"), "BMP"));
        for (const char *name : {"susie/gif/framed.gif", "susie/tiff/grey8.tif", "builtin/arcs.wmf", "builtin/bits16_565.bmp"})
            QFile::copy(testenv::fixture(QLatin1String(name)), pics + QFileInfo(QLatin1String(name)).fileName());
        for (const char *name : {"broken.jpg", "broken.bmp"}) {
            QFile f(pics + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("no picture in here");
        }
    }

    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Lists the folder afresh, without its pair, and draws it with `workers` decoding ahead.
    Drawing draw(int workers, const std::function<void()> &afterListing = {})
    {
        QFile::remove(pics + "LvBrows.lvc");
        QFile::remove(pics + "LvBrows.lvd");
        QFile::remove(app->traceLog().path());
        app->thumbnails().prefetch().setWorkers(workers);
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        if (afterListing)
            afterListing();
        app->core.TraceOn = true;
        app->thumbnails().DrawBrowser();
        app->core.TraceOn = false;
        Drawing d{surface(), {}, contents(pics + "LvBrows.lvc"), contents(pics + "LvBrows.lvd"), contents(app->traceLog().path())};
        const ListState &l = app->list;
        for (int j = 0; j < l.PictCount; ++j) {
            const PictEntry &e = l.PictList[j];
            d.entries << QStringLiteral("%1 [%2] bits %3 shown %4 cached %5 at %6,%7 %8x%9")
                             .arg(e.FileName, e.SizeText)
                             .arg(e.ColorBits)
                             .arg(e.Shown)
                             .arg(e.Cached)
                             .arg(e.ThumbLeft)
                             .arg(e.ThumbTop)
                             .arg(e.ThumbWidth)
                             .arg(e.ThumbHeight);
        }
        return d;
    }

    static void expectSame(const Drawing &a, const Drawing &b)
    {
        EXPECT_EQ(a.entries, b.entries);
        EXPECT_TRUE(a.surface == b.surface) << "the surfaces differ";
        EXPECT_FALSE(a.lvd.isEmpty());
        EXPECT_EQ(a.lvc, b.lvc);
        EXPECT_EQ(a.lvd, b.lvd);
        EXPECT_EQ(a.trace, b.trace);
    }

    // Waits (briefly) until no worker decodes anything.
    bool workersIdle()
    {
        QElapsedTimer t;
        t.start();
        while (app->thumbnails().prefetch().busyWorkers() > 0 && t.elapsed() < 5000)
            QThread::msleep(2);
        return app->thumbnails().prefetch().busyWorkers() == 0;
    }

    QString pics;
};

TEST_F(DecodeAhead, CellsPairAndTraceAreThoseOfTheSerialDrawing)
{
    const Drawing serial = draw(0);
    ASSERT_EQ(app->list.PictCount, 20);
    // The failures are drawn as their message, the large JPEGs from their preview.
    EXPECT_TRUE(serial.entries.filter(QStringLiteral("broken.jpg")).first().contains(QStringLiteral("shown -1")));
    EXPECT_TRUE(serial.entries.filter(QStringLiteral("p00.jpg")).first().contains(QStringLiteral("[640 x 480]")));
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        expectSame(draw(workers), serial);
    }
    // And back: the serial drawing after parallel ones is still the same.
    expectSame(draw(0), serial);
}

TEST_F(DecodeAhead, FarMoreFilesAreReadAtOnceThanThereAreWorkersEachOnceAndTheDrawingIsTheSame)
{
    // On a share that answers every call late, the reads of the next pictures are what takes the
    // time: many are kept in flight at once while two workers decode. Each read is held until
    // that many run together (a drawing that never gets there lets them go after a moment).
    const Drawing serial = draw(0);
    hooked->network = true;
    constexpr int Workers = 2, Together = 8;
    std::mutex m;
    std::condition_variable cv;
    int reading = 0, most = 0;
    bool together = false;
    QStringList read;
    hooked->onWorkerRead = [&](const QString &path) {
        std::unique_lock lock(m);
        read << path;
        most = std::max(most, ++reading);
        if (reading >= Together)
            together = true;
        cv.notify_all();
        if (!cv.wait_for(lock, std::chrono::seconds(2), [&] { return together; })) {
            together = true;
            cv.notify_all();
        }
        --reading;
    };
    const Drawing parallel = draw(Workers);
    hooked->onWorkerRead = nullptr;
    EXPECT_GE(most, Together);
    EXPECT_EQ(read.size(), QSet<QString>(read.begin(), read.end()).size()) << "a file was read twice";
    expectSame(parallel, serial);
}

TEST_F(DecodeAhead, StopInTheMiddleLeavesNoWorkBehind)
{
    const Drawing serial = draw(0);
    int looks = 0;
    app->thumbnails().onPictureCell = [&](const PictEntry &e) {
        if (e.FileName == QLatin1String("p04.jpg") && ++looks == 1)
            app->grid.StopAsked = true;
    };
    draw(4);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_FALSE(app->grid.StopAsked);
    EXPECT_EQ(app->thumbnails().prefetch().pending(), 0);
    EXPECT_TRUE(workersIdle());
    // The cells after the stop were never drawn, though their pictures were decoded ahead.
    const ListState &l = app->list;
    for (int j = 0; j < l.PictCount; ++j)
        if (l.PictList[j].FileName == QLatin1String("p11.jpg"))
            EXPECT_EQ(l.PictList[j].Shown, 0);
    app->thumbnails().onPictureCell = nullptr;
    expectSame(draw(4), serial);
}

TEST_F(DecodeAhead, RedrawOverAReorderedListIsTheSerialOne)
{
    // The list is turned around while the drawing is in the middle, as a sort would do; the
    // drawing starts over on the new order, with what the first pass put into the sheet.
    int looks = 0;
    app->thumbnails().onPictureCell = [&](const PictEntry &e) {
        if (e.FileName == QLatin1String("p06.jpg") && ++looks == 1) {
            ListState &l = app->list;
            std::reverse(l.PictList.begin(), l.PictList.begin() + l.PictCount);
            app->grid.RedrawAsked = true;
        }
    };
    const Drawing serial = draw(0);
    ASSERT_GT(looks, 0);
    looks = 0;
    const Drawing parallel = draw(4);
    EXPECT_FALSE(app->grid.GridBusy);
    expectSame(parallel, serial);
}

TEST_F(DecodeAhead, AWarmDrawingShowsTheSheetAsItIsWhenEachCellIsDrawn)
{
    // The pair is written, then drawn from twice: once with a thumbnail painted over in the sheet
    // in the middle of the drawing, before its cell, once with it painted over beforehand. The
    // cells are scaled from the sheet ahead of the drawing, so the first could show the old one.
    // One more picture leaves room in the last row.
    ASSERT_TRUE(pattern(40, 30, 5).save(pics + QStringLiteral("s.bmp"), "BMP"));
    draw(4);
    auto warm = [this](const std::function<void()> &paintWhen) {
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        paintWhen();
        app->thumbnails().DrawBrowser();
        return surface().copy();
    };
    auto paintOver = [this] {
        const ListState &l = app->list;
        for (int j = 0; j < l.PictCount; ++j) {
            const PictEntry &e = l.PictList[j];
            if (e.FileName == QLatin1String("p07.jpg")) {
                ASSERT_TRUE(e.Cached);
                QPainter(&app->sheetState.PicCash).fillRect(int(e.ThumbLeft) + 3, int(e.ThumbTop) + 2, 20, 9, Qt::green);
            }
        }
    };
    const QImage before = warm([] {});
    const QImage beforehand = warm(paintOver);
    bool painted = false;
    const QImage midway = warm([&] {
        app->thumbnails().onPictureCell = [&](const PictEntry &e) {
            if (e.FileName == QLatin1String("p03.jpg") && !painted) {
                painted = true;
                paintOver();
            }
        };
    });
    app->thumbnails().onPictureCell = nullptr;
    ASSERT_TRUE(painted);
    EXPECT_FALSE(before == beforehand) << "the painted thumbnail shows nowhere";
    EXPECT_TRUE(midway == beforehand) << "a cell showed the sheet as it was before";
    // Beyond the last cell the surface keeps the grey it was made with.
    const GridState &g = app->grid;
    const int cellW = g.PicSelected.width(), cellH = g.PicSelected.height();
    const int lastCol = (app->list.cellCount() - 1) % g.GridCols;
    ASSERT_LT(lastCol, g.GridCols - 1) << "the last row is full";
    const QImage rest = midway.copy((lastCol + 1) * cellW, midway.height() - cellH, midway.width() - (lastCol + 1) * cellW, cellH);
    QImage grey(rest.size(), rest.format());
    grey.fill(QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(rest == grey);
}

} // namespace
} // namespace lv::test
