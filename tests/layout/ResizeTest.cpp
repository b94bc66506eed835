// The window laid out on every resize: the tab control, the grid's viewport, the picture
// viewport and the filter panel follow the window's size.
#include "AlbumsTestKit.h"

#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/TabPanel.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class Resize : public ::testing::Test
{
protected:
    Resize()
    {
        kit.start();
        app().panel().show();
        QApplication::processEvents();
    }
    ~Resize() override { app().panel().hide(); }

    // The given size is that of the inner area, so the difference between the window and inner()
    // is measured first and added back. Events are then processed so that the layout has answered
    // the resize before a test reads any geometry.
    void resizeInner(int width, int height)
    {
        FrmPanel &f = app().panel();
        const QSize extra = f.size() - f.inner()->size();
        f.resize(QSize(width, height) + extra);
        QApplication::processEvents();
    }

    App &app() { return kit.app(); }
    Kit kit;
};

} // namespace

TEST_F(Resize, TheTabControlFillsTheSpaceBetweenTheToolbarAndTheStatusBar)
{
    for (const QSize inner : {QSize(700, 500), QSize(900, 640), QSize(520, 330)}) {
        resizeInner(inner.width(), inner.height());
        FrmPanel &f = app().panel();
        // The expected rectangles are computed from inner, so a window that refused the size has
        // to stop the test here.
        ASSERT_EQ(f.inner()->size(), inner);
        const QRect tab = f.SSTabPanel->geometry();
        // At 15 twips a pixel the toolbar takes 26 pixels (390 twips) and the status bar 22: an
        // inner area of 700 by 500 leaves a tab control of 700 by 452 and a grid viewport of 692
        // by 424.
        EXPECT_EQ(tab, QRect(0, 26, inner.width(), inner.height() - 26 - 22)) << inner.width();
        EXPECT_EQ(f.StatusBar->geometry().bottom(), inner.height() - 1);
        // The grid's viewport: 60 twips in, 360 down, 120 and 420 twips of the tab not used.
        EXPECT_EQ(f.PicBrowserContena->geometry(), QRect(4, 24, tab.width() - 8, tab.height() - 28));
    }
}

TEST_F(Resize, ThePictureViewportFollowsOnThePictureTab)
{
    FrmPanel &f = app().panel();
    f.SSTabPanel->setTab(1);
    resizeInner(800, 600);
    const QRect tab = f.SSTabPanel->geometry();
    EXPECT_EQ(f.PicContena->width(), tab.width() - 8);
    EXPECT_EQ(f.PicContena->height(), tab.height() - 28);
}

TEST_F(Resize, TheFilterPanelsButtonsEndAtTheRightEdge)
{
    FrmPanel &f = app().panel();
    resizeInner(760, 520);
    // QRect::right() is x + width - 1, so the last column of an area 760 pixels wide is 759.
    EXPECT_EQ(f.CmdCancel->geometry().right(), 759);
    EXPECT_LT(f.CmdOK->geometry().right(), f.CmdCancel->x());
    EXPECT_LT(f.CmdAll->geometry().right(), f.CmdOK->x());
    EXPECT_EQ(f.LstSearchPat->width(), f.SSTabPanel->width());
    // 50 twips below the list.
    EXPECT_NEAR(f.CmdOK->y() - f.LstSearchPat->geometry().bottom() - 1, 3, 1);
}

TEST_F(Resize, NothingMovesWhileResizingIsOff)
{
    FrmPanel &f = app().panel();
    resizeInner(700, 500);
    const QRect before = f.SSTabPanel->geometry();
    app().busy.ResizeEnabled = false;
    resizeInner(800, 600);
    EXPECT_EQ(f.SSTabPanel->geometry(), before);
    app().busy.ResizeEnabled = true;
}

TEST_F(Resize, ThePlaceToFitTheWindowToItsPictureIsOnlyOfferedToANormalWindow)
{
    FrmPanel &f = app().panel();
    EXPECT_TRUE(f.mnu("mnuFit")->isEnabled());
    f.showMaximized();
    QApplication::processEvents();
    // 2 is the maximised state. Where the request has no effect, the menu check below would prove
    // nothing.
    if (f.WindowStateVb() != 2)
        GTEST_SKIP() << "this platform cannot maximise";
    EXPECT_FALSE(f.mnu("mnuFit")->isEnabled());
    f.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(f.mnu("mnuFit")->isEnabled());
}
