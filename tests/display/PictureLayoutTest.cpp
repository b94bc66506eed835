// The layout arithmetic to the twip, at 15 twips per pixel: a small picture centred without
// bars, one direction overflowing, both bars, the two fits, the scroll positions, the zoom text.
#include "viewer/PictureLayout.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::layout;

namespace {

constexpr double Tw = 15;   // twips per pixel
constexpr double Bar = 16 * Tw;

// The main window's picture tab with a viewport of w × h pixels, after a reset.
PictureViewFrame mainFrame(double w, double h)
{
    PictureViewFrame f;
    f.areaWidth = w * Tw;
    f.areaHeight = h * Tw;
    f.fitWidth = w * Tw;
    f.fitHeight = h * Tw;
    f.centreWidth = w * Tw;
    f.centreHeight = h * Tw;
    f.vBarWidth = Bar;
    f.hBarHeight = Bar;
    return f;
}

PictureViewGeometry viewportOf(const PictureViewFrame &f)
{
    PictureViewGeometry g;
    g.viewportWidth = f.areaWidth;
    g.viewportHeight = f.areaHeight;
    return g;
}

} // namespace

TEST(ZoomLayout, ASmallPictureIsCentredWithoutBars)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    const double scale = zoomLayout(g, f, 200 * Tw, 101 * Tw, true, 1, 0.5);
    EXPECT_EQ(scale, 1);
    EXPECT_FALSE(g.hBar.visible);
    EXPECT_FALSE(g.vBar.visible);
    EXPECT_EQ(g.viewportWidth, 15000);
    EXPECT_EQ(g.viewportHeight, 7500);
    EXPECT_EQ(g.width, 3000);
    EXPECT_EQ(g.height, 1515);
    EXPECT_EQ(g.left, 6000);
    EXPECT_EQ(g.top, 2992);    // (7500 - 1515) / 2 = 2992.5, the fraction dropped
}

TEST(ZoomLayout, TheZoomedSizeIsRoundedToWholeTwips)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    // 101 pixels at 25 %: 1515 × 0.25 = 378.75 → 379; at 75 %: 1136.25 → 1136.
    EXPECT_EQ(zoomLayout(g, f, 101 * Tw, 101 * Tw, true, 0.25, 1), 0.25);
    EXPECT_EQ(g.width, 379);
    zoomLayout(g, f, 101 * Tw, 101 * Tw, true, 0.75, 1);
    EXPECT_EQ(g.width, 1136);
    // 7 twips wide at 1.5: 10.5 rounds to the even 10.
    zoomLayout(g, f, 7, 7, true, 1.5, 1);
    EXPECT_EQ(g.width, 10);
}

TEST(ZoomLayout, OneDirectionOverflowingShowsOnlyThatBar)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    zoomLayout(g, f, 2000 * Tw, 100 * Tw, true, 1, 1);
    EXPECT_TRUE(g.hBar.visible);
    EXPECT_FALSE(g.vBar.visible);
    EXPECT_EQ(g.hBar.length, 15000);
    EXPECT_EQ(g.hBar.largeChange, 500);          // 15000 / 30000 × 1000
    EXPECT_EQ(g.viewportWidth, 15000);
    EXPECT_EQ(g.viewportHeight, 7500 - Bar);
    EXPECT_EQ(g.left, 0);                        // a new picture starts at its left edge
    EXPECT_EQ(g.top, 2880);                      // centred in the height the bar leaves

    g = viewportOf(f);
    zoomLayout(g, f, 100 * Tw, 1000 * Tw, true, 1, 1);
    EXPECT_FALSE(g.hBar.visible);
    EXPECT_TRUE(g.vBar.visible);
    EXPECT_EQ(g.vBar.length, 7500);
    EXPECT_EQ(g.vBar.largeChange, 500);
    EXPECT_EQ(g.viewportWidth, 15000 - Bar);
    EXPECT_EQ(g.top, 0);
    EXPECT_EQ(g.left, 6630);                     // (14760 - 1500) / 2
}

TEST(ZoomLayout, TheHorizontalBarCanMakeTheHeightOverflowToo)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    // 490 pixels high fits 500, but not the 484 that the horizontal bar leaves.
    zoomLayout(g, f, 2000 * Tw, 490 * Tw, true, 1, 1);
    EXPECT_TRUE(g.hBar.visible);
    EXPECT_TRUE(g.vBar.visible);
    EXPECT_EQ(g.viewportWidth, 15000 - Bar);
    EXPECT_EQ(g.viewportHeight, 7500 - Bar);
    EXPECT_EQ(g.hBar.length, 15000 - Bar);
    EXPECT_EQ(g.vBar.length, 7500 - Bar);
    EXPECT_EQ(g.vBar.largeChange, 988);          // 7260 / 7350 × 1000 = 987.8
    EXPECT_EQ(g.hBar.largeChange, 492);          // 14760 / 30000 × 1000
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 0);
}

TEST(ZoomLayout, KeepingThePositionClampsItToTheScrollRange)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    const struct {
        double top;       // before the layout
        int value;        // the vertical bar's value before
        double newTop;
        int newValue;
    } cases[] = {
        {-4000, 0, -4000, 500},      // inside the range: the value follows the position
        {-9000, 0, -7995, 1000},     // past the bottom edge
        {0, 700, 0, 0},              // at the top edge
        {250, 300, -2398.5, 300},    // was centred: the position follows the value
    };
    for (const auto &c : cases) {
        PictureViewGeometry g = viewportOf(f);
        g.top = c.top;
        g.vBar.value = c.value;
        // 1033 pixels high: 15495 twips, 7995 more than the viewport.
        zoomLayout(g, f, 100 * Tw, 1033 * Tw, false, 1, 2);
        EXPECT_DOUBLE_EQ(g.top, c.newTop) << c.top;
        EXPECT_EQ(g.vBar.value, c.newValue) << c.top;
    }
}

TEST(ZoomLayout, KeepingThePositionKeepsTheScale)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    EXPECT_EQ(zoomLayout(g, f, 100 * Tw, 100 * Tw, false, 4, 3), 3);
    EXPECT_EQ(g.width, 1500);
}

TEST(ZoomLayout, TheMainWindowLeavesATinyViewportHeightAlone)
{
    PictureViewFrame f = mainFrame(1000, 0);
    f.areaHeight = 10;
    PictureViewGeometry g = viewportOf(f);
    g.viewportHeight = 600;
    g.vBar.length = 900;
    zoomLayout(g, f, 100 * Tw, 100 * Tw, true, 1, 1);
    EXPECT_TRUE(g.vBar.visible);
    EXPECT_EQ(g.vBar.length, 900);
    EXPECT_EQ(g.viewportHeight, 600);

    // Full screen always sets them.
    f.fullScreen = true;
    g = viewportOf(f);
    zoomLayout(g, f, 100 * Tw, 100 * Tw, true, 1, 1);
    EXPECT_EQ(g.vBar.length, 10);
    EXPECT_EQ(g.viewportHeight, 10);
}

TEST(FitToFrame, EnlargesASmallPictureByFiveAndCentresIt)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    EXPECT_EQ(fitToFrame(g, f, 100 * Tw, 100 * Tw), 5);
    EXPECT_EQ(g.width, 500 * Tw);
    EXPECT_EQ(g.height, 500 * Tw);
    EXPECT_EQ(g.left, 250 * Tw);
    EXPECT_EQ(g.top, 0);
    EXPECT_FALSE(g.hBar.visible);
    EXPECT_FALSE(g.vBar.visible);
}

TEST(FitToFrame, ReducesALargePictureWithoutRoundingItsSize)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    // 3003 × 100 pixels: the width limits, at 15000 / 45045.
    const double factor = fitToFrame(g, f, 3003 * Tw, 100 * Tw);
    EXPECT_DOUBLE_EQ(factor, 15000.0 / 45045);
    EXPECT_DOUBLE_EQ(g.width, 15000);
    EXPECT_DOUBLE_EQ(g.height, 1500 * factor);   // 499.5…, not rounded
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 3500);                      // 7500 - 499.5… rounds to 7000, halved
}

TEST(FitBigOnly, ShowsAtTheZoomWhenItFitsAndReducesWhenNot)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    const struct {
        double width, height;   // pixels
        double scale;
        double shownWidth, shownHeight;  // pixels
    } cases[] = {
        {200, 100, 2, 400, 200},      // doubled it fits: shown at 2
        {1000, 100, 1, 1000, 100},    // doubled it is twice the frame's width: shown at 1, both ways
        {100, 500, 1, 100, 500},      // the same with the height
        {2000, 2000, 0.25, 500, 500}, // both overflow: the tighter direction wins
    };
    for (const auto &c : cases) {
        PictureViewGeometry g = viewportOf(f);
        EXPECT_DOUBLE_EQ(fitBigOnly(g, f, c.width * Tw, c.height * Tw, 2), c.scale) << c.width;
        EXPECT_DOUBLE_EQ(g.width, c.shownWidth * Tw) << c.width;
        EXPECT_DOUBLE_EQ(g.height, c.shownHeight * Tw) << c.width;
        EXPECT_EQ(g.left, (1000 - c.shownWidth) * Tw / 2) << c.width;
        EXPECT_EQ(g.top, (500 - c.shownHeight) * Tw / 2) << c.width;
    }
}

TEST(FitBigOnly, CentresAgainstTheFullScreenWindowsInnerSize)
{
    PictureViewFrame f = mainFrame(1000, 500);
    f.fullScreen = true;
    f.centreWidth = 1010 * Tw;
    f.centreHeight = 520 * Tw;
    PictureViewGeometry g = viewportOf(f);
    fitBigOnly(g, f, 100 * Tw, 100 * Tw, 1);
    EXPECT_EQ(g.left, 455 * Tw);
    EXPECT_EQ(g.top, 210 * Tw);
}

TEST(ScrollBars, ZeroShowsTheFirstEdgeAndAThousandTheLast)
{
    EXPECT_EQ(scrollPosition(15000, 30000, 0), 0);
    EXPECT_EQ(scrollPosition(15000, 30000, 1000), -15000);
    EXPECT_EQ(scrollPosition(15000, 30000, 10), -150);
}

TEST(ResetViewport, GivesTheBarsRoomBackAndTheirValuesZero)
{
    const PictureViewFrame f = mainFrame(1000, 500);
    PictureViewGeometry g = viewportOf(f);
    zoomLayout(g, f, 2000 * Tw, 490 * Tw, true, 1, 1);
    g.hBar.value = 400;
    g.vBar.value = 30;
    resetViewport(g, f);
    EXPECT_FALSE(g.hBar.visible);
    EXPECT_FALSE(g.vBar.visible);
    EXPECT_EQ(g.hBar.value, 0);
    EXPECT_EQ(g.vBar.value, 0);
    EXPECT_EQ(g.viewportWidth, 15000);
    EXPECT_EQ(g.viewportHeight, 7500);
}

TEST(ZoomText, WholePercentRoundedWithNothingForZero)
{
    EXPECT_EQ(zoomSuffix(1.0 / 3), " [33%]");
    EXPECT_EQ(zoomSuffix(2.0 / 3), " [67%]");
    EXPECT_EQ(zoomSuffix(0.125), " [13%]");       // 12.5 rounds away from zero
    EXPECT_EQ(zoomSuffix(4), " [400%]");
    EXPECT_EQ(zoomSuffix(0), " [%]");
    EXPECT_EQ(withZoomSuffix("640 x 480 [100%]", 0.5), "640 x 480 [50%]");
    EXPECT_EQ(withZoomSuffix("640 x 480 x 256", 2), "640 x 480 x 256 [200%]");
    EXPECT_EQ(withZoomSuffix("", 1), " [100%]");
}
