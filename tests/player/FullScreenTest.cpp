// The full-screen view: opening from either tab, the show that goes on or stops on closing,
// the floating toolbar's place, the mouse's steps, keys and Escape.
#include "PlayerKit.h"

#include "forms/FrmScrnPanel.h"
#include "forms/PanelScreenWindow.h"
#include "forms/StretchView.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyDispatch.h"

#include <QMouseEvent>

#include <functional>

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// One row of the table below: the pointer's x and y, then the toolbar's expected left and top
// corner, all in twips. The name is printed when the row fails.
struct PlaceCase {
    const char *name;
    double x, y;
    double left, top;
};

} // namespace

TEST(ScreenToolbarPlace, ThePointerLandsLeftOfTheMiddleAndTheToolbarStaysOnTheScreen)
{
    // A toolbar 6000 x 390 twips on a screen of 24000 x 15000: E = 2100.
    const PlaceCase cases[] = {
        {"middle of the screen", 12000, 7500, 9900, 7305},
        {"at x = 0", 0, 7500, 0, 7305},
        {"left of E", 2099, 7500, 0, 7305},
        {"at the top edge", 5000, 100, 2900, 0},
        {"bottom right corner", 23990, 14990, 18000, 14610},
        {"just inside the right limit", 20100, 7500, 18000, 7305},
        {"at the bottom limit", 5000, 14610, 2900, 14415},
    };
    for (const PlaceCase &c : cases) {
        // Left is x - 2100 and top is y less half the toolbar's height (195), each clamped so that
        // the whole toolbar fits. The limits are 24000 - 6000 = 18000 and 15000 - 390 = 14610. So
        // x = 2099 gives -1 and becomes 0, and x = 23990 gives 21890 and becomes 18000.
        const QPointF at = screenToolbarPlace(c.x, c.y, 6000, 390, 24000, 15000);
        EXPECT_EQ(at, QPointF(c.left, c.top)) << c.name;
    }
}

namespace {

// The form behind the open view, whose widgets the tests press.
FrmScrnPanel &screenForm(FullScreen &fs) { return *dynamic_cast<PanelScreenWindow &>(*fs.window()).form(); }

// Fixture with three real pictures in one folder and no view opened yet; a test calls
// OpenFullScreen before it uses form() or press().
class FullScreenView : public ::testing::Test
{
protected:
    FullScreenView()
    {
        // setList names its entries p0.bmp, p1.bmp and so on by index, so these files need the
        // same names to be loaded as pictures and not shown as a line of text.
        putPictures(k.kit.path("a"), {"p0.bmp", "p1.bmp", "p2.bmp"});
        // This also leaves CurPict at -1, no current picture, which is where the tests that open
        // the view directly start from.
        k.setList({"a", "a", "a"});
    }
    App &app() { return k.app(); }
    FullScreen &fs() { return app().fullScreen(); }
    FrmScrnPanel &form() { return screenForm(fs()); }
    void press(QWidget *w, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The event goes straight to the handler, not through Qt's event queue, so its effect can
        // be checked as soon as press() returns. The position is local to the widget, and the
        // global one is derived from it.
        QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, mods);
        if (w == form().ImgStretch)
            fs().screenPictureMouseDown(&e);
        else
            fs().viewportMouseDown(&e);
    }
    PlayerKit k;
};

} // namespace

TEST_F(FullScreenView, OpenedFromTheBrowserShowsTheFirstPictureAndClosingStopsTheShow)
{
    fs().OpenFullScreen();
    ASSERT_TRUE(fs().isOpen());
    EXPECT_TRUE(app().view.FullScreenOn);
    // CurPict was -1 before opening, so the view itself chose picture 0.
    EXPECT_EQ(app().list.CurPict, 0);
    EXPECT_FALSE(form().ImgStretch->isHidden());
    EXPECT_TRUE(form().ToolbarCmd->isHidden());
    // Fwd on the floating toolbar starts the show and shows the active image.
    ButtonBar &bar = *form().ToolbarCmd;
    // The toolbar starts hidden, so it is shown first; otherwise the check after the click would
    // pass even if the click hid nothing.
    bar.setVisible(true);
    bar.click(bar.position("Fwd"));
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Fwd"));
    // Fwd's idle image is 13, and a running mode shows the next one.
    EXPECT_EQ(bar.image(9), 14);
    app().keyDispatch().RunScreenCommand("Exit");
    EXPECT_FALSE(fs().isOpen());
    EXPECT_FALSE(app().view.FullScreenOn);
    EXPECT_FALSE(k.timerOn());
    // The mode becomes the word "Stop", not an empty string, and isModeWord must not take that
    // word for a running mode.
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Stop"));
    EXPECT_FALSE(Player::isModeWord(app().playerState.PlayMode));
}

TEST_F(FullScreenView, ClosedOnThePictureTabTheShowGoesOnAndItsButtonShowsPressed)
{
    k.onPictureTab();
    fs().OpenFullScreen();
    app().keyDispatch().RunScreenCommand("Cue");
    app().keyDispatch().ScreenKeyDown(27, false);   // Escape, as "戻る"
    EXPECT_FALSE(fs().isOpen());
    EXPECT_TRUE(k.timerOn());
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Cue"));
    // Button 10 is Cue's. A running mode's button is both pressed and disabled, and the main
    // window's bar has to show this although the mode was started in full screen.
    EXPECT_TRUE(k.playerBar().value(10));
    EXPECT_FALSE(k.playerBar().isButtonEnabled(10));
}

TEST_F(FullScreenView, TheActiveModeShowsOnTheToolbarWhenTheViewOpens)
{
    k.onPictureTab();
    // The mode starts before the view exists, so opening has to carry it over to the new toolbar:
    // RevSlow goes from image 6 to 7, while Fwd keeps its idle 13.
    app().keyDispatch().RunCommand("RevSlow");
    fs().OpenFullScreen();
    EXPECT_EQ(form().ToolbarCmd->image(4), 7);
    EXPECT_EQ(form().ToolbarCmd->image(9), 13);
}

TEST_F(FullScreenView, ALeftClickStepsAndARightClickTogglesTheToolbar)
{
    fs().OpenFullScreen();
    press(form().ImgStretch, Qt::LeftButton, {5, 5});
    EXPECT_EQ(app().list.CurPict, 1);
    // A press beside the picture takes the other handler, which must step in the same way: opening
    // gave 0, the picture press 1, this one 2.
    press(form().PicContena, Qt::LeftButton, {1, 1});
    EXPECT_EQ(app().list.CurPict, 2);
    // At the last picture a beep, and it stays.
    const int beeps = k.dialogs().beeps;
    press(form().PicContena, Qt::LeftButton, {1, 1});
    EXPECT_EQ(app().list.CurPict, 2);
    EXPECT_EQ(k.dialogs().beeps, beeps + 1);
    press(form().PicContena, Qt::RightButton, {0, 0});
    EXPECT_FALSE(form().ToolbarCmd->isHidden());
    // With the pointer in the corner the toolbar would start left of and above the screen, so both
    // coordinates are clamped to 0.
    EXPECT_EQ(form().ToolbarCmd->pos(), QPoint(0, 0));
    // A left click hides it again.
    press(form().PicContena, Qt::LeftButton, {1, 1});
    EXPECT_TRUE(form().ToolbarCmd->isHidden());
    press(form().PicContena, Qt::RightButton, {0, 0});
    // A right press on the toolbar itself hides it too; it was shown again just before so that the
    // check means something.
    fs().screenToolbarRightPressed();
    EXPECT_TRUE(form().ToolbarCmd->isHidden());
}

TEST_F(FullScreenView, AClickStepsNotWhileGvWorks)
{
    fs().OpenFullScreen();
    app().busy.GvBusy = true;
    press(form().ImgStretch, Qt::LeftButton, {5, 5});
    press(form().PicContena, Qt::LeftButton, {1, 1});
    EXPECT_EQ(app().list.CurPict, 0) << "a step inside GV's load would share its picture";
    app().busy.GvBusy = false;
    press(form().PicContena, Qt::LeftButton, {1, 1});
    // Presses made while busy are dropped, not queued: one press after the flag clears leads to
    // picture 1, not 3.
    EXPECT_EQ(app().list.CurPict, 1);
}

TEST_F(FullScreenView, AClickWithAModifierZoomsInsteadOfStepping)
{
    fs().OpenFullScreen();
    const double before = app().view.ShownScale;
    press(form().ImgStretch, Qt::LeftButton, {2, 2}, Qt::ShiftModifier);
    EXPECT_EQ(app().list.CurPict, 0);
    // Shift with the left button raises the scale by exactly 1 and leaves the current picture
    // alone.
    EXPECT_EQ(app().view.ShownScale, before + 1);
}

TEST_F(FullScreenView, KeysRunTheScreenCommandsAndTheMarkKeyMarks)
{
    fs().OpenFullScreen();
    EXPECT_TRUE(app().keyDispatch().ScreenKeyDown(71, false));   // G: Next
    EXPECT_EQ(app().list.CurPict, 1);
    EXPECT_TRUE(app().keyDispatch().ScreenKeyDown(32, false));
    // Button 16 is Mark on the floating toolbar; the key has to update both the button and the
    // list.
    EXPECT_TRUE(form().ToolbarCmd->value(16));
    EXPECT_TRUE(app().list.isMarked(1));
    // Unbound keys go on.
    EXPECT_FALSE(app().keyDispatch().ScreenKeyDown(81, false));
}

// The Mark buttons show the current picture's mark however they were left, and the Mark key
// flips the mark itself: full screen closed after a mark, a Mark click dropped while GV works.
struct OutOfStep {
    const char *name;
    // Brings about the state to test, starting from picture 1 shown and unmarked on the picture
    // tab. It may leave the full-screen view open or closed.
    std::function<void(App &, FullScreen &)> act;
    bool marked;   // the picture's mark afterwards
};

class MarkButtons : public FullScreenView, public ::testing::WithParamInterface<OutOfStep>
{
};

TEST_P(MarkButtons, ShowTheMarkAndTheMarkKeyFlipsIt)
{
    k.onPictureTab();
    app().list.CurPict = 1;
    app().player().ShowCurrent();
    GetParam().act(app(), fs());
    // An assertion, because the checks after the key press expect the opposite of this value and
    // would mean nothing if the starting mark were wrong.
    ASSERT_EQ(app().list.isMarked(1), GetParam().marked);
    EXPECT_EQ(app().playerState.MarkDown, GetParam().marked);
    const auto pressed = [](ButtonBar &bar) { return bar.value(bar.position("Mark")); };
    EXPECT_EQ(pressed(k.playerBar()), GetParam().marked);
    // The floating toolbar can be reached only while the view is open, so its button is checked
    // just for the case that leaves it open.
    if (fs().isOpen())
        EXPECT_EQ(pressed(*form().ToolbarCmd), GetParam().marked);

    // Space: the mark flips, and the buttons with it.
    if (fs().isOpen())
        app().keyDispatch().ScreenKeyDown(32, false);
    else
        app().keyDispatch().KeyDown(32, false);
    EXPECT_EQ(app().list.isMarked(1), !GetParam().marked);
    EXPECT_EQ(app().playerState.MarkDown, !GetParam().marked);
    EXPECT_EQ(pressed(k.playerBar()), !GetParam().marked);
    if (fs().isOpen())
        EXPECT_EQ(pressed(*form().ToolbarCmd), !GetParam().marked);
}

// Each entry's name becomes part of the test's name, so it must be unique and use only characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Ways, MarkButtons,
    ::testing::Values(
        OutOfStep{"FullScreenSpaceThenEscape",
                  [](App &a, FullScreen &fs) {
                      fs.OpenFullScreen();
                      a.keyDispatch().ScreenKeyDown(32, false);
                      a.keyDispatch().ScreenKeyDown(27, false);
                  },
                  true},
        OutOfStep{"MarkClickWhileGvWorks",
                  [](App &a, FullScreen &) {
                      ButtonBar &bar = *a.panel().ToolbarCmd;
                      a.busy.GvBusy = true;
                      bar.click(bar.position("Mark"));
                      // Cleared before returning, so that the key press in the test body meets an
                      // idle viewer.
                      a.busy.GvBusy = false;
                  },
                  false},
        OutOfStep{"ScreenMarkClickWhileGvWorks",
                  [](App &a, FullScreen &fs) {
                      fs.OpenFullScreen();
                      ButtonBar &bar = *screenForm(fs).ToolbarCmd;
                      a.busy.GvBusy = true;
                      bar.click(bar.position("Mark"));
                      a.busy.GvBusy = false;
                  },
                  false},
        // A click on a button left pressed over an unmarked picture marks it.
        OutOfStep{"ClickOnAButtonLeftPressed",
                  [](App &a, FullScreen &) {
                      ButtonBar &bar = *a.panel().ToolbarCmd;
                      // Presses the button without touching the list, so button and mark disagree.
                      // The click must go by the picture's mark, which is clear, and so ends with
                      // the picture marked.
                      bar.setValue(bar.position("Mark"), true);
                      bar.click(bar.position("Mark"));
                  },
                  true}),
    [](const auto &info) { return std::string(info.param.name); });
