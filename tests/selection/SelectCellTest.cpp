// How one click changes the selection, for every shift state.
#include "BrowserFixture.h"

#include "browser/Selection.h"

#include <QAction>

using namespace lv;
using namespace lv::test;

namespace {

// Two folders (cells 0 and 1), then ten pictures (cells 2 to 11).
class SelectCell : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        addDir(folder(), QStringLiteral("d0"));
        addDir(folder(), QStringLiteral("d1"));
        // Picture i lies in cell i + 2, behind the two folders.
        for (int i = 0; i < 10; ++i)
            addPicture(folder(), QStringLiteral("p%1.bmp").arg(i));
    }
    // Writes the selection straight into the list, past the code under test. The list has to be
    // filled first, because the size is taken from cellCount(). The lone 7777 in PrevSelList is a
    // mark that shows whether a click wrote there at all.
    void select(const QVector<int> &cells)
    {
        ListState &l = app->list;
        l.SelList = QVector<int>(l.cellCount() + 2, 0);
        l.SelList[0] = int(cells.size());
        for (int k = 0; k < cells.size(); ++k)
            l.SelList[k + 1] = cells[k];
        l.PrevSelList = QVector<int>{7777};
    }
    // Keeps the order in which the cells were picked, which the expectations rely on: a run made
    // backwards reads {7, 6, 5}.
    static QVector<int> cellsOf(const QVector<int> &list) { return list.mid(1, list[0]); }
};

// One click: the selection before it, the cell and shift state, and both lists after it, in the
// order they are stored.
struct Click {
    const char *why;
    QVector<int> before;
    int cell;
    int shift;
    QVector<int> after;
    QVector<int> previous;  // {7777} when it is left alone, {} for a count of 0
};

// The anchor is the last cell of the list, so Shift on 7 with {2, 9} runs from 9 down to 7.
// PrevSelList receives what the click took out: the whole old selection when it is replaced, the
// one cell when Ctrl deselects it, nothing when cells are only added. Folders don't mix with
// pictures, so a click on the other kind starts afresh even with Ctrl or Shift.
const Click Clicks[] = {
    {"plain on nothing", {}, 5, ShiftNone, {5}, {}},
    {"plain replaces", {3, 4}, 8, ShiftNone, {8}, {3, 4}},
    {"ctrl on a selected picture deselects it alone", {3, 5, 7}, 5, CtrlKey, {3, 7}, {5}},
    {"ctrl adds and makes the anchor", {3}, 7, CtrlKey, {3, 7}, {}},
    {"ctrl on a picture while a folder is selected", {0}, 5, CtrlKey, {5}, {0}},
    {"ctrl on a folder", {3}, 1, CtrlKey, {1}, {3}},
    {"shift from 3 to 7", {3}, 7, ShiftKey, {3, 4, 5, 6, 7}, {3}},
    {"shift from 7 back to 5", {7}, 5, ShiftKey, {7, 6, 5}, {7}},
    {"shift from the anchor of several", {2, 9}, 7, ShiftKey, {9, 8, 7}, {2, 9}},
    {"shift onto a folder", {3}, 1, ShiftKey, {1}, {3}},
    {"shift with nothing selected", {}, 6, ShiftKey, {6}, {}},
    {"shift and ctrl add the run", {3, 9}, 6, ShiftKey | CtrlKey, {3, 9, 8, 7, 6}, {}},
    {"shift and ctrl with nothing selected", {}, 6, ShiftKey | CtrlKey, {6}, {}},
    {"alt leaves it as it was", {3}, 5, AltKey, {3}, {7777}},
    {"shift and alt leave it as it was", {3}, 5, ShiftKey | AltKey, {3}, {7777}},
};

} // namespace

TEST_F(SelectCell, EveryShiftState)
{
    for (const Click &c : Clicks) {
        SCOPED_TRACE(c.why);
        select(c.before);
        app->selection().SelectCell(c.cell, c.shift);
        EXPECT_EQ(cellsOf(app->list.SelList), c.after);
        const QVector<int> &prev = app->list.PrevSelList;
        // The untouched mark needs a comparison of its own: cellsOf would cut {7777} down to an
        // empty list, and it would pass for a saved empty selection.
        if (c.previous == QVector<int>{7777})
            EXPECT_EQ(prev, QVector<int>{7777});
        else
            EXPECT_EQ(cellsOf(prev), c.previous);
    }
}

TEST_F(SelectCell, ShelfAlbumsSelectTogetherDrivesAlone)
{
    app->list.ViewKind = int(ViewKindCode::Shelf);
    // Rows 0 and 1 are drives, rows 2 and 3 albums, though of different kinds, 10 and 11. Ctrl
    // joins the two albums, but on drive 1 it drops both and leaves the drive alone.
    app->cat.LstTitleList = {{QStringLiteral("/"), 3}, {QStringLiteral("/media/usb"), 2},
                             {QStringLiteral("/a/x.lvl"), 10}, {QStringLiteral("/tmp/y.tmp"), 11}};
    select({2});
    app->selection().SelectCell(3, CtrlKey);
    EXPECT_EQ(cellsOf(app->list.SelList), (QVector<int>{2, 3}));
    app->selection().SelectCell(1, CtrlKey);
    EXPECT_EQ(cellsOf(app->list.SelList), (QVector<int>{1}));
}

TEST_F(SelectCell, SelectAllTakesEveryPictureAndNoFolder)
{
    select({0});
    app->selection().SelectAll();
    EXPECT_EQ(cellsOf(app->list.SelList), (QVector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The folder that was selected is not kept beside the pictures; it moves to PrevSelList.
    EXPECT_EQ(cellsOf(app->list.PrevSelList), (QVector<int>{0}));
    app->selection().CancelAll();
    // Emptying is judged by the count alone, since entries behind it don't belong to the
    // selection.
    EXPECT_EQ(app->list.SelList[0], 0);
}

TEST_F(SelectCell, SelectAllOnTheShelfTakesEveryAlbumAndNoDrive)
{
    app->list.ViewKind = int(ViewKindCode::Shelf);
    // A drive stands between the two albums, so the rows have to be chosen by their kind; a run
    // from the first album to the end would wrongly take row 2.
    app->cat.LstTitleList = {{QStringLiteral("/"), 3}, {QStringLiteral("/a/x.lvl"), 10},
                             {QStringLiteral("/media/cd"), 5}, {QStringLiteral("/tmp/y.tmp"), 11}};
    select({});
    app->selection().SelectAll();
    EXPECT_EQ(cellsOf(app->list.SelList), (QVector<int>{1, 3}));
}

TEST_F(SelectCell, SelectAllAndCancelAllMoveTheMarkButtonOnThePictureTab)
{
    FrmPanel &f = app->panel();
    ButtonBar &cmd = *f.ToolbarCmd;
    const int mark = cmd.position(QStringLiteral("Mark"));
    // SelectAll and CancelAll move the button and MarkDown only while this tab is in front, so the
    // tab is set before either is called.
    f.SSTabPanel->setTab(1);
    app->selection().SelectAll();
    EXPECT_TRUE(app->playerState.MarkDown);
    EXPECT_TRUE(cmd.value(mark));
    app->selection().CancelAll();
    EXPECT_FALSE(app->playerState.MarkDown);
    EXPECT_FALSE(cmd.value(mark));
    // On the browser tab the button is left alone.
    f.SSTabPanel->setTab(0);
    // Both are put down by hand, because CancelAll would raise them if it acted here; still being
    // down shows it left them alone.
    app->playerState.MarkDown = true;
    cmd.setValue(mark, true);
    app->selection().CancelAll();
    EXPECT_TRUE(app->playerState.MarkDown);
    EXPECT_TRUE(cmd.value(mark));
}

TEST_F(SelectCell, MenuCommandsReachSelectAllAndCancelAll)
{
    // Triggers the menu's own actions, so the wiring is tested along with the result: 10 is the
    // ten pictures without the two folders.
    app->panel().mnu(QStringLiteral("mnuAllSelect"))->trigger();
    EXPECT_EQ(app->list.SelList[0], 10);
    app->panel().mnu(QStringLiteral("mnuCancel"))->trigger();
    EXPECT_EQ(app->list.SelList[0], 0);
}
