// The grid's keys and presses decided from the list and the grid's state alone, against the fake
// main window: the cell a key reaches, the scroll that brings it into view, the tab it asks for,
// the frames drawn into the surface's image and the pop-up menu a right press opens. No FrmPanel
// is made.
#include "AppSandbox.h"
#include "PictureList.h"

#include "browser/GridKeys.h"
#include "browser/ListState.h"
#include "browser/Selection.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailGrid.h"
#include "core/ProgramState.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int BackspaceCode = 8, TabCode = 9, EndCode = 35, HomeCode = 36, RightCode = 39, DownCode = 40;

// 22 pictures in four columns of 100 pixels: six rows on a surface of 600, of which a viewport
// of 250 shows two and a half; the vertical bar runs from 0 to 1000 over the 350 it hides.
class GridOnFakeWindow : public ::testing::Test
{
protected:
    GridOnFakeWindow() : box(overFakeWindow()), app(box.openWindow()), w(box.fakeWindow().grid())
    {
        app.window.Tab = tab::Browser;
        listPictures(app.list, QStringLiteral("/pictures/"), 22);
        app.grid.GridCols = 4;
        app.grid.CellSize = 100;
        app.grid.PicSelected = QImage(100, 100, QImage::Format_RGB32);
        w.surfaceImage = w.makeImage(QSize(400, 600));
        w.surfaceImage.fill(lines::GridGrey);
        w.size = QSize(400, 600);
        w.viewport = QRect(4, 24, 400, 250);
        w.vertical.shown = true;
        // The window's bars tell the grid of their changes, as the real ones do.
        w.scrolled = [this] { app.thumbnails().BrowserScrolled(); };
    }

    bool key(int code, int shift = ShiftNone) { return GridKeys(app).KeyDown(code, shift); }
    QVector<int> selected() const { return app.list.SelList.mid(1, app.list.SelList[0]); }
    // The top edge of a cell's raised frame, where the selection draws it.
    QRgb frameTop(int cell) const { return w.surfaceImage.pixel(cell % 4 * 100 + 40, cell / 4 * 100 + 2); }

    AppSandbox box;
    App &app;
    FakeGridWindow &w;
};

} // namespace

TEST_F(GridOnFakeWindow, AMoveKeyScrollsTheCellItReachesIntoView)
{
    const struct {
        int code;
        int cell;
        int barValue;    // 0 to 1000 over the 350 pixels hidden
        int surfaceTop;  // where the surface then lies in the viewport
    } moves[] = {
        {EndCode, 21, 1000, -350},
        {HomeCode, 0, 0, 0},
        {DownCode, 4, 0, 0},
        // Row 2 ends at 300, 50 below the view: the bar moves by 50 of the 350 hidden.
        {DownCode, 8, 143, -50},
        {RightCode, 9, 143, -50},
    };
    app.selection().ClickCell(0, ShiftNone);
    for (const auto &m : moves) {
        SCOPED_TRACE(testing::Message() << "key " << m.code);
        EXPECT_TRUE(key(m.code));
        EXPECT_EQ(selected(), QVector<int>{m.cell});
        EXPECT_EQ(app.list.CurPict, m.cell);
        EXPECT_EQ(w.vertical.value, m.barValue);
        EXPECT_EQ(w.pos.y(), m.surfaceTop);
    }
}

TEST_F(GridOnFakeWindow, CtrlTabAsksForTheNextTabRoundTheStrip)
{
    const struct {
        int from;
        int shift;
        int to;
    } turns[] = {
        {tab::Browser, CtrlKey, tab::Picture},
        {tab::Picture, CtrlKey, tab::Tree},
        {tab::Tree, CtrlKey, tab::Browser},
        {tab::Browser, CtrlKey | ShiftKey, tab::Tree},
        {tab::Picture, CtrlKey | ShiftKey, tab::Browser},
    };
    FakePlacesWindow &places = box.fakeWindow().places();
    for (const auto &t : turns) {
        app.window.Tab = t.from;
        places.shownTab = -1;
        EXPECT_TRUE(key(TabCode, t.shift));
        EXPECT_EQ(places.shownTab, t.to) << "from " << t.from << " shift " << t.shift;
    }
    // With Alt it is no tab key, nor a grid key.
    app.window.Tab = tab::Browser;
    places.shownTab = -1;
    EXPECT_FALSE(key(TabCode, CtrlKey | AltKey));
    EXPECT_EQ(places.shownTab, -1);
}

TEST_F(GridOnFakeWindow, BackspaceGoesNowhereWhileTheUpButtonIsDisabled)
{
    box.fakeWindow().commands().setButtonEnabled(Toolbar::Browser, QStringLiteral("upFolder"), false);
    EXPECT_TRUE(key(BackspaceCode));
    EXPECT_EQ(app.list.CurFolder, QStringLiteral("/pictures/"));
    EXPECT_EQ(app.list.PictCount, 22);
}

TEST_F(GridOnFakeWindow, TheSelectionsFramesAreDrawnIntoTheSurfacesImage)
{
    const QRgb grey = QColor(lines::GridGrey).rgb(), white = QColor(Qt::white).rgb();
    app.selection().ClickCell(5, ShiftNone);
    EXPECT_EQ(frameTop(5), white);
    EXPECT_EQ(frameTop(6), grey);
    w.repainted.clear();
    app.selection().ClickCell(6, ShiftNone);
    EXPECT_EQ(frameTop(5), grey);
    EXPECT_EQ(frameTop(6), white);
    EXPECT_FALSE(w.repainted.isEmpty());
    // In a band the image holds rows from imageTop on: a frame lands that much higher in it.
    w.surfaceImage.fill(lines::GridGrey);
    w.top = 100;
    app.selection().ClickCell(5, ShiftNone);
    EXPECT_EQ(w.surfaceImage.pixel(5 % 4 * 100 + 40, 5 / 4 * 100 + 2 - 100), white);
}

TEST_F(GridOnFakeWindow, ARightPressOpensThePopUpMenuOnlyWhereAProgramIsSet)
{
    app.types.TypeTable[2].ExtProgram = QStringLiteral("/usr/bin/viewer");
    app.list.PictList[6].TypeNo = 2;
    FakeCommandWindow &commands = box.fakeWindow().commands();
    const struct {
        double x, y;
        Qt::MouseButton button;
        bool execEnabled;
        QStringList popUps;
    } presses[] = {
        {250, 150, Qt::RightButton, true, {QStringLiteral("mnuRightClick")}},   // cell 6
        {150, 150, Qt::RightButton, false, {}},                                // cell 5: no program
        {250, 150, Qt::LeftButton, true, {}},
    };
    for (const auto &p : presses) {
        commands.popUps.clear();
        app.selection().MouseDown(p.button, ShiftNone, p.x, p.y);
        EXPECT_EQ(commands.menuEnabled(QStringLiteral("mnuExec")), p.execEnabled) << p.x << "," << p.y;
        EXPECT_EQ(commands.popUps, p.popUps) << p.x << "," << p.y;
    }
}
