// Keys on the picture tab: the bound commands in index order, the mark key, the scroll keys
// and their clamps, and what the busy viewer and the other tabs leave alone.
#include "PlayerKit.h"

#include "core/PanelDispatch.h"
#include "viewer/KeyBindings.h"
#include "viewer/KeyDispatch.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int N = 78, Space = 32, PageDown = 34, Left = 37, Up = 38, Right = 39, Down = 40;

class KeyRules : public ::testing::Test
{
protected:
    KeyRules()
    {
        k.setList({"a", "a", "a"});
        k.app().list.CurPict = 1;
        k.onPictureTab();
    }
    App &app() { return k.app(); }
    bool key(int code, bool shiftCtrlOrAlt = false) { return app().keyDispatch().KeyDown(code, shiftCtrlOrAlt); }
    bool markPressed() { return k.playerBar().value(k.playerBar().position("Mark")); }
    // A bar shown at `value` with the picture bars' small step and the given page.
    QScrollBar &bar(QScrollBar *b, int value, int page = 100)
    {
        b->show();
        b->setPageStep(page);
        b->setValue(value);
        return *b;
    }
    PlayerKit k;
};

} // namespace

TEST_F(KeyRules, ABoundKeyRunsItsCommandOnlyWithoutShiftCtrlOrAlt)
{
    EXPECT_FALSE(key(N, true));
    EXPECT_EQ(app().playerState.PlayMode, QString());
    EXPECT_TRUE(key(N));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Fwd"));
    // On the browser tab the same key does nothing.
    app().keyDispatch().RunCommand("Stop");
    app().panel().SSTabPanel->setTab(0);
    EXPECT_FALSE(key(N));
    EXPECT_EQ(app().playerState.PlayMode, QString());
}

TEST_F(KeyRules, AKeyBoundTwiceRunsTheFirstEntryAndBeatsTheMarkKey)
{
    auto &keys = app().keys.CommandKeys;
    keys[1] = N;    // Rev
    keys[keys::entryOf(u"Mark")] = N;
    EXPECT_TRUE(key(N));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Rev"));
    EXPECT_FALSE(markPressed());
    // With Shift no command matches, and the mark key acts whatever is held.
    EXPECT_TRUE(key(N, true));
    EXPECT_TRUE(markPressed());
    EXPECT_TRUE(app().list.isMarked(1));
}

TEST_F(KeyRules, TheMarkKeyFlipsTheButtonAndTheMark)
{
    EXPECT_TRUE(key(Space));
    EXPECT_TRUE(markPressed());
    EXPECT_EQ(app().list.SelList.mid(0, 2), (QVector<int>{1, 1}));
    EXPECT_TRUE(key(Space, true));
    EXPECT_FALSE(markPressed());
    EXPECT_EQ(app().list.selCount(), 0);
}

// A load inside GV's exchange must not be joined by a second one: keys and buttons both wait.
TEST_F(KeyRules, WhileGvIsAtWorkNeitherACommandKeyNorAButtonStartsAnything)
{
    app().busy.GvBusy = true;
    EXPECT_FALSE(key(N));
    EXPECT_EQ(app().playerState.PlayMode, QString());
    k.playerBar().click(k.playerBar().position("Cue"));
    EXPECT_EQ(app().playerState.PlayMode, QString());
    app().busy.GvBusy = false;
    k.playerBar().click(k.playerBar().position("Cue"));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Cue"));
}

struct ScrollCase {
    const char *name;
    int code;
    bool held;
    bool vertical;     // which bar is expected to move
    int from;
    int to;
};

TEST_F(KeyRules, ScrollKeysMoveTheShownBarsWithinTheirRange)
{
    const ScrollCase cases[] = {
        {"page down clamps at the end", PageDown, false, true, 950, 1000},
        {"page down", PageDown, false, true, 100, 200},
        {"up with Shift is a page", Up, true, true, 500, 400},
        {"up", Up, false, true, 500, 490},
        {"up clamps at 0", Up, false, true, 5, 0},
        {"down with Ctrl is a page", Down, true, true, 500, 600},
        {"left alone moves by 10", Left, false, false, 500, 490},
        {"right with Alt is a page", Right, true, false, 950, 1000},
        {"left with Shift clamps at 0", Left, true, false, 30, 0},
    };
    FrmPanel &f = app().panel();
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.name);
        QScrollBar &moved = bar(c.vertical ? f.VScrlPict : f.HScrlPict, c.from);
        QScrollBar &other = bar(c.vertical ? f.HScrlPict : f.VScrlPict, 300);
        // Scroll keys are not consumed.
        EXPECT_FALSE(key(c.code, c.held));
        EXPECT_EQ(moved.value(), c.to);
        EXPECT_EQ(other.value(), 300);
    }
    // A hidden bar does not move.
    f.VScrlPict->hide();
    f.VScrlPict->setValue(500);
    key(PageDown);
    EXPECT_EQ(f.VScrlPict->value(), 500);
}

TEST_F(KeyRules, AnArrowBoundToACommandStepsInsteadOfScrolling)
{
    app().keys.CommandKeys[6] = Right;   // Next
    bar(app().panel().HScrlPict, 500);
    // Consumed by the command: the scroll keys are not reached.
    EXPECT_TRUE(key(Right));
    EXPECT_EQ(app().list.CurPict, 2);
}

TEST_F(KeyRules, TheBrowserTabScrollsItsOwnBarsOnly)
{
    app().panel().SSTabPanel->setTab(0);
    FrmPanel &f = app().panel();
    QScrollBar &grid = bar(f.VScrlBrowser, 100);
    QScrollBar &picture = bar(f.VScrlPict, 100);
    EXPECT_FALSE(key(Down));
    EXPECT_EQ(grid.value(), 110);
    EXPECT_EQ(picture.value(), 100);
    EXPECT_FALSE(key(Space));
    EXPECT_EQ(app().list.selCount(), 0);
}

TEST_F(KeyRules, AKeyEventReachesTheRulesAsItsWindowsCode)
{
    QKeyEvent n(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_TRUE(app().dispatch().keyDown(&n));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Fwd"));
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
    EXPECT_FALSE(app().dispatch().keyDown(&shifted));
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Fwd"));
}
