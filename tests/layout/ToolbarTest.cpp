// The toolbars shown for each tab and view kind, and what they write to the trace.
#include "AlbumsTestKit.h"
#include "ButtonStates.h"

#include "browser/Navigator.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Each row gives the state to set before TooBarDisp runs and what the toolbar and mnuFullScreen
// must then show.
struct ViewCase {
    int viewKind;
    float screenColors;
    // One character per position, so string index 0 is position 1. Between the two colour depths
    // only position 6 changes, from e to d, in view kinds 1 and 2; view kind 0 reads the same in
    // both.
    const char *buttons;   // positions 1 to 23
    bool fullScreenMenu;
};

// The spacer under the place list (position 1) is shown but never takes a click.
//                         positions:  12345678901234567890123
const ViewCase ViewCases[] = {
    {0, 16777216.f, "d--e-ed------d---------", false},
    {1, 16777216.f, "deeeeeeeeddd-d--------d", true},
    {2, 16777216.f, "dee-eee--dddddddd------", true},
    // Few colours: thumbnails cannot be switched on in folders and albums.
    {0, 256.f, "d--e-ed------d---------", false},
    {1, 256.f, "deeeedeeeddd-d--------d", true},
    {2, 256.f, "dee-ede--dddddddd------", true},
};

class BrowserToolbar : public ::testing::TestWithParam<ViewCase> {};

} // namespace

TEST_P(BrowserToolbar, ShowsTheButtonsOfTheViewKind)
{
    Kit kit;
    App &app = kit.start();
    app.list.ViewKind = GetParam().viewKind;
    app.core.ScreenColors = GetParam().screenColors;
    app.layout().TooBarDisp();
    FrmPanel &f = app.panel();
    EXPECT_EQ(buttonStates(*f.Toolbar), QString::fromLatin1(GetParam().buttons));
    EXPECT_EQ(f.mnu("mnuFullScreen")->isEnabled(), GetParam().fullScreenMenu);
    EXPECT_FALSE(f.Toolbar->isHidden());
    EXPECT_FALSE(f.CmbCDList->isHidden());
    EXPECT_TRUE(f.ToolbarCmd->isHidden());
    // These menu items must be disabled in every row, whatever the view kind and the colours.
    for (const char *m : {"mnuRoteto", "mnuCopy", "mnuPaset", "mnuDel", "mnuInsert", "mnuBack", "mnuFwd", "mnuFileCopy", "mnuExec"})
        EXPECT_FALSE(f.mnu(QLatin1String(m))->isEnabled()) << m;
}

INSTANTIATE_TEST_SUITE_P(Layout, BrowserToolbar, ::testing::ValuesIn(ViewCases));

TEST(Toolbars, ThePictureTabShowsThePlayerToolbarAtTheTop)
{
    Kit kit;
    App &app = kit.start();
    FrmPanel &f = app.panel();
    // The test makes no TooBarDisp call of its own: changing the tab has to swap the toolbars.
    f.SSTabPanel->setTab(1);
    EXPECT_TRUE(f.Toolbar->isHidden());
    EXPECT_TRUE(f.CmbCDList->isHidden());
    EXPECT_FALSE(f.ToolbarCmd->isHidden());
    EXPECT_EQ(f.ToolbarCmd->y(), 0);
    EXPECT_TRUE(f.ToolbarCmd->isButtonVisible(13));
    EXPECT_TRUE(f.ToolbarCmd->isButtonVisible(14));
    // Both toolbars are 390 twips high: the tab control stays where it was.
    EXPECT_EQ(f.geometryTw(f.SSTabPanel).top(), 390);
}

TEST(Toolbars, TheTreeTabShowsTheSearchButtons)
{
    Kit kit;
    App &app = kit.start();
    FrmPanel &f = app.panel();
    f.SSTabPanel->setTab(2);
    // The string counts from 0 and positions from 1: mid(1, 16) covers positions 2 to 17, mid(17,
    // 5) positions 18 to 22, and index 22 is position 23. Position 1 is left out.
    const QString states = buttonStates(*f.Toolbar);
    EXPECT_EQ(states.mid(1, 16), "--e--d----------");
    EXPECT_EQ(states.mid(17, 5), "eeeee");
    EXPECT_EQ(states[22], u'-');
    EXPECT_FALSE(f.Toolbar->isHidden());
}

TEST(Toolbars, EachTabWritesItsTraceLine)
{
    Kit kit;
    App &app = kit.start({"/t"});
    app.panel().SSTabPanel->setTab(1);
    app.panel().SSTabPanel->setTab(2);
    const QString log = QString::fromUtf8(readBytes(app.core.WritableDir + "/lvlog.txt"));
    // No setTab(0) happens here, so the line for tab 0 has to come without one.
    EXPECT_TRUE(log.contains(" TooBarDisp-0\r\n"));
    EXPECT_TRUE(log.contains(" TooBarDisp-1\r\n"));
    EXPECT_TRUE(log.contains(" TooBarDisp-2\r\n"));
    // indexOf gives -1 for a missing text, which would pass as the smaller value; the contains
    // check for tab 1 rules that out.
    EXPECT_LT(log.indexOf(" TooBarDisp-1"), log.indexOf(" TooBarDisp-2"));
}

TEST(Toolbars, TheParentButtonGoesUpAndLaysTheToolbarOut)
{
    Kit kit;
    App &app = kit.start();
    app.navigator().selectPlace(2);
    ASSERT_EQ(app.list.ViewKind, 1);
    ButtonBar &bar = *app.panel().Toolbar;
    bar.click(bar.position("upFolder"));
    EXPECT_EQ(app.list.ViewKind, 0);
    // The same string as the first row of ViewCases. View kind 1 shows other buttons, so the click
    // must also have laid the toolbar out again.
    EXPECT_EQ(buttonStates(bar), "d--e-ed------d---------");
}
