// The tape deck: modes and their periods, the tick's steps, wraps and ends, single steps and
// folder jumps in both windows, the buttons that show the running mode, and the ticks that
// must wait while a picture is still being shown.
#include "PlayerKit.h"

#include "browser/Navigator.h"
#include "viewer/KeyDispatch.h"
#include "viewer/Player.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class PlayerTest : public ::testing::Test
{
protected:
    PlayerTest() { k.app().cfg.PlaySpeed = 2; }
    App &app() { return k.app(); }
    Player &player() { return app().player(); }
    void run(const QString &word) { app().keyDispatch().RunCommand(word); }
    PlayerKit k;
};

struct ModeCase {
    const char *word;
    float speed;
    int direction;
    int intervalMs;
    int ticksPerPicture;
    int button;
};

} // namespace

TEST_F(PlayerTest, EachModeSetsItsDirectionIntervalPeriodAndButton)
{
    const ModeCase cases[] = {
        {"Fwd", 6, 1, 500, 6, 9},       {"Slow", 6, 1, 500, 18, 8},     {"Cue", 6, 1, 100, 1, 10},
        {"Revers", 6, -1, 500, 6, 3},   {"RevSlow", 6, -1, 500, 18, 4}, {"Rev", 6, -1, 100, 1, 2},
        // 0.5 s and 1.5 s a picture at the fastest send time, 5 and 15 minutes at the slowest.
        {"Fwd", 1, 1, 500, 1, 9},       {"Slow", 1, 1, 500, 3, 8},
        {"Fwd", 600, 1, 500, 600, 9},   {"Slow", 600, 1, 500, 1800, 8},
    };
    k.setList({"a", "a", "a"});
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.speed));
        player().StopShow();
        app().cfg.PlaySpeed = c.speed;
        run(QLatin1String(c.word));
        const PlayerState &p = app().playerState;
        EXPECT_EQ(p.PlayMode, QLatin1String(c.word));
        EXPECT_EQ(p.PlayDirection, c.direction);
        EXPECT_EQ(p.TicksPerPicture, c.ticksPerPicture);
        EXPECT_EQ(p.TicksLeft, 1);
        EXPECT_TRUE(k.timerOn());
        EXPECT_EQ(app().player().timerInterval(), c.intervalMs);
        EXPECT_EQ(k.playerBar().position(QLatin1String(c.word)), c.button);
        // The running mode shows pressed and cannot be clicked again.
        EXPECT_TRUE(k.playerBar().value(c.button));
        EXPECT_FALSE(k.playerBar().isButtonEnabled(c.button));
    }
}

TEST_F(PlayerTest, SlowAfterCueRunsOnHalfSecondTicks)
{
    app().cfg.PlaySpeed = 6;
    k.setList({"a", "a", "a"});
    run("Cue");
    run("Slow");
    EXPECT_EQ(app().player().timerInterval(), 500);
    EXPECT_EQ(app().playerState.TicksPerPicture, 18);   // 9 s a picture
    // Cue's button is released, Slow's pressed.
    EXPECT_FALSE(k.playerBar().value(10));
    EXPECT_TRUE(k.playerBar().isButtonEnabled(10));
    EXPECT_TRUE(k.playerBar().value(8));
}

struct RunCase {
    const char *name;
    const char *word;
    int start;           // CurPict when the mode starts
    bool repeat;
    QList<int> shown;    // CurPict after each tick, two ticks a picture
    bool runsOn;         // the show still runs after the last tick
    int pictures = 3;
};

TEST_F(PlayerTest, ShowsWrapAndEndAsTheRepeatSwitchSays)
{
    const RunCase cases[] = {
        {"forward from the first", "Fwd", 0, false, {1, 1, 2}, false},
        {"forward from the last wraps first", "Fwd", 2, false, {0, 0, 1, 1, 2}, false},
        {"forward past the end of the list", "Fwd", 5, false, {0, 0, 1}, true},
        {"forward repeating holds the last, then wraps", "Fwd", 0, true, {1, 1, 2, 2, 0, 0, 1}, true},
        {"reverse from the first starts at the last", "Revers", 0, false, {2, 2, 1, 1, 0}, false},
        {"reverse repeating holds the first, then wraps", "Revers", 1, true, {0, 0, 2, 2, 1}, true},
        // One picture is the first and the last: the show that starts on it ends on it.
        {"one picture forward", "Fwd", 0, false, {0}, false, 1},
        {"one picture reverse", "Revers", 0, false, {0}, false, 1},
        {"one picture repeating", "Fwd", 0, true, {0, 0, 0}, true, 1},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        k.setList(QStringList(c.pictures, QStringLiteral("a")));
        k.setRepeat(c.repeat);
        player().StopShow();
        app().list.CurPict = c.start;
        const int beeps = k.dialogs().beeps;
        run(QLatin1String(c.word));
        EXPECT_EQ(k.ticks(int(c.shown.size())), c.shown);
        EXPECT_EQ(k.timerOn(), c.runsOn);
        if (c.runsOn) {
            EXPECT_EQ(k.dialogs().beeps, beeps);
            continue;
        }
        // The end of a show without Repeat: stopped, released, one beep.
        EXPECT_EQ(app().playerState.PlayMode, QString());
        EXPECT_EQ(app().playerState.PlayDirection, 0);
        EXPECT_FALSE(Player::isModeWord(app().playerState.PlayMode));
        EXPECT_EQ(k.dialogs().beeps, beeps + 1);
        for (int pos : {2, 3, 4, 8, 9, 10}) {
            EXPECT_FALSE(k.playerBar().value(pos)) << pos;
            EXPECT_TRUE(k.playerBar().isButtonEnabled(pos)) << pos;
        }
    }
}

TEST_F(PlayerTest, TheRunningModeAgainChangesNothingAndStopTwiceIsHarmless)
{
    k.setList({"a", "a", "a"});
    run("Fwd");
    k.ticks(2);
    const int ticksLeft = app().playerState.TicksLeft;
    run("Fwd");
    EXPECT_EQ(app().playerState.TicksLeft, ticksLeft);
    EXPECT_EQ(k.ticks(1), QList<int>{1});
    run("Stop");
    run("Stop");
    EXPECT_FALSE(k.timerOn());
    EXPECT_EQ(app().playerState.PlayMode, QString());
    EXPECT_TRUE(k.playerBar().isButtonEnabled(9));
}

TEST_F(PlayerTest, AnEmptyListTakesNoStep)
{
    k.setList({});
    run("Fwd");
    EXPECT_EQ(k.ticks(3), (QList<int>{-1, -1, -1}));
    EXPECT_TRUE(k.timerOn());
}

struct StepCase {
    PlayWindow window;
    const char *word;
    int start;
    int expected;
    int beeps;
};

TEST_F(PlayerTest, StepsAndFolderJumpsInBothWindows)
{
    // Folders a (0, 1), b (2, 3, 4), c (5, 6).
    const StepCase cases[] = {
        {PlayWindow::Main, "PrevDir", 3, 1, 0},       // from the middle of b to the last of a
        {PlayWindow::Main, "PrevDir", 2, 1, 0},
        {PlayWindow::Main, "PrevDir", 1, 0, 0},
        {PlayWindow::Main, "PrevDir", 0, 0, 0},       // nothing at the first
        {PlayWindow::Main, "NextDir", 0, 2, 0},
        {PlayWindow::Main, "NextDir", 5, 6, 0},       // the last folder ends on the last picture
        {PlayWindow::Main, "NextDir", 6, 6, 0},       // nothing at the last
        {PlayWindow::FullScreen, "PrevDir", 3, 1, 0},
        {PlayWindow::FullScreen, "NextDir", 5, 6, 0},
        {PlayWindow::FullScreen, "NextDir", 6, 0, 0}, // full screen goes on to the first
        {PlayWindow::FullScreen, "NextDir", 7, 7, 0}, // but nothing past the last
        {PlayWindow::Main, "Prev", 3, 2, 0},
        {PlayWindow::Main, "Prev", 0, 0, 1},          // the main window beeps at either end
        {PlayWindow::Main, "Next", 6, 6, 1},
        {PlayWindow::Main, "Next", 5, 6, 0},
        {PlayWindow::FullScreen, "Prev", 0, 0, 0},    // full screen stays silent
        {PlayWindow::FullScreen, "Next", 6, 6, 0},
    };
    k.setList({"a", "a", "b", "b", "b", "c", "c"});
    for (const StepCase &c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.window == PlayWindow::Main ? " main from " : " full screen from ") +
                     std::to_string(c.start));
        app().list.CurPict = c.start;
        const int beeps = k.dialogs().beeps;
        player().PlayCommand(QLatin1String(c.word), c.window);
        EXPECT_EQ(app().list.CurPict, c.expected);
        EXPECT_EQ(k.dialogs().beeps - beeps, c.beeps);
    }
}

TEST_F(PlayerTest, StepsLeaveARunningShowRunning)
{
    k.setList({"a", "a", "b", "b"});
    app().list.CurPict = 0;
    run("Cue");
    run("NextDir");
    EXPECT_EQ(app().list.CurPict, 2);
    EXPECT_TRUE(k.timerOn());
    EXPECT_EQ(app().player().timerInterval(), 100);
    run("Prev");
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Cue"));
    EXPECT_EQ(k.ticks(1), QList<int>{2});
}

TEST_F(PlayerTest, NoStepWhileTheViewerOrTheLibraryIsBusy)
{
    k.setList({"a", "a", "a"});
    app().list.CurPict = 0;
    run("Fwd");
    for (bool BusyFlags::*flag : {&BusyFlags::LhaBusy, &BusyFlags::GvBusy}) {
        app().busy.*flag = true;
        const int at = app().list.CurPict;
        EXPECT_EQ(k.ticks(5), QList<int>(5, at));
        // The period ran out meanwhile: the first tick after the work steps.
        app().busy.*flag = false;
        EXPECT_EQ(k.ticks(1), QList<int>{at + 1});
    }
}

TEST_F(PlayerTest, ADriveQuestionWaitsAloneAndItsCancelStopsTheShow)
{
    putPictures(k.kit.path("a"), {"p0.bmp", "p1.bmp"});
    k.setList({"a", "a"});
    k.kit.fs().failures.append({QStringLiteral("readFile"), QStringLiteral("p1.bmp"), 71, -1});
    app().list.CurPict = 0;
    run("Cue");
    // The timer goes on ticking while the question waits for its answer.
    k.dialogs().whileAsking = [this](const QString &) { k.ticks(20); };
    k.ticks(1);
    EXPECT_EQ(k.dialogs().asked.size(), 1);
    EXPECT_TRUE(k.dialogs().asked[0].text.endsWith(QStringLiteral("ﾄﾞﾗｲﾌﾞが準備されていません。")));
    EXPECT_FALSE(k.timerOn());
    EXPECT_EQ(app().playerState.PlayMode, QString());
    EXPECT_EQ(app().playerState.PlayDirection, 0);
    EXPECT_TRUE(k.playerBar().isButtonEnabled(10));
}

TEST_F(PlayerTest, FirstAndLastWaitForThePictureTab)
{
    k.setList({"a", "a", "a"});
    app().list.CurPict = 1;
    app().panel().mnu(QStringLiteral("mnuDispEnd"))->trigger();
    EXPECT_EQ(app().list.CurPict, 2);
    EXPECT_TRUE(app().view.PictPending);   // not shown on the browser tab
    k.onPictureTab();
    app().panel().mnu(QStringLiteral("mnuDispTop"))->trigger();
    EXPECT_EQ(app().list.CurPict, 0);
    EXPECT_FALSE(app().view.PictPending);
}

TEST_F(PlayerTest, TheRepeatItemFlipsItsMark)
{
    QAction *repeat = app().panel().mnu(QStringLiteral("mnuRepeat"));
    const bool before = repeat->isChecked();
    repeat->trigger();
    EXPECT_NE(repeat->isChecked(), before);
    EXPECT_EQ(player().repeatOn(), !before);
}

TEST_F(PlayerTest, LeavingThePictureTabStopsTheShow)
{
    k.setList({"a", "a", "a"});
    for (int tab : {0, 2}) {
        k.onPictureTab();
        run("Revers");
        ASSERT_TRUE(k.timerOn());
        app().panel().SSTabPanel->setTab(tab);
        EXPECT_FALSE(k.timerOn()) << tab;
        EXPECT_EQ(app().playerState.PlayMode, QString()) << tab;
    }
}

TEST_F(PlayerTest, TheToolbarRunsItsWordsAndTheMarkButtonMarks)
{
    k.setList({"a", "a", "a"});
    k.onPictureTab();
    ButtonBar &bar = k.playerBar();
    bar.click(bar.position("Cue"));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Cue"));
    // The pressed mode button is disabled: a click on it does nothing.
    bar.click(bar.position("Cue"));
    EXPECT_EQ(app().playerState.TicksLeft, 1);
    app().list.CurPict = 1;
    bar.click(bar.position("Mark"));
    EXPECT_EQ(app().list.SelList.mid(0, 2), (QVector<int>{1, 1}));
    bar.click(bar.position("Mark"));
    EXPECT_EQ(app().list.selCount(), 0);
}

TEST_F(PlayerTest, CommandsWaitForTheLibrary)
{
    k.setList({"a", "a", "a"});
    app().busy.LhaBusy = true;
    run("Fwd");
    run("Next");
    EXPECT_EQ(app().playerState.PlayMode, QString());
    EXPECT_EQ(app().list.CurPict, -1);
}

// Shows that start by themselves: the command line with AutoStart, an album opened with AutoAlbum.
TEST(AutomaticShow, TheCommandLineStartsWithTheFirstPictureHeldAFullPeriod)
{
    Kit kit({{"AutoStart", "1"}, {"Speed", "4"}});
    putPictures(kit.path("p"), {"a.bmp", "b.bmp"});
    const QString album = kit.path("lists/Trip.lvl");
    writeBytes(album, (kit.path("p/a.bmp") + "\r\n" + kit.path("p/b.bmp") + "\r\n").toUtf8());
    App &app = kit.start({album});
    EXPECT_EQ(app.panel().SSTabPanel->Tab(), 1);
    EXPECT_EQ(app.playerState.PlayMode, QStringLiteral("Fwd"));
    EXPECT_EQ(app.list.CurPict, 0);
    EXPECT_FALSE(app.view.PictPending);
    EXPECT_EQ(app.playerState.TicksLeft, 4);
    for (int i = 0; i < 3; ++i)
        app.player().Tick();
    EXPECT_EQ(app.list.CurPict, 0);
    app.player().Tick();
    EXPECT_EQ(app.list.CurPict, 1);
}

TEST(AutomaticShow, AnAlbumFromThePlaceListPlaysFromItsFirstPicture)
{
    Kit kit({{"AutoAlbum", "1"}, {"Speed", "2"}});
    putPictures(kit.path("p"), {"a.bmp", "b.bmp"});
    const QString album = kit.albumFolder() + QStringLiteral("/Trip.lvl");
    writeBytes(album, (kit.path("p/a.bmp") + "\r\n" + kit.path("p/b.bmp") + "\r\n").toUtf8());
    App &app = kit.start();
    // Something of another list was shown before.
    app.view.PictPending = false;
    Navigator &nav = app.navigator();
    int row = -1;
    for (int i = 0; i < nav.placeCount(); ++i)
        if (nav.placePath(i) == album)
            row = i;
    ASSERT_GE(row, 0);
    nav.selectPlace(row);
    EXPECT_EQ(app.panel().SSTabPanel->Tab(), 1);
    EXPECT_EQ(app.playerState.PlayMode, QStringLiteral("Fwd"));
    EXPECT_EQ(app.list.CurPict, 0);
    EXPECT_FALSE(app.view.PictPending);
    app.player().Tick();
    EXPECT_EQ(app.list.CurPict, 0);
    app.player().Tick();
    EXPECT_EQ(app.list.CurPict, 1);
}
