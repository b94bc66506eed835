// The click zoom's steps in both windows and its limits, the clicked point kept in place, and
// the window fitted to its content with its minimums and the screen's edges.
#include "PlayerKit.h"

#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/StretchView.h"
#include "viewer/SizeCommands.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

using namespace lv;
using namespace lv::test;

namespace {

struct StepCase {
    double from;
    Qt::MouseButton button;
    bool fullScreen;
    double to;    // 0: nothing happens
};

} // namespace

TEST(ClickZoomSteps, WholeStepsFromEachScaleInBothWindows)
{
    const StepCase cases[] = {
        {0.75, Qt::LeftButton, false, 1},        {0.75, Qt::RightButton, false, 1.0 / 3},
        {0.75, Qt::LeftButton, true, 2},         {0.75, Qt::RightButton, true, 0.5},
        {0.5, Qt::LeftButton, false, 1},         {1, Qt::LeftButton, false, 2},
        {1, Qt::RightButton, false, 0.5},        {1.5, Qt::LeftButton, true, 2},
        {2, Qt::RightButton, false, 1},          {9, Qt::LeftButton, false, 10},
        {10, Qt::LeftButton, false, 0},          {0.1, Qt::RightButton, false, 0},
        {0.1, Qt::RightButton, true, 0},         {1.0 / 9, Qt::RightButton, false, 0.1},
        {0.1, Qt::LeftButton, false, 1.0 / 9},   {4, Qt::MiddleButton, false, 4},
    };
    for (const StepCase &c : cases) {
        const std::optional<double> to = zoom::clickedScale(c.from, c.button, c.fullScreen);
        const std::string name = std::to_string(c.from) + (c.fullScreen ? " full screen" : " main") + " button " +
                                 std::to_string(int(c.button));
        if (c.to == 0) {
            EXPECT_FALSE(to.has_value()) << name;
            continue;
        }
        ASSERT_TRUE(to.has_value()) << name;
        EXPECT_DOUBLE_EQ(*to, c.to) << name;
    }
}

TEST(WindowFit, MinimumsTheScreenAndTheLargestSize)
{
    zoom::FitInput in;
    in.frameWidth = 120;
    in.frameHeight = 600;
    in.tabTop = 390;
    in.statusHeight = 330;
    in.left = 1500;
    in.top = 1500;
    in.screenRight = 24000;
    in.screenBottom = 15000;
    // A tiny picture: the smallest window.
    in.tab = 1;
    in.contentWidth = 300;
    in.contentHeight = 300;
    EXPECT_EQ(zoom::fittedWindow(in)->width, 5670);
    EXPECT_EQ(zoom::fittedWindow(in)->height, 2200);
    // A picture bigger than the screen: the window ends at the screen's edges.
    in.contentWidth = 45000;
    in.contentHeight = 40000;
    EXPECT_EQ(zoom::fittedWindow(in)->width, 22500);
    EXPECT_EQ(zoom::fittedWindow(in)->height, 13500);
    // And never beyond the largest Width and Height, whatever the screen.
    in.screenRight = in.screenBottom = 100000;
    EXPECT_EQ(zoom::fittedWindow(in)->width, 32767);
    EXPECT_EQ(zoom::fittedWindow(in)->height, 32767);
    // The browser: the grid plus its frame, at least the width of its view kind.
    in.tab = 0;
    in.contentWidth = 1000;
    in.contentHeight = 5000;
    for (const auto &[kind, width] : {std::pair{0, 4725.0}, std::pair{1, 6435.0}, std::pair{2, 6675.0}}) {
        in.viewKind = kind;
        EXPECT_EQ(zoom::fittedWindow(in)->width, width) << kind;
    }
    EXPECT_EQ(zoom::fittedWindow(in)->height, 5000 + 600 + 390 + 330 + 420 + 60);
    in.tab = 2;
    EXPECT_FALSE(zoom::fittedWindow(in).has_value());
    // A narrow picture under a player toolbar wider than the smallest window: the toolbar's
    // width with the frame; a wider picture goes by the picture.
    in.tab = 1;
    in.screenRight = 24000;
    in.toolbarWidth = 7500;
    const std::pair<double, double> pictures[] = {{300, 7500 + 120}, {9000, 9000 + 120 + 120}};
    for (const auto &[picture, width] : pictures) {
        in.contentWidth = picture;
        EXPECT_EQ(zoom::fittedWindow(in)->width, width) << picture;
    }
}

// The fitted window of a narrow picture shows the player toolbar to its last button (Mark).
TEST(WindowFit, ANarrowPictureKeepsThePlayerToolbarWhole)
{
    PlayerKit k;
    QDir().mkpath(k.kit.path("a"));
    QImage narrow(40, 300, QImage::Format_RGB32);
    narrow.fill(Qt::darkCyan);
    ASSERT_TRUE(narrow.save(k.kit.path("a/p0.bmp")));
    k.setList({"a"});
    App &app = k.app();
    app.panel().show();
    app.panel().resize(900, 700);
    k.onPictureTab();
    app.list.CurPict = 0;
    app.panel().mnu(QStringLiteral("mnuMag100"))->trigger();
    app.panel().mnu(QStringLiteral("mnuFit"))->trigger();
    ButtonBar &bar = *app.panel().ToolbarCmd;
    ASSERT_TRUE(bar.isButtonVisible(bar.position(QStringLiteral("Mark"))));
    // The window's inside holds every button the toolbar shows.
    EXPECT_GE(app.panel().inner()->width(), bar.sizeHint().width());
    EXPECT_GE(bar.width(), bar.sizeHint().width());
    EXPECT_LT(app.panel().width(), 900);   // fitted, not left as it was
}

TEST(ClickZoom, TheClickedPointStaysUnderThePointer)
{
    PlayerKit k;
    QDir().mkpath(k.kit.path("a"));
    QImage big(2000, 1500, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(k.kit.path("a/p0.bmp")));
    k.setList({"a"});
    App &app = k.app();
    app.panel().resize(900, 700);
    k.onPictureTab();
    app.list.CurPict = 0;
    app.panel().mnu(QStringLiteral("mnuMag50"))->trigger();
    ASSERT_DOUBLE_EQ(app.view.ShownScale, 0.5);
    StretchView &surface = *app.panel().ImgStretch;
    const QImage picture = app.buffer.ImgBak;
    const QSize before = surface.size();
    // A point in the middle of the picture, as the viewport sees it.
    const QPointF click(before.width() / 2.0, before.height() / 2.0);
    const QPointF inViewport = click + surface.pos();
    app.sizeCommands().ClickZoom(Qt::LeftButton, click.x(), click.y());
    EXPECT_DOUBLE_EQ(app.view.ShownScale, 1);
    EXPECT_EQ(surface.size(), picture.size());
    // The picture is still the decoded one, not a copy at the zoomed size.
    EXPECT_EQ(surface.picture().size(), picture.size());
    ASSERT_GT(surface.width(), app.panel().PicContena->width());
    const QPointF after = surface.pos() + QPointF(surface.width() / 2.0, surface.height() / 2.0);
    EXPECT_LE(std::abs(after.x() - inViewport.x()), 1.0);
    EXPECT_LE(std::abs(after.y() - inViewport.y()), 1.0);
}
