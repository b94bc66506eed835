// Turning the shown picture without GV: the pixels land where the turn puts them, the turned
// picture stays through zooms and redraws until another picture is shown, and the turn starts
// from the picture shown, whatever the load buffer holds since.
#include "AppSandbox.h"

#include "core/PanelDispatch.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/TabPanel.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureRotation.h"
#include "viewer/WindowLayout.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The picture tab of a started App without GV, showing a 3 x 2 bitmap of six colours.
struct TurnTab {
    AppSandbox box;
    App &app;
    FrmPanel &f;
    QImage source;
    QString path;
    TurnTab() : app(box.start()), f(app.panel())
    {
        f.show();
        f.resize(800, 600);
        QCoreApplication::processEvents();
        app.layout().LayoutMain();
        f.SSTabPanel->setTab(1);
        app.layout().LayoutTabs();
        source = QImage(3, 2, QImage::Format_RGB32);
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
        for (int i = 0; i < 6; ++i)
            source.setPixel(i % 3, i / 3, colours[i]);
        path = save("six.bmp", source);
        app.display().PDisplay(path);
    }
    QString save(const QString &name, const QImage &p)
    {
        const QString file = box.scratch() + u'/' + name;
        EXPECT_TRUE(p.save(file, "BMP"));
        return file;
    }
    QImage shown() const { return app.buffer.ImgBak.convertToFormat(QImage::Format_RGB32); }
};

} // namespace

TEST(RotatePicture, WithoutGvTheShownPictureTurnsRightAndLeft)
{
    TurnTab t;
    ASSERT_FALSE(t.app.types.GvReady);
    t.app.rotation().RotatePicture("R");
    ASSERT_EQ(t.shown().size(), QSize(2, 3));
    EXPECT_EQ(t.shown().pixel(1, 0), t.source.pixel(0, 0)) << "the top left goes to the top right";
    EXPECT_EQ(t.shown().pixel(0, 0), t.source.pixel(0, 1));
    EXPECT_EQ(t.shown().pixel(0, 2), t.source.pixel(2, 1));
    EXPECT_EQ(t.app.buffer.PicLoad.size(), QSize(2, 3)) << "and it is what the tab shows";

    TurnTab u;
    u.app.rotation().RotatePicture("L");
    ASSERT_EQ(u.shown().size(), QSize(2, 3));
    EXPECT_EQ(u.shown().pixel(0, 2), u.source.pixel(0, 0)) << "the top left goes to the bottom left";
    EXPECT_EQ(u.shown().pixel(0, 0), u.source.pixel(2, 0));
    EXPECT_EQ(u.shown().pixel(1, 2), u.source.pixel(0, 1));
    // Whole-image work still shows the progress bar while it runs, and gives the status bar back.
    EXPECT_TRUE(u.f.ProgressBar->isHidden());
    EXPECT_FALSE(u.f.StatusBar->isHidden());
}

TEST(RotatePicture, FourTurnsGiveThePictureBack)
{
    for (const char *direction : {"R", "L"}) {
        TurnTab t;
        for (int i = 0; i < 4; ++i)
            t.app.rotation().RotatePicture(direction);
        EXPECT_EQ(t.shown(), t.source) << direction;
    }
}

TEST(RotatePicture, AZoomKeepsTheTurnAndTheNextPictureIsShownUnturned)
{
    TurnTab t;
    t.app.rotation().RotatePicture("R");
    t.app.display().mnuMag(2);
    EXPECT_EQ(t.shown().size(), QSize(2, 3));
    EXPECT_EQ(t.app.buffer.PicLoad.size(), QSize(2, 3));
    t.app.display().mnuReDraw();
    EXPECT_EQ(t.shown().size(), QSize(2, 3));

    const QString other = t.save("other.bmp", QImage(5, 4, QImage::Format_RGB32));
    t.app.display().PDisplay(other);
    t.app.display().PDisplay(t.path);
    EXPECT_EQ(t.shown(), t.source);
}

TEST(RotatePicture, TheTurnStartsFromThePictureShownNotFromTheLoadBuffer)
{
    TurnTab t;
    // A grid drawing behind the tab leaves another picture in the load buffer.
    t.app.buffer.PicLoad = QImage(40, 30, QImage::Format_RGB32);
    t.app.rotation().RotatePicture("L");
    EXPECT_EQ(t.shown().size(), QSize(2, 3));
    EXPECT_EQ(t.shown().pixel(0, 2), t.source.pixel(0, 0));
}

TEST(RotatePicture, TheMenuItemsTurnOffTheBrowserTabAndThePlayerToolbarsButtonsTurn)
{
    TurnTab t;
    t.app.dispatch().menuClicked("mnuRight");
    EXPECT_EQ(t.shown().size(), QSize(2, 3));
    EXPECT_EQ(t.shown().pixel(1, 0), t.source.pixel(0, 0));
    t.app.dispatch().menuClicked("mnuLeft");
    EXPECT_EQ(t.shown(), t.source);
    t.app.dispatch().toolbarCmdClicked("LeftTurn");
    EXPECT_EQ(t.shown().pixel(0, 2), t.source.pixel(0, 0));
    t.app.dispatch().toolbarCmdClicked("RightTurn");
    EXPECT_EQ(t.shown(), t.source);
    t.app.keyDispatch().RunScreenCommand("right");
    EXPECT_EQ(t.shown().pixel(1, 0), t.source.pixel(0, 0));

    // On the browser tab the same items are the album's turn marks, never the picture's turn.
    TurnTab b;
    b.f.SSTabPanel->setTab(0);
    b.app.dispatch().menuClicked("mnuRight");
    EXPECT_EQ(b.shown(), b.source);
}

TEST(RotatePicture, ThePlayerToolbarsCommandsWaitWhileGvIsAtWork)
{
    TurnTab t;
    t.app.busy.GvBusy = true;
    t.app.dispatch().toolbarCmdClicked("RightTurn");
    t.app.keyDispatch().RunScreenCommand("left");
    t.app.dispatch().toolbarCmdClicked("Fwd");
    EXPECT_EQ(t.shown(), t.source);
    EXPECT_NE(t.app.playerState.PlayMode, QStringLiteral("Fwd"));
    t.app.busy.GvBusy = false;
    t.app.dispatch().toolbarCmdClicked("RightTurn");
    EXPECT_EQ(t.shown().size(), QSize(2, 3));
}
