// Which menu items and browser buttons the tab, the view kind and the selection allow.
#include "AlbumsTestKit.h"

#include "albums/AlbumCatalogue.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Each case checks all of these, so a name missing from its enabledMenus is expected to be
// disabled. No case enables mnuExec.
const char *const Menus[] = {"mnuAlbum", "mnuSearchPat", "mnuRoteto", "mnuCopy", "mnuPaset", "mnuDel",
                             "mnuInsert", "mnuBack", "mnuFwd", "mnuFileCopy", "mnuExec"};

// One state of the window and what it allows. The menu list is complete for the names in Menus,
// while a button position found in neither button list is not checked.
struct CommandCase {
    const char *what;
    int tab;
    int viewKind;
    // Folders come first in a listing: with dirCount 2, cells 0 and 1 are folders and cell 2 is
    // the first picture.
    int dirCount;
    int pictCount;
    QVector<int> marked;    // selected cells, the last one the anchor
    int copyCount;
    QStringList enabledMenus;
    QVector<int> enabledButtons;    // among 8 to 17 and 23
    QVector<int> disabledButtons;
};

// The copy buffer alone does not allow pasting: with 4 entries, nothing marked and 3 copied,
// mnuPaset and button 13 stay off. They come on when an entry is marked, or when the album is
// empty. On the shelf, marking row 2, an album, enables mnuDel and button 14, which row 1, a
// drive, does not.
const CommandCase Cases[] = {
    {"a picture marked in a folder", 0, 1, 2, 3, {2, 3}, 0, {"mnuAlbum", "mnuSearchPat", "mnuRoteto", "mnuCopy", "mnuDel", "mnuFileCopy"},
     {8, 10, 11, 12, 14, 23}, {}},
    {"a folder marked", 0, 1, 2, 3, {1}, 0, {"mnuAlbum", "mnuSearchPat"}, {8}, {10, 11, 12, 14, 23}},
    {"a folder without pictures", 0, 1, 2, 0, {}, 0, {"mnuSearchPat"}, {}, {8, 10, 11, 12, 14, 23}},
    {"an empty album with a filled copy buffer", 0, 2, 0, 0, {}, 2, {"mnuPaset", "mnuInsert"}, {13, 15}, {10, 11, 12, 14, 16, 17}},
    {"an empty album, nothing copied", 0, 2, 0, 0, {}, 0, {"mnuInsert"}, {15}, {10, 11, 12, 13, 14, 16, 17}},
    {"an album with nothing marked", 0, 2, 0, 4, {}, 3, {}, {}, {10, 11, 12, 13, 14, 15, 16, 17}},
    {"an album entry marked", 0, 2, 0, 4, {0, 3}, 0, {"mnuRoteto", "mnuCopy", "mnuDel", "mnuInsert", "mnuBack", "mnuFwd"},
     {10, 11, 12, 14, 15, 16, 17}, {13}},
    {"an album entry marked, something copied", 0, 2, 0, 4, {1}, 1,
     {"mnuRoteto", "mnuCopy", "mnuPaset", "mnuDel", "mnuInsert", "mnuBack", "mnuFwd"}, {10, 11, 12, 13, 14, 15, 16, 17}, {}},
    {"an album on the shelf", 0, 0, 0, 0, {2}, 0, {"mnuSearchPat", "mnuDel"}, {14}, {}},
    {"a drive on the shelf", 0, 0, 0, 0, {1}, 0, {"mnuSearchPat"}, {}, {14}},
    {"the picture tab", 1, 1, 0, 3, {1}, 0, {"mnuRoteto", "mnuCopy"}, {}, {}},
    {"the tree tab", 2, 1, 0, 3, {1}, 0, {"mnuAlbum", "mnuSearchPat"}, {}, {}},
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

} // namespace

// Sets the list, selection and copy buffer directly instead of opening a folder or album, then
// runs the two toolbar calls and reads back the menus and buttons. Each case builds its own Kit,
// so no state passes from one to the next.
TEST_P(Commands, FollowTheTabTheViewAndTheSelection)
{
    const CommandCase &c = GetParam();
    Kit kit;
    App &app = kit.start();
    // Written before the titles are listed, so that the shelf has an album at the row the shelf
    // cases mark.
    writeBytes(kit.albumFolder() + "/a.lvl", QByteArray());
    app.catalogue().GetTitleList();   // drives "/", the USB drive, then the album at row 2
    FrmPanel &f = app.panel();
    f.SSTabPanel->setTab(c.tab);
    ListState &l = app.list;
    l.ViewKind = c.viewKind;
    l.DirCount = c.dirCount;
    l.PictCount = c.pictCount;
    // The first element is the number of marked cells and the cells follow: {2, 3} becomes {2, 2,
    // 3}, and nothing marked becomes {0}.
    l.SelList = QVector<int>{int(c.marked.size())} + c.marked;
    app.playerState.CopyCount = c.copyCount;
    // As the program runs it: the toolbar of the view first, which disables the edit menus.
    app.layout().TooBarDisp();
    // The other items and the buttons start opposite to what is expected, so that the rule must set them.
    for (const char *m : {"mnuAlbum", "mnuSearchPat"})
        f.mnu(QLatin1String(m))->setEnabled(!c.enabledMenus.contains(QLatin1String(m)));
    // Done after TooBarDisp, so that UpdateCommands is the only call between these reversed states
    // and the checks.
    for (int pos : c.enabledButtons + c.disabledButtons)
        f.Toolbar->setButtonEnabled(pos, !c.enabledButtons.contains(pos));

    app.layout().UpdateCommands();

    // Checked in both directions: a menu left enabled by mistake fails as well as one left
    // disabled.
    for (const char *m : Menus)
        EXPECT_EQ(f.mnu(QLatin1String(m))->isEnabled(), c.enabledMenus.contains(QLatin1String(m))) << c.what << ": " << m;
    for (int pos : c.enabledButtons)
        EXPECT_TRUE(f.Toolbar->isButtonEnabled(pos)) << c.what << ": button " << pos;
    for (int pos : c.disabledButtons)
        EXPECT_FALSE(f.Toolbar->isButtonEnabled(pos)) << c.what << ": button " << pos;
}

INSTANTIATE_TEST_SUITE_P(Layout, Commands, ::testing::ValuesIn(Cases));
