// The keyboard in the grid: the move keys walk the cells as clicks would, Shift extends the
// selection, Enter opens, Backspace goes up, Ctrl+Tab changes tabs, and a key bound to a
// command is left to the key rules.
#include "BrowserFixture.h"

#include "browser/GridKeys.h"
#include "browser/GridWindow.h"
#include "browser/PlacesWindow.h"
#include "browser/Selection.h"
#include "browser/TypeFilter.h"
#include "browser/ThumbnailGrid.h"
#include "core/MainWindow.h"
#include "core/PanelDispatch.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include <QKeyEvent>

using namespace lv;
using namespace lv::test;

namespace {

// One folder (cell 0), then 21 pictures: 22 cells in four columns of 100 pixels, six rows, of
// which the 400 by 300 viewport shows three.
class GridKeysTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        QDir().mkpath(folder() + QStringLiteral("sub"));
        addDir(folder(), QStringLiteral("sub"));
        for (int i = 0; i < 21; ++i)
            addPicture(folder(), QStringLiteral("p%1.ico").arg(i, 2, 10, QLatin1Char('0')), 2);
        app->list.CurFolder = folder();
        app->thumbnails().DrawBrowser();
    }
    GridWindow &grid() { return app->mainWindow().grid(); }
    int contenaHeight() { return grid().viewportSize().height(); }
    bool key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        return app->dispatch().keyDown(&e);
    }
    void click(int cell) { app->selection().ClickCell(cell, ShiftNone); }
    QVector<int> selected() const { return app->list.SelList.mid(1, app->list.SelList[0]); }
    int current() const { return app->list.SelList[app->list.SelList[0]]; }
};

} // namespace

TEST_F(GridKeysTest, MoveKeysWalkTheCellsAsClicksDo)
{
    const struct {
        int from;
        Qt::Key key;
        int to;
    } moves[] = {
        {5, Qt::Key_Right, 6},     {5, Qt::Key_Left, 4},      {5, Qt::Key_Down, 9},     {5, Qt::Key_Up, 1},
        {1, Qt::Key_Up, 1},        {0, Qt::Key_Left, 0},      {21, Qt::Key_Right, 21},  {7, Qt::Key_Right, 8},
        {5, Qt::Key_Home, 0},      {5, Qt::Key_End, 21},      {5, Qt::Key_PageDown, 13}, {17, Qt::Key_PageUp, 9},
        {3, Qt::Key_PageUp, 0},    {19, Qt::Key_PageDown, 21},
        // Down into the shorter last row lands on its last cell; from the last row it stays.
        {19, Qt::Key_Down, 21},    {20, Qt::Key_Down, 20},
    };
    // A page is the rows wholly in view: two of the three, the bars taking their room.
    ASSERT_EQ(contenaHeight() / 100, 2);
    for (const auto &m : moves) {
        click(m.from);
        EXPECT_TRUE(key(m.key));
        EXPECT_EQ(selected(), QVector<int>{m.to}) << m.from << " key " << m.key;
        // The current picture follows, as after a click on the cell.
        EXPECT_EQ(app->list.CurPict, m.to - 1) << m.from << " key " << m.key;
    }
}

TEST_F(GridKeysTest, ShiftExtendsTheRunFromWhereItBegan)
{
    click(5);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (QVector<int>{5, 6, 7}));
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (QVector<int>{5, 6, 7, 8, 9, 10, 11}));
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (QVector<int>{5, 6, 7}));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (QVector<int>{5, 4}));
    // A plain move leaves the run for one cell again.
    key(Qt::Key_Right);
    EXPECT_EQ(selected(), QVector<int>{5});
}

TEST_F(GridKeysTest, TheFirstMoveChoosesTheFirstCellOrThePictureShownLast)
{
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(selected(), QVector<int>{0});
    app->selection().CancelAll();
    app->list.CurPict = 6;
    key(Qt::Key_Down);
    EXPECT_EQ(selected(), QVector<int>{7});
}

TEST_F(GridKeysTest, TheCurrentCellIsScrolledIntoView)
{
    ASSERT_TRUE(grid().barShown(GridBar::Vertical));
    const auto shown = [&](int cell) {
        const int top = cell / 4 * 100, viewTop = -grid().surfacePos().y();
        return top >= viewTop && top + 100 <= viewTop + contenaHeight();
    };
    click(0);
    key(Qt::Key_End);
    EXPECT_TRUE(shown(21));
    key(Qt::Key_Home);
    EXPECT_TRUE(shown(0));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    EXPECT_TRUE(shown(16));
}

TEST_F(GridKeysTest, EnterOpensAsADoubleClick)
{
    click(0);
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(app->list.CurFolder, folder() + QStringLiteral("sub/"));
}

TEST_F(GridKeysTest, EnterOnAPictureShowsItOnThePictureTab)
{
    click(4);
    EXPECT_TRUE(key(Qt::Key_Enter));
    EXPECT_EQ(app->window.Tab, tab::Picture);
    EXPECT_EQ(app->list.CurPict, 3);
}

TEST_F(GridKeysTest, CtrlTabGoesRoundTheTabs)
{
    const int &tab = app->window.Tab;
    EXPECT_TRUE(key(Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_EQ(tab, tab::Picture);
    EXPECT_TRUE(key(Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_EQ(tab, tab::Tree);
    EXPECT_TRUE(key(Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_EQ(tab, tab::Browser);
    EXPECT_TRUE(key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(tab, tab::Tree);
    EXPECT_TRUE(key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(tab, tab::Picture);
}

TEST_F(GridKeysTest, AKeyBoundToACommandKeepsItsMeaning)
{
    app->keys.CommandKeys[6] = 39;   // Next on the Right arrow
    click(5);
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_EQ(selected(), QVector<int>{5});
    // The mark key (Space) and a rebound page key are no grid keys either.
    EXPECT_FALSE(key(Qt::Key_Space));
    app->keys.CommandKeys[12] = 190;   // Page Down on "."
    EXPECT_FALSE(key(Qt::Key_PageDown));
    EXPECT_EQ(selected(), QVector<int>{5});
    EXPECT_TRUE(key(Qt::Key_Period));
    EXPECT_EQ(selected(), QVector<int>{13});
}

TEST_F(GridKeysTest, ThePictureTabKeepsItsOwnKeys)
{
    click(5);
    app->mainWindow().places().showTab(tab::Picture);
    app->list.CurPict = 2;
    key(Qt::Key_Right);
    key(Qt::Key_Home);
    EXPECT_EQ(selected(), QVector<int>{5});
}

TEST_F(GridKeysTest, TheFilterPanelKeepsItsOwnKeys)
{
    click(5);
    app->typeFilter().Show();
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_FALSE(key(Qt::Key_Home));
    EXPECT_EQ(selected(), QVector<int>{5});
    app->typeFilter().Cancel();
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(selected(), QVector<int>{6});
}

// Backspace goes up as the toolbar's "一つ上のﾌｫﾙﾀﾞへ": the folder named on the command line.
TEST(GridKeysUp, BackspaceGoesUpAFolder)
{
    AppSandbox box;
    const QString parent = box.scratch() + QStringLiteral("/trip/");
    writeBytes(parent + QStringLiteral("day1/a.bmp"), readBytes(testenv::fixture("builtin/bits24.bmp")));
    box.settings().insert("AutoStart", "0");
    App &app = box.start({parent + QStringLiteral("day1/")});
    ASSERT_EQ(app.list.CurFolder, parent + QStringLiteral("day1/"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_TRUE(app.dispatch().keyDown(&back));
    EXPECT_EQ(app.list.CurFolder, parent);
}
