// The player's decisions read back from the fake main window, no FrmPanel made: the running
// mode's buttons and images, the show's steps from the tick and the Repeat switch, the
// full-screen view with its floating toolbar, Mark and way out, and the scroll keys.
#include "AppSandbox.h"

#include "browser/ListState.h"
#include "core/ProgramState.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyBindings.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureLayout.h"
#include "viewer/Player.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class PlayerOnFakeWindow : public ::testing::Test
{
protected:
    PlayerOnFakeWindow() : box(overFakeWindow()), app(box.openWindow())
    {
        app.window.Tab = tab::Browser;
        app.cfg.PlaySpeed = 1;
        keys::FillKeyTables(app.keys);
        setList(3);
    }

    // Pictures that need not exist: a missing one is shown as a line of text.
    void setList(int pictures)
    {
        ListState &l = app.list;
        l.PictList = QVector<PictEntry>(pictures + 1);
        for (int i = 0; i < pictures; ++i) {
            l.PictList[i].Folder = box.scratch() + QStringLiteral("/a/");
            l.PictList[i].FileName = QStringLiteral("p%1.bmp").arg(i);
        }
        l.PictCount = pictures;
        l.DirCount = 0;
        l.ViewKind = int(ViewKindCode::Album);
        l.SelList = QVector<int>(l.PictCount + 2, 0);
        l.CurPict = -1;
    }

    QList<int> ticks(int n)
    {
        QList<int> shown;
        for (int i = 0; i < n; ++i) {
            app.player().Tick();
            shown.append(app.list.CurPict);
        }
        return shown;
    }

    FakeMainWindow &window() { return box.fakeWindow(); }
    bool pressed(const QString &key) { return window().commands().buttonPressed(Toolbar::Player, key); }
    bool enabled(const QString &key) { return window().commands().buttonEnabled(Toolbar::Player, key); }

    AppSandbox box;
    App &app;
};

struct ModeButton {
    const char *word;
    int image;   // the button's image; the next one shows the mode running
    int intervalMs;
};

const ModeButton ModeButtons[] = {
    {"Fwd", 13, 500}, {"Slow", 11, 500}, {"Cue", 15, 100}, {"Revers", 4, 500}, {"RevSlow", 6, 500}, {"Rev", 2, 100},
};

} // namespace

TEST_F(PlayerOnFakeWindow, TheRunningModeShowsPressedDisabledAndInItsActiveImage)
{
    for (const ModeButton &running : ModeButtons) {
        SCOPED_TRACE(running.word);
        app.keyDispatch().RunCommand(QLatin1String(running.word));
        EXPECT_EQ(app.playerState.PlayMode, QLatin1String(running.word));
        EXPECT_EQ(app.player().timerInterval(), running.intervalMs);
        for (const ModeButton &b : ModeButtons) {
            const QString key = QLatin1String(b.word);
            const bool on = b.word == running.word;
            EXPECT_EQ(pressed(key), on) << b.word;
            EXPECT_EQ(enabled(key), !on) << b.word;
            EXPECT_EQ(window().viewer().buttonImages.value(key), on ? b.image + 1 : b.image) << b.word;
        }
    }
    app.keyDispatch().RunCommand(QStringLiteral("Stop"));
    EXPECT_FALSE(app.player().timerRunning());
    for (const ModeButton &b : ModeButtons) {
        EXPECT_FALSE(pressed(QLatin1String(b.word))) << b.word;
        EXPECT_EQ(window().viewer().buttonImages.value(QLatin1String(b.word)), b.image) << b.word;
    }
}

TEST_F(PlayerOnFakeWindow, TheTickStepsAndEndsAsTheRepeatItemSays)
{
    struct Case {
        bool repeat;
        QList<int> shown;   // CurPict after each tick of Cue, one tick a picture
        bool runsOn;
    };
    const Case cases[] = {{false, {0, 1, 2}, false}, {true, {0, 1, 2, 0, 1}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.repeat ? "repeating" : "once");
        if (app.playerState.Repeat != c.repeat)
            app.player().mnuRepeat();
        EXPECT_EQ(window().commands().menuChecked(QStringLiteral("mnuRepeat")), c.repeat);
        app.list.CurPict = -1;
        const int beeps = box.dialogs().beeps;
        app.keyDispatch().RunCommand(QStringLiteral("Cue"));
        EXPECT_EQ(ticks(int(c.shown.size())), c.shown);
        EXPECT_EQ(app.player().timerRunning(), c.runsOn);
        EXPECT_EQ(box.dialogs().beeps - beeps, c.runsOn ? 0 : 1);
        // The end of a show releases its button.
        EXPECT_EQ(pressed(QStringLiteral("Cue")), c.runsOn);
        app.player().StopShow();
    }
}

TEST_F(PlayerOnFakeWindow, FullScreenShowsTheToolbarAtThePointerRunsTheShowAndGivesTheWindowBack)
{
    FullScreen &fs = app.fullScreen();
    FakeViewerWindow &viewer = window().viewer();
    fs.OpenFullScreen();
    ASSERT_NE(viewer.screen, nullptr);
    FakeScreenWindow &screen = *viewer.screen;
    EXPECT_TRUE(screen.shown);
    EXPECT_TRUE(viewer.mainHidden);
    EXPECT_TRUE(app.view.FullScreenOn);
    // Opened from the browser: the first picture, drawn into the full-screen view.
    EXPECT_EQ(app.list.CurPict, 0);
    EXPECT_TRUE(screen.view.surfaceShown);
    EXPECT_FALSE(viewer.view.surfaceShown);

    // A right press shows the toolbar where the pointer lands on it; a second one hides it.
    fs.ShowScreenToolbar(12000, 7500);
    EXPECT_TRUE(screen.toolbarVisible);
    EXPECT_EQ(screen.toolbarAt, screenToolbarPlace(12000, 7500, 6975, 390, 20490, 11520));
    fs.ShowScreenToolbar(12000, 7500);
    EXPECT_FALSE(screen.toolbarVisible);

    // A mode from the toolbar hides it and shows in both windows.
    fs.ShowScreenToolbar(100, 100);
    fs.screenToolbarClicked(QStringLiteral("Fwd"));
    EXPECT_FALSE(screen.toolbarVisible);
    EXPECT_EQ(app.playerState.PlayMode, QStringLiteral("Fwd"));
    EXPECT_EQ(screen.images.value(QStringLiteral("Fwd")), 14);
    EXPECT_EQ(viewer.buttonImages.value(QStringLiteral("Fwd")), 14);

    // The Mark key marks the picture shown, and both Mark buttons show it.
    EXPECT_TRUE(app.keyDispatch().ScreenKeyDown(32, false));
    EXPECT_TRUE(app.list.isMarked(0));
    EXPECT_TRUE(screen.pressed.value(QStringLiteral("Mark")));
    EXPECT_TRUE(pressed(QStringLiteral("Mark")));

    // Escape closes the view; off the picture tab the show stops.
    EXPECT_TRUE(app.keyDispatch().ScreenKeyDown(27, false));
    EXPECT_EQ(viewer.screen, nullptr);
    EXPECT_FALSE(viewer.mainHidden);
    EXPECT_FALSE(fs.isOpen());
    EXPECT_FALSE(app.view.FullScreenOn);
    EXPECT_FALSE(app.player().timerRunning());
    EXPECT_EQ(app.playerState.PlayMode, QStringLiteral("Stop"));
    EXPECT_FALSE(pressed(QStringLiteral("Fwd")));
}

// The scroll keys move the bars that show, on either tab, clamped to their range; on the picture
// tab the picture follows its bar.
TEST_F(PlayerOnFakeWindow, ScrollKeysMoveTheShownBarsOfEitherTab)
{
    struct Case {
        const char *name;
        int tab;
        int code;
        bool shiftCtrlOrAlt;
        int vertical, horizontal;   // the bars' values afterwards, from 990 and 500
    };
    const Case cases[] = {
        {"PageDown stops at the end", tab::Picture, 34, false, 1000, 500},
        {"PageUp", tab::Picture, 33, false, 740, 500},
        {"Down", tab::Picture, 40, false, 1000, 500},
        {"Up with Shift a page", tab::Picture, 38, true, 740, 500},
        {"Left", tab::Picture, 37, false, 990, 490},
        {"Right with Ctrl a page", tab::Picture, 39, true, 990, 750},
        {"PageUp on the grid", tab::Browser, 33, false, 740, 500},
        {"Right on the grid", tab::Browser, 39, false, 990, 510},
        {"no scroll key", tab::Picture, 81, false, 990, 500},
    };
    keys::FillKeyTables(app.keys);
    FakePictureView &view = window().viewer().view;
    view.scrolled = [this] { app.display().ScrollChanged(); };
    FakeGridWindow &grid = window().grid();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app.window.Tab = c.tab;
        // A picture twice the viewport's size each way, both bars showing.
        view.placed.width = 2 * view.placed.viewportWidth;
        view.placed.height = 2 * view.placed.viewportHeight;
        for (ScrollBarTw *b : {&view.placed.vBar, &view.placed.hBar}) {
            b->visible = true;
            b->largeChange = 250;
        }
        view.setBarValue(Qt::Vertical, 990);
        view.setBarValue(Qt::Horizontal, 500);
        for (GridBar which : {GridBar::Vertical, GridBar::Horizontal}) {
            grid.setBarShown(which, true);
            grid.setBarPageStep(which, 250);
        }
        grid.setBarValue(GridBar::Vertical, 990);
        grid.setBarValue(GridBar::Horizontal, 500);

        app.keyDispatch().KeyDown(c.code, c.shiftCtrlOrAlt);
        if (c.tab == tab::Picture) {
            const PictureViewGeometry &g = view.placed;
            EXPECT_EQ(g.vBar.value, c.vertical);
            EXPECT_EQ(g.hBar.value, c.horizontal);
            EXPECT_EQ(g.top, layout::scrollPosition(g.viewportHeight, g.height, c.vertical));
            EXPECT_EQ(g.left, layout::scrollPosition(g.viewportWidth, g.width, c.horizontal));
        } else {
            EXPECT_EQ(grid.barValue(GridBar::Vertical), c.vertical);
            EXPECT_EQ(grid.barValue(GridBar::Horizontal), c.horizontal);
        }
    }
}
