// While workers decode a folder's pictures, the interface thread makes no call of its own to the
// file system for any picture: that the file is there, its date and a bitmap's depth come from
// the worker's one open and read of it. On a network share each such call is a round trip
// during which the window cannot answer.
#include "BrowserFixture.h"

#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"

#include <QSemaphore>

namespace lv::test {
namespace {

class ServedPictures : public BrowserFixture
{
protected:
    void SetUp() override
    {
        start({}, true);
        app->cfg.CacheFolder = 1;
        for (int row = 0; row <= app->types.TypeLast; ++row)
            app->types.TypeTable[row].Selected = -1;
        pics = folder();
        for (int i = 0; i < 8; ++i) {
            QImage img(i % 2 ? 640 : 90, 480, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 40, 200, 200));
            ASSERT_TRUE(img.save(pics + QStringLiteral("p%1.%2").arg(i).arg(i < 6 ? "jpg" : "bmp")));
        }
    }

    // The interface thread's calls that name one of the pictures.
    QStringList pictureCalls() const
    {
        QStringList calls;
        for (const QString &c : hooked->interfaceCalls)
            if (c.contains(pics + u'p'))
                calls << c;
        return calls;
    }

    void open()
    {
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        hooked->interfaceCalls.clear();
        app->thumbnails().DrawBrowser();
    }

    QString pics;
};

TEST_F(ServedPictures, TheInterfaceThreadLooksAtNoPictureAWorkerRead)
{
    app->thumbnails().prefetch().setWorkers(3);
    open();
    ASSERT_EQ(app->list.PictCount, 8);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(app->list.PictList[j].Shown, -1) << j;
        EXPECT_TRUE(app->list.PictList[j].Cached) << j;
    }
    // The bitmaps' depth for the status line came from the bytes the worker read.
    EXPECT_EQ(app->list.PictList[6].ColorBits, 24);
    EXPECT_EQ(pictureCalls(), QStringList());
}

TEST_F(ServedPictures, ADecodeNoWorkerHasStartedYetIsWaitedForNotReadHere)
{
    // The only worker is still busy with a cell coming back into view when the drawing comes to
    // the first picture: its decode is queued, and this thread waits for it rather than taking
    // it over. The worker is held at most a moment, so a wrong take-over ends the test too.
    QSemaphore held;
    const QString busyWith = pics + QStringLiteral("p7.bmp");
    hooked->onWorkerRead = [&held, busyWith](const QString &path) {
        if (path == busyWith)
            held.tryAcquire(1, 300);
    };
    app->thumbnails().prefetch().setWorkers(1);
    app->lister().GetDirList(pics);
    app->sheet().LoadFolderSheet(pics);
    ASSERT_EQ(app->list.PictCount, 8);
    int last = 0;
    while (app->list.PictList[last].FileName != QLatin1String("p7.bmp"))
        ++last;
    std::optional<QFuture<CellPicture>> apart =
        app->thumbnails().prefetch().decodeApart(last, QSize(80, 60), std::make_shared<std::atomic<bool>>(false));
    ASSERT_TRUE(apart);
    hooked->interfaceCalls.clear();
    app->thumbnails().DrawBrowser();
    held.release();
    apart->waitForFinished();
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(app->list.PictList[j].Shown, -1) << j;
    EXPECT_EQ(pictureCalls(), QStringList());
}

TEST_F(ServedPictures, ASecondVisitAsksTheFileSystemNothingPictureByPictureHere)
{
    app->thumbnails().prefetch().setWorkers(3);
    open();
    open();
    int fromSheet = 0;
    for (int j = 0; j < app->list.PictCount; ++j)
        fromSheet += app->list.PictList[j].Cached && app->list.PictList[j].Shown ? 1 : 0;
    EXPECT_EQ(fromSheet, 8);
    // The pictures' dates were read on workers; only a bitmap's depth comes from its header.
    for (const QString &c : pictureCalls())
        EXPECT_TRUE(c.startsWith(QLatin1String("exists ")) || c.startsWith(QLatin1String("readHead "))) << c.toStdString();
    EXPECT_EQ(pictureCalls().filter(QStringLiteral(".jpg")), QStringList());
}

TEST_F(ServedPictures, AFileAWorkerCouldNotReadIsShownSoWithoutASecondTry)
{
    // The share answers no more for two of the pictures: one as missing, one as a device gone.
    hooked->failRead = [this](const QString &path) {
        return path == pics + QStringLiteral("p1.jpg") ? int(ErrNo::FileNotFound)
             : path == pics + QStringLiteral("p6.bmp") ? int(ErrNo::DeviceUnavailable)
                                                         : 0;
    };
    app->thumbnails().prefetch().setWorkers(3);
    open();
    const ListState &l = app->list;
    ASSERT_EQ(l.PictCount, 8);
    for (int j = 0; j < 8; ++j) {
        const bool unread = l.PictList[j].FileName == QLatin1String("p1.jpg") || l.PictList[j].FileName == QLatin1String("p6.bmp");
        EXPECT_EQ(l.PictList[j].Shown, unread ? 0 : -1) << j;
        EXPECT_EQ(bool(l.PictList[j].Cached), !unread) << j;
    }
    // No second read of either here, no look at them, and no question about the drive.
    EXPECT_EQ(pictureCalls(), QStringList());
    EXPECT_TRUE(box->dialogs().asked.isEmpty());
}

} // namespace
} // namespace lv::test
