// Showing the current picture when the picture tab is entered, and the Mark button that
// follows the marks.
#include "AlbumsTestKit.h"

#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "viewer/Player.h"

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
    app().slideShow().ShowCurrent();
    EXPECT_EQ(app().list.CurPict, 0);
    EXPECT_FALSE(app().view.PictPending);
    // The bitmap's colour depth is read on the way.
    EXPECT_EQ(app().list.PictList[0].ColorBits, 24);
}

TEST_F(PictureTab, ADisplayOfFewColoursRefusesAPictureOfMore)
{
    app().core.ScreenColors = 256;
    app().list.CurPict = 1;
    app().slideShow().ShowCurrent();
    EXPECT_TRUE(app().view.PictPending);
    const QImage message = app().buffer.PicLoad;
    app().core.ScreenColors = 16777216.f;
    app().slideShow().ShowCurrent();
    EXPECT_FALSE(app().view.PictPending);
    EXPECT_NE(app().buffer.PicLoad.size(), message.size());
}

TEST_F(PictureTab, TheMarkButtonFollowsTheMarksOfTheCurrentPicture)
{
    app().list.SelList = {1, 1, 0};
    app().list.CurPict = 1;
    app().slideShow().ShowCurrent();
    EXPECT_TRUE(markPressed());
    app().list.CurPict = 0;
    app().slideShow().SyncMarkButton();
    EXPECT_FALSE(markPressed());
    app().list.SelList = {0, 0, 0};
    app().list.CurPict = 1;
    app().slideShow().SyncMarkButton();
    EXPECT_FALSE(markPressed());
}
