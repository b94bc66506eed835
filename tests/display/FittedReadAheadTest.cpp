// A JPEG larger than the view fits it: the player's read-ahead prepares it reduced, at no less
// than the size shown, and a picture shown without one comes reduced at once and whole when a
// worker has it. The reduced one stands in for the whole picture only while it is looked at. Its sizes (the status line, the layout) are the whole picture's,
// and every command that needs the whole picture (100 %, a click zoom, a turn, the clipboard)
// gets the very pixels a load of its own makes.
#include "AppSandbox.h"

#include "core/App.h"
#include "fileops/FileCommands.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "platform/QuarterTurn.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureLayout.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/PictureRotation.h"
#include "viewer/PictureView.h"
#include "viewer/SizeCommands.h"
#include "viewer/WindowLayout.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
    return img;
}

class FittedReadAhead : public ::testing::Test
{
protected:
    FittedReadAhead()
    {
        SandboxOptions o;
        o.withPlugins = true;
        box = std::make_unique<AppSandbox>(std::move(o));
        app = &box->start();
        app->view.Fit = FitMode::Frame;
        // A small window on the picture tab, as the player shows it.
        FrmPanel &panel = app->panel();
        panel.show();
        panel.resize(500, 400);
        QCoreApplication::processEvents();
        app->layout().LayoutMain();
        panel.SSTabPanel->setTab(1);
        app->layout().LayoutTabs();
        const PictureViewFrame f = app->display().view().frame();
        frame = QSize(int(f.fitWidth / app->core.PixelTwipsX), int(f.fitHeight / app->core.PixelTwipsY));
        // Four times the frame each way: a quarter-size decode still gives every pixel shown.
        whole = frame * 4;
        path = box->scratch() + QStringLiteral("/big.jpg");
        EXPECT_TRUE(pattern(whole.width(), whole.height()).save(path, "JPEG", 90));
        ListState &l = app->list;
        l.PictList = QVector<PictEntry>(3);
        l.PictList[0].Folder = box->scratch() + u'/';
        l.PictList[0].FileName = QStringLiteral("big.jpg");
        l.PictCount = 1;
        l.DirCount = 0;
        l.SelList = QVector<int>(3, 0);
        l.CurPict = 0;
    }

    // What a load that decodes by itself makes of the file.
    QImage loadedAlone()
    {
        LoadBuffer saved = app->buffer;
        app->loader().PicLoad(path);
        const QImage picture = app->buffer.PicLoad;
        app->buffer = saved;
        return picture;
    }
    void showPrepared()
    {
        app->display().readAhead().prepare({path});
        app->display().PDisplay(app->list.PictList[0]);
    }

    std::unique_ptr<AppSandbox> box;
    App *app = nullptr;
    QSize frame;
    QSize whole;
    QString path;
};

TEST_F(FittedReadAhead, StandInIsReducedButSizedAsTheWholePicture)
{
    ASSERT_FALSE(frame.isEmpty());
    showPrepared();
    const LoadBuffer &b = app->buffer;
    // Smaller than the picture, not smaller than it is shown.
    const QSize shown = layout::fittedPixels(whole, FitMode::Frame, 1, QSizeF(frame));
    EXPECT_LT(b.PicLoad.width(), whole.width());
    EXPECT_GE(b.PicLoad.width(), shown.width());
    EXPECT_GE(b.PicLoad.height(), shown.height());
    EXPECT_EQ(b.pictureSize(), whole);
    EXPECT_EQ(b.backupSize(), whole);
    EXPECT_DOUBLE_EQ(b.Width, whole.width() * app->core.PixelTwipsX);
    EXPECT_DOUBLE_EQ(b.Height, whole.height() * app->core.PixelTwipsY);
    const QString size = QString::number(whole.width()) + QStringLiteral(" x ") + QString::number(whole.height());
    EXPECT_TRUE(app->panel().StatusBar->panelText(2).startsWith(size)) << app->panel().StatusBar->panelText(2).toStdString();
}

TEST_F(FittedReadAhead, CommandsThatNeedTheWholePictureGetItsPixels)
{
    const QImage alone = loadedAlone();
    ASSERT_EQ(alone.size(), whole);
    const struct {
        const char *what;
        std::function<void(App &)> command;
        std::function<QImage(const QImage &)> expected;
    } cases[] = {
        {"100 %", [](App &a) { a.view.Fit = FitMode::None; a.display().mnuMag(1); }, [](const QImage &i) { return i; }},
        {"fit turned off", [](App &a) { a.display().mnuSizeHold(); }, [](const QImage &i) { return i; }},
        {"click zoom", [](App &a) { a.sizeCommands().ClickZoom(Qt::LeftButton, 2, 2); }, [](const QImage &i) { return i; }},
        {"clipboard", [](App &a) { a.fileCommands().CopyShownPicture(); }, [](const QImage &i) { return i; }},
        {"turn", [](App &a) { a.rotation().RotatePicture(QStringLiteral("R")); },
         [](const QImage &i) { return quarterTurn(i, TurnDirection::Right); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        app->view.Fit = FitMode::Frame;
        app->view.DispSize = 1;
        showPrepared();
        ASSERT_LT(app->buffer.PicLoad.width(), whole.width());
        c.command(*app);
        const QImage expected = c.expected(alone);
        EXPECT_EQ(app->buffer.ImgBak.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(app->buffer.PicLoad.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_FALSE(app->buffer.backupIsStandIn());
    }
}

TEST_F(FittedReadAhead, WithoutAFitThePreparedPictureIsWhole)
{
    for (FitMode fit : {FitMode::None, FitMode::BigOnly}) {
        SCOPED_TRACE(int(fit));
        app->view.Fit = fit;
        // "Big only" at 25 % shows this picture whole in the frame.
        app->view.DispSize = fit == FitMode::BigOnly ? 0.2 : 1;
        showPrepared();
        EXPECT_EQ(app->buffer.PicLoad, loadedAlone());
        EXPECT_FALSE(app->buffer.holdsStandIn());
    }
}

// Not read ahead: shown reduced at once, and whole, pixel for pixel, once a worker has it.
TEST_F(FittedReadAhead, BigJpegShownFittedComesReducedThenWhole)
{
    const QImage alone = loadedAlone();
    for (const char *mark : {"", " >R"}) {
        SCOPED_TRACE(mark);
        const QString source = path + QLatin1String(mark);
        const QImage expected = *mark ? quarterTurn(alone, TurnDirection::Right) : alone;
        app->display().PDisplay(source);
        const LoadBuffer &b = app->buffer;
        ASSERT_TRUE(b.backupIsStandIn());
        EXPECT_LT(b.ImgBak.width(), expected.width());
        EXPECT_EQ(b.backupSize(), expected.size());
        EXPECT_DOUBLE_EQ(b.Width, expected.width() * app->core.PixelTwipsX);
        QDeadlineTimer deadline(20000);
        while (b.backupIsStandIn() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(b.backupIsStandIn());
        EXPECT_EQ(b.ImgBak.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(b.PicLoad.cacheKey(), b.ImgBak.cacheKey());
        EXPECT_EQ(app->panel().ImgStretch->picture().convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(FittedReadAhead, WholePictureComingLateLeavesTheNextPictureShown)
{
    const QString small = box->scratch() + QStringLiteral("/small.bmp");
    ASSERT_TRUE(pattern(40, 30).save(small, "BMP"));
    app->display().PDisplay(path);
    ASSERT_TRUE(app->buffer.backupIsStandIn());
    app->display().PDisplay(small);
    for (QDeadlineTimer deadline(1000); !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(app->buffer.ImgBak.size(), QSize(40, 30));
    EXPECT_EQ(app->panel().ImgStretch->picture().size(), QSize(40, 30));
}

TEST(FittedPixels, SizeShownByEachFit)
{
    const QSizeF frame(400, 300);
    const struct {
        QSize picture;
        FitMode fit;
        double dispSize;
        QSize shown;
    } cases[] = {
        {{4000, 3000}, FitMode::Frame, 1, {400, 300}},
        {{4001, 3000}, FitMode::Frame, 1, {400, 300}},
        {{3000, 4000}, FitMode::Frame, 1, {225, 300}},
        {{200, 100}, FitMode::Frame, 1, {200, 100}},      // enlarged: decoded whole
        {{4000, 3000}, FitMode::BigOnly, 1, {400, 300}},
        {{4000, 3000}, FitMode::BigOnly, 0.1, {4000, 3000}},
        {{4000, 3000}, FitMode::None, 1, {4000, 3000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout::fittedPixels(c.picture, c.fit, c.dispSize, frame), c.shown) << c.picture.width() << " " << int(c.fit);
}

} // namespace
} // namespace lv::test
