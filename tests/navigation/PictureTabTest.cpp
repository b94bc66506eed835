// Showing the current picture when the picture tab is entered, and the Mark button that
// follows the marks.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "viewer/Player.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class PictureTab : public ::testing::Test
{
protected:
    PictureTab()
    {
        putPictures(kit.path("p"), {"a.bmp", "b.bmp"});
        kit.start();
        ListState &l = app().list;
        for (int i = 0; i < 2; ++i) {
            l.PictList[i].Folder = kit.path("p/");
            l.PictList[i].FileName = i == 0 ? QStringLiteral("a.bmp") : QStringLiteral("b.bmp");
            l.PictList[i].TypeNo = 0;
        }
        l.PictCount = 2;
        l.DirCount = 0;
        l.SelList = {0, 0, 0};
    }
    App &app() { return kit.app(); }
    bool markPressed()
    {
        ButtonBar &bar = *app().panel().ToolbarCmd;
        return bar.value(bar.position("Mark"));
    }
    Kit kit;
};

} // namespace

TEST_F(PictureTab, APositionOutsideTheListShowsTheFirstPicture)
{
    app().list.CurPict = 7;
    app().player().ShowCurrent();
    EXPECT_EQ(app().list.CurPict, 0);
    EXPECT_FALSE(app().view.PictPending);
    // The bitmap's colour depth is read on the way.
    EXPECT_EQ(app().list.PictList[0].ColorBits, 24);
}

TEST_F(PictureTab, ADisplayOfFewColoursRefusesAPictureOfMore)
{
    app().core.ScreenColors = 256;
    app().list.CurPict = 1;
    app().player().ShowCurrent();
    EXPECT_TRUE(app().view.PictPending);
    const QImage message = app().buffer.PicLoad;
    app().core.ScreenColors = 16777216.f;
    app().player().ShowCurrent();
    EXPECT_FALSE(app().view.PictPending);
    EXPECT_NE(app().buffer.PicLoad.size(), message.size());
}

TEST_F(PictureTab, TheMarkButtonFollowsTheMarksOfTheCurrentPicture)
{
    app().list.SelList = {1, 1, 0};
    app().list.CurPict = 1;
    app().player().ShowCurrent();
    EXPECT_TRUE(markPressed());
    app().list.CurPict = 0;
    app().player().SyncMarkButton();
    EXPECT_FALSE(markPressed());
    app().list.SelList = {0, 0, 0};
    app().list.CurPict = 1;
    app().player().SyncMarkButton();
    EXPECT_FALSE(markPressed());
}

// After another place is opened, the picture tab shows that place's picture, and a picture's
// size is only ever that of its own decode, never that of the picture shown before.
TEST(PictureTabAfterAnotherPlace, ShowsTheNewListsPictureWithItsOwnSize)
{
    Kit kit;
    putPictures(kit.path("one"), {"small.bmp"});                                     // 16 x 8
    writeBytes(kit.path("big.bmp"), readBytes(testenv::fixture("../e2e/pictures/blue.bmp")));  // 48 x 36
    App &app = kit.start();
    FrmPanel &f = app.panel();
    Navigator &nav = app.navigator();
    auto openCell = [&](const QString &name) { ASSERT_TRUE(doubleClickCell(app, name)) << name.toStdString(); };

    nav.selectPlace(2);
    openCell("one");
    openCell("small.bmp");                // on the picture tab
    ASSERT_EQ(f.SSTabPanel->Tab(), 1);
    ASSERT_EQ(app.buffer.PicLoad.size(), QSize(16, 8));
    f.SSTabPanel->setTab(0);

    // Thumbnails off: nothing of the next folder is decoded while it is listed.
    f.Toolbar->click(f.Toolbar->position("pict"));
    // The drive's row of the place list, chosen as the user does.
    f.CmbCDList->setCurrentIndex(2);
    emit f.CmbCDList->activated(2);
    ASSERT_EQ(app.list.PictCount, 1);
    ASSERT_EQ(app.list.PictList[0].FileName, "big.bmp");
    // A click on its cell describes it without a size it does not have.
    const QPointF at(app.list.DirCount * 60 + 10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, f.PicBrowser->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.PicBrowser, &press);
    EXPECT_FALSE(f.StatusBar->panelText(2).startsWith("16 x 8")) << f.StatusBar->panelText(2).toStdString();
    EXPECT_NE(app.list.PictList[0].SizeText, "16 x 8");

    f.SSTabPanel->setTab(1);
    EXPECT_EQ(app.buffer.PicLoad.size(), QSize(48, 36));
    EXPECT_FALSE(f.ImgStretch->isHidden());
    EXPECT_EQ(app.list.PictList[0].SizeText, "48 x 36");
    EXPECT_TRUE(f.StatusBar->panelText(2).startsWith("48 x 36")) << f.StatusBar->panelText(2).toStdString();
}
