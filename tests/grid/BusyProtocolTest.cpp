// Requests that arrive while the grid is being drawn: redraw starts over once, stop returns at
// once, a list replaced meanwhile is never drawn over, and a failure ends the drawing with its
// message. Requests come as the drawing reaches a cell, where the event loop would bring them.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "forms/StatusPanel.h"


using namespace lv;
using namespace lv::test;

namespace {

class BusyProtocol : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        for (int i = 0; i < 6; ++i)
            addPicture(pics, QStringLiteral("p%1.ico").arg(i), 2);
    }
    // Counts how often the drawing came to each picture's cell, and acts the first time it
    // comes to `trigger`.
    void onFirstLook(const QString &trigger, std::function<void()> act)
    {
        app->thumbnails().onPictureCell = [this, trigger, act](const PictEntry &e) {
            const QString name = e.FileName;
            if (++looks[name] == 1 && name == trigger)
                act();
        };
    }
    QString pics;
    QMap<QString, int> looks;
};

} // namespace

TEST_F(BusyProtocol, RedrawAskedStartsTheDrawingOverOnce)
{
    onFirstLook(QStringLiteral("p1.ico"), [this] { app->grid.RedrawAsked = true; });
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(looks.value("p0.ico"), 2);
    EXPECT_EQ(looks.value("p1.ico"), 2);
    EXPECT_EQ(looks.value("p2.ico"), 1);
    EXPECT_EQ(looks.value("p5.ico"), 1);
    EXPECT_FALSE(app->grid.RedrawAsked);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_TRUE(app->grid.GridDone);
}

TEST_F(BusyProtocol, StopAskedReturnsAtOnceWithoutTheClosingSteps)
{
    // Enough rows for the vertical bar, which only the closing steps would show.
    for (int i = 6; i < 30; ++i)
        addPicture(pics, QStringLiteral("p%1.ico").arg(i), 2);
    onFirstLook(QStringLiteral("p1.ico"), [this] { app->grid.StopAsked = true; });
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(looks.value("p2.ico"), 0);
    EXPECT_FALSE(app->grid.StopAsked);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_FALSE(app->grid.GridDone);
    EXPECT_FALSE(grid().barShown(GridBar::Vertical));
    EXPECT_TRUE(statusWindow().progressBarShown());
}

TEST_F(BusyProtocol, ReplacedListIsDrawnAfreshAndNeverOverwritten)
{
    onFirstLook(QStringLiteral("p2.ico"), [this] {
        clearList();
        addPicture(pics, QStringLiteral("new0.ico"), 2);
        addPicture(pics, QStringLiteral("new1.ico"), 2);
        app->grid.RedrawAsked = true;
    });
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(looks.value("p3.ico"), 0);
    EXPECT_EQ(looks.value("new0.ico"), 1);
    EXPECT_EQ(looks.value("new1.ico"), 1);
    EXPECT_EQ(surface().size(), QSize(400, 100));
    EXPECT_EQ(app->panel().StatusBar->simpleText(), QStringLiteral("2個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
}

TEST_F(BusyProtocol, FailureWhileFinishingACellEndsTheDrawingWithItsMessage)
{
    onFirstLook(QStringLiteral("p1.ico"), [] { throw std::bad_alloc(); });
    app->thumbnails().DrawBrowser();
    ASSERT_EQ(box->dialogs().asked.size(), 1);
    EXPECT_EQ(box->dialogs().asked[0].text,
              QStringLiteral("メモリー不足で表示できません。\rウィンドウサイズを小さくするか絵のサイズを小さくして下さい。"));
    EXPECT_EQ(box->dialogs().asked[0].icon, MsgIcon::Critical);
    EXPECT_EQ(looks.value("p2.ico"), 0);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_FALSE(app->grid.GridDone);
}

TEST_F(BusyProtocol, RedrawWhileBusyOnlyAsks)
{
    const QImage before = surface();
    hooked->attributeCalls = 0;
    app->grid.GridBusy = true;
    app->thumbnails().Redraw();
    EXPECT_TRUE(app->grid.RedrawAsked);
    EXPECT_EQ(surface(), before);
    EXPECT_EQ(hooked->attributeCalls, 0);
    app->grid.GridBusy = false;
    app->grid.RedrawAsked = false;
}

TEST_F(BusyProtocol, ProgressAndScrollFollowTheCellBeingDrawn)
{
    // Four columns, GridRows 2: from the fourth row on the surface moves up a row at a time.
    for (int i = 6; i < 20; ++i)
        addPicture(pics, QStringLiteral("p%1.ico").arg(i), 2);
    QMap<QString, int> top, progress;
    bool progressShown = true;
    app->thumbnails().onPictureCell = [&](const PictEntry &e) {
        const QString name = e.FileName;
        top[name] = grid().surfacePos().y();
        progress[name] = statusWindow().progressValue();
        if (name != QLatin1String("p0.ico"))
            progressShown = progressShown && statusWindow().progressBarShown();
    };
    app->thumbnails().DrawBrowser();
    EXPECT_EQ(top.value("p11.ico"), 0);
    EXPECT_EQ(top.value("p12.ico"), 0);
    EXPECT_EQ(top.value("p13.ico"), -100);
    EXPECT_EQ(top.value("p17.ico"), -200);
    EXPECT_EQ(progress.value("p5.ico"), 4);
    EXPECT_EQ(statusWindow().progressMaximum(), 20);
    EXPECT_TRUE(progressShown);
    // Done: back at the top, the status bar in place of the progress bar.
    EXPECT_EQ(grid().surfacePos().y(), 0);
    EXPECT_FALSE(statusWindow().progressBarShown());
}

TEST_F(BusyProtocol, ThumbnailsSwitchedOffDuringTheDrawingWriteNoCache)
{
    app->cfg.CacheFolder = 1;
    app->cfg.CacheLow = 1;
    for (int i = 0; i < 6; ++i)
        writeBitmap(pics + QStringLiteral("p%1.ico").arg(i), 8, 8, Qt::red);
    onFirstLook(QStringLiteral("p1.ico"), [this] {
        setThumbnails(false);
        app->thumbnails().PictClick();
    });
    app->thumbnails().DrawBrowser();
    ASSERT_EQ(app->grid.CellSize, 60);
    // p0 went into the sheet, but the drawing ended with thumbnails off: nothing is written.
    EXPECT_TRUE(app->sheetState.SheetDirty);
    EXPECT_FALSE(QFile::exists(pics + "LvBrows.lvd"));
    EXPECT_FALSE(QFile::exists(pics + "LvBrows.lvc"));
}

TEST_F(BusyProtocol, RequestsWhileTheCachePairIsWrittenAreAnsweredAsAfterACell)
{
    // Events run while the pair is written; what they ask must not outlive the drawing.
    app->cfg.CacheFolder = 1;
    app->cfg.CacheLow = 1;
    for (int i = 0; i < 6; ++i)
        writeBitmap(pics + QStringLiteral("p%1.ico").arg(i), 8, 8, Qt::red);
    struct Case {
        const char *what;
        bool stop;
    };
    QMap<bool, int> firstLooks;
    for (const Case c : {Case{"stop", true}, Case{"redraw", false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(pics + "LvBrows.lvc");
        QFile::remove(pics + "LvBrows.lvd");
        app->sheet().EmptySheet();
        app->sheet().ForgetSheet();
        looks.clear();
        bool asked = false;
        hooked->failWrite = [&](const QString &path) {
            if (!asked && path.endsWith(QLatin1String(".lvc.new"))) {
                asked = true;
                (c.stop ? app->grid.StopAsked : app->grid.RedrawAsked) = true;
            }
            return false;
        };
        onFirstLook(QString(), [] {});
        app->thumbnails().DrawBrowser();
        hooked->failWrite = nullptr;
        EXPECT_TRUE(QFile::exists(pics + "LvBrows.lvd"));
        EXPECT_FALSE(app->grid.StopAsked);
        EXPECT_FALSE(app->grid.RedrawAsked);
        EXPECT_FALSE(app->grid.GridBusy);
        // A stop leaves out the closing steps; a redraw draws again, from the sheet just made.
        EXPECT_EQ(app->grid.GridDone, !c.stop);
        firstLooks[c.stop] = looks.value("p0.ico");
    }
    EXPECT_GT(firstLooks[false], firstLooks[true]);
}

TEST_F(BusyProtocol, ASheetDrawnIntoWhileItsPairIsWrittenStaysToBeWritten)
{
    app->cfg.CacheFolder = 1;
    app->cfg.CacheLow = 1;
    for (int i = 0; i < 6; ++i)
        writeBitmap(pics + QStringLiteral("p%1.ico").arg(i), 8, 8, Qt::red);
    QImage written;
    hooked->failWrite = [&](const QString &path) {
        if (written.isNull() && path.endsWith(QLatin1String(".lvc.new"))) {
            written = app->sheetState.PicCash.copy();
            app->sheetState.PicCash.setPixel(0, 0, qRgb(1, 2, 3));
        }
        return false;
    };
    app->thumbnails().DrawBrowser();
    hooked->failWrite = nullptr;
    ASSERT_FALSE(written.isNull());
    EXPECT_TRUE(app->sheetState.SheetDirty);
    EXPECT_EQ(QImage(pics + "LvBrows.lvc").convertToFormat(QImage::Format_RGB32), written);
}
