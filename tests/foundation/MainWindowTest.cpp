// The main window's frame: menus with their captions and shortcuts, both toolbars, the tabs,
// and which browser buttons each view shows.
#include "AppSandbox.h"

#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/TabPanel.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

// The top-level captions are compared as one ordered list, so an added, missing or moved menu
// fails the test. The items below are looked up by name, so their place within a menu is not
// checked.
TEST(MainWindow, MenuBarInOrderWithShortcuts)
{
    AppSandbox box;
    App &app = box.start();
    QStringList top;
    for (QAction *a : app.panel().menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&?)"}));
    // An empty shortcut is an expectation too: it becomes an empty QKeySequence, so those rows
    // fail if the item gains a shortcut.
    const struct { const char *name, *caption, *shortcut; } items[] = {
        {"mnuOpen", "開く(&O)", "Ctrl+O"},       {"mnuCopy", "複写(&C)", "Ctrl+C"},
        {"mnuPaset", "貼り付け(&P)", "Ctrl+V"},  {"mnuDel", "削除(&D)", "Del"},
        {"mnuFullScreen", "ﾌﾙｽｸﾘｰﾝ表示(&F)", "Ctrl+F"}, {"mnuDispTop", "先頭(&T)", "Ctrl+T"},
        {"mnuDispEnd", "最後(&E)", "Ctrl+E"},    {"mnuCancel", "選択の全取消(&Q)", "Ctrl+Q"},
        {"mnuAllSelect", "全選択(&A)", "Ctrl+A"}, {"mnuNew", "最新の情報に更新(&R)", "Ctrl+R"},
        {"mnuExec", "外部ﾌﾟﾛｸﾞﾗﾑの実行(&G)", "Ctrl+G"}, {"mnuMokuji", "使い方(&C)", "F1"},
        {"mnuSort", "名前順に並ベる(&O)", ""},   {"mnuMag25", " 25%", ""},
        {"mnuMaxHold", "大きな絵だけﾌﾚｰﾑに合わせる(&M)", ""}, {"mnuExecR", "外部ﾌﾟﾛｸﾞﾗﾑの実行", ""},
    };
    for (const auto &i : items) {
        QAction *a = app.panel().mnu(i.name);
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption)) << i.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut))) << i.name;
    }
    // The zoom entries are compared by object name and in order, which pins the submenu's sequence
    // whatever its captions say.
    QStringList zoom;
    for (QAction *a : app.panel().mnu("mnuMag")->menu()->actions())
        zoom << a->objectName();
    EXPECT_EQ(zoom, (QStringList{"mnuMag25", "mnuMag50", "mnuMag75", "mnuMag100", "mnuMag150", "mnuMag200", "mnuMag400"}));
}

TEST(MainWindow, BrowserToolbarHasItsTwentyThreeButtons)
{
    AppSandbox box;
    ButtonBar &t = *box.start().panel().Toolbar;
    // Button positions count from 1, so the last is 23. A wrong count ends the test here, before
    // any position is looked up.
    ASSERT_EQ(t.count(), 23);
    EXPECT_EQ(t.kind(1), ButtonKind::Spacer);
    const struct { int pos; const char *key, *tip; int image; ButtonKind kind; } rows[] = {
        {2, "upFolder", "一つ上のﾌｫﾙﾀﾞへ", 18, ButtonKind::Button}, {4, "Prop", "ﾌｧｲﾙの種類", 22, ButtonKind::Button},
        {6, "pict", "絵を表示", 24, ButtonKind::Check},               {8, "GetDir", "ｱﾙﾊﾞﾑを作る", 36, ButtonKind::Button},
        {14, "Delete", "削除", 23, ButtonKind::Button},                {18, "selected", "選択ﾌｫﾙﾀﾞ", 26, ButtonKind::Check},
        {19, "UnderDir", "下層もｻｰﾁ", 27, ButtonKind::Check},          {23, "dub", "ﾌｧｲﾙを複写", 34, ButtonKind::Button},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(t.key(r.pos), r.key);
        EXPECT_EQ(t.tooltip(r.pos), QString::fromUtf8(r.tip));
        EXPECT_EQ(t.image(r.pos), r.image);
        EXPECT_EQ(t.kind(r.pos), r.kind);
    }
    for (int sep : {3, 7, 9, 20})
        EXPECT_EQ(t.kind(sep), ButtonKind::Separator) << sep;
}

TEST(MainWindow, PlayerToolbarHasItsEighteenButtons)
{
    AppSandbox box;
    ButtonBar &t = *box.start().panel().ToolbarCmd;
    ASSERT_EQ(t.count(), 18);
    const QStringList keys{"PrevDir", "Rev", "Revers", "RevSlow", "Prev", "Stop", "Next", "Slow", "Fwd", "Cue", "NextDir"};
    const int images[] = {1, 2, 4, 6, 8, 9, 10, 11, 13, 15, 17};
    // The lists count from 0 and the bar from 1, hence `i + 1`: keys[8], "Fwd", is position 9 with
    // image 13. The image numbers have gaps, so they cannot be derived from the position.
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(t.key(i + 1), keys[i]);
        EXPECT_EQ(t.image(i + 1), images[i]);
    }
    EXPECT_EQ(t.tooltip(9), "送り");
    EXPECT_EQ(t.key(13), "LeftTurn");
    EXPECT_EQ(t.key(16), "FullScreen");
    EXPECT_EQ(t.key(18), "Mark");
    EXPECT_EQ(t.kind(18), ButtonKind::Check);
    EXPECT_EQ(t.tooltip(18), "選択");
}

TEST(MainWindow, TabsAndStatusBar)
{
    AppSandbox box;
    FrmPanel &f = box.start().panel();
    EXPECT_EQ(f.SSTabPanel->count(), 3);
    EXPECT_EQ(f.SSTabPanel->Tab(), 0);
    f.StatusBar->setSimple(false);
    f.StatusBar->setPanelText(3, "x");
    EXPECT_EQ(f.StatusBar->panelText(3), "x");
}

// The program holds the active tab itself: a click on the strip and a change by the program
// both set it before the new page shows, so that what the page's showing runs reads the new tab.
TEST(MainWindow, TheActiveTabIsTheProgramsState)
{
    AppSandbox box;
    App &app = box.start();
    EXPECT_EQ(app.window.Tab, tab::Browser);
    QList<int> seenWhenShown;
    // Qt sends a page its Show event only once the window around it is visible, so without this
    // the watcher would record nothing.
    app.panel().show();
    QWidget *picturePage = app.panel().SSTabPanel->page(tab::Picture);
    // Qt runs an event filter before the watched object handles the event, so the value noted is
    // the one the page's own show handling will find. Returning false lets the event go on to the
    // page.
    struct ShowWatch : QObject {
        App &app;
        QList<int> &seen;
        ShowWatch(App &a, QList<int> &s) : app(a), seen(s) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                seen << app.window.Tab;
            return false;
        }
    } watch(app, seenWhenShown);
    // Installed after the window is shown, so that only the tab changes below are recorded.
    picturePage->installEventFilter(&watch);
    // This goes through the strip's own tab bar, as a click does; the `setTab` calls below cover a
    // change by the program.
    app.panel().SSTabPanel->tabBar()->setCurrentIndex(tab::Picture);
    EXPECT_EQ(app.window.Tab, tab::Picture);
    app.panel().SSTabPanel->setTab(tab::Tree);
    EXPECT_EQ(app.window.Tab, tab::Tree);
    app.panel().SSTabPanel->setTab(tab::Browser);
    EXPECT_EQ(app.window.Tab, tab::Browser);
    picturePage->removeEventFilter(&watch);
    // With nothing recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(seenWhenShown.isEmpty());
    for (const int t : std::as_const(seenWhenShown))
        EXPECT_EQ(t, tab::Picture);
}

// What one view kind should show, by button position from 1. A position in neither list must be
// hidden, so leaving one out is an expectation as well.
struct ViewButtons {
    int viewKind;
    std::vector<int> enabled;
    std::vector<int> disabled;
    bool fullScreenMenu;
};

class BrowserButtons : public ::testing::TestWithParam<ViewButtons>
{
};

// The view kind is set directly and the layout is then run by hand, so no folder has to be listed
// first.
TEST_P(BrowserButtons, TooBarDispShowsTheButtonsOfTheView)
{
    AppSandbox box;
    App &app = box.start();
    app.list.ViewKind = GetParam().viewKind;
    app.layout().TooBarDisp();
    ButtonBar &t = *app.panel().Toolbar;
    // For view kind 0, position 4 must be visible and enabled, position 7 visible but disabled,
    // and position 2, in neither list, hidden.
    for (int pos = 1; pos <= 23; ++pos) {
        const bool on = std::count(GetParam().enabled.begin(), GetParam().enabled.end(), pos) > 0;
        const bool off = std::count(GetParam().disabled.begin(), GetParam().disabled.end(), pos) > 0;
        EXPECT_EQ(t.isButtonVisible(pos), on || off) << pos;
        // The spacer under the place list is never enabled.
        if ((on || off) && pos != 1)
            EXPECT_EQ(t.isButtonEnabled(pos), on) << pos;
    }
    EXPECT_EQ(app.panel().mnu("mnuFullScreen")->isEnabled(), GetParam().fullScreenMenu);
    // Expected for every view kind below, matching the Delete button at position 14, which each
    // row lists as disabled.
    EXPECT_FALSE(app.panel().mnu("mnuDel")->isEnabled());
}

// Position 1 stands among the enabled ones only to say that it is visible; the test skips its
// enabled state.
INSTANTIATE_TEST_SUITE_P(Views, BrowserButtons, ::testing::Values(
    ViewButtons{0, {1, 4, 6}, {7, 14}, false},
    ViewButtons{1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 14, 23}, true},
    ViewButtons{2, {1, 2, 3, 5, 6, 7}, {10, 11, 12, 13, 14, 15, 16, 17}, true}));

TEST(MainWindow, PictureTabShowsThePlayerToolbar)
{
    AppSandbox box;
    App &app = box.start({"/t"});
    app.panel().SSTabPanel->setTab(1);
    app.layout().TooBarDisp();
    // `isHidden` reads the widget's own flag, so the result does not depend on the window being on
    // screen, as `isVisible` would.
    EXPECT_TRUE(app.panel().Toolbar->isHidden());
    EXPECT_FALSE(app.panel().ToolbarCmd->isHidden());
    EXPECT_TRUE(app.panel().ToolbarCmd->isEnabled());
}
