// A press on the grid: which cell it hits, what becomes current, and the external-program state.
#include "BrowserFixture.h"

#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "forms/SurfaceWidget.h"
#include <QCoreApplication>
#include <QMouseEvent>

using namespace lv;
using namespace lv::test;

namespace {

// One folder (cell 0), then six pictures in a grid of four columns of 100 pixels.
class MousePress : public BrowserFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand,
        // and before the list is filled.
        BrowserFixture::SetUp();
        addDir(folder(), QStringLiteral("sub"));
        for (int i = 0; i < 6; ++i)
            addPicture(folder(), QStringLiteral("p%1.ico").arg(i), 2);
        // Picture 5 (cell 6) is moved to type 1, so that one picture lies outside type 2, whose
        // program is set next.
        app->list.PictList[5].TypeNo = 1;
        app->types.TypeTable[2].ExtProgram = QStringLiteral("/usr/bin/viewer");
        app->thumbnails().DrawBrowser();
    }
    void press(double x, double y, int shift = ShiftNone, Qt::MouseButton b = Qt::LeftButton)
    {
        app->selection().MouseDown(b, shift, x, y);
    }
    // SelList[0] holds the count and the cells follow it; whatever lies behind the counted part is
    // cut off here.
    QVector<int> selected() const { return app->list.SelList.mid(1, app->list.SelList[0]); }
    CommandWindow &commands() { return app->mainWindow().commands(); }
    bool execEnabled() { return commands().menuEnabled(QStringLiteral("mnuExec")); }
};

} // namespace

TEST_F(MousePress, PixelsAreRoundedToTheirCell)
{
    // Each position is rounded to a whole pixel before it is divided by 100: 99.4 becomes 99,
    // column 0, while 99.6 becomes 100, column 1. For (250, 130) that is column 2 of row 1, so
    // cell 1 * 4 + 2 = 6.
    const struct {
        double x, y;
        int cell;
    } hits[] = {{99.4, 0, 0}, {99.6, 0, 1}, {250, 130, 6}, {0, 99.5, 4}, {399, 50, 3}};
    for (const auto &h : hits) {
        press(h.x, h.y);
        EXPECT_EQ(selected(), QVector<int>{h.cell}) << h.x << "," << h.y;
    }
}

TEST_F(MousePress, CurrentPictureIsTheLowestClicked)
{
    // CurPict counts pictures, so it is the lowest selected cell less the one folder. Cell 1 gives
    // 0, and adding cell 3 with Ctrl leaves it there. A plain press on cell 4 gives 3; adding cell
    // 2 then lowers it to 1.
    press(150, 50);
    EXPECT_EQ(app->list.CurPict, 0);
    press(350, 50, CtrlKey);
    EXPECT_EQ(app->list.CurPict, 0);
    press(50, 150);
    EXPECT_EQ(app->list.CurPict, 3);
    press(250, 50, CtrlKey);
    EXPECT_EQ(app->list.CurPict, 1);
    // A folder makes it negative.
    press(50, 50);
    EXPECT_EQ(app->list.CurPict, -1);
}

TEST_F(MousePress, ClickedPictFollowsTheExternalProgram)
{
    press(150, 50);
    EXPECT_TRUE(execEnabled());
    EXPECT_EQ(app->grid.ClickedPict, 0);
    // Picture 5 is of a type without a program.
    press(250, 150);
    EXPECT_FALSE(execEnabled());
    EXPECT_EQ(app->grid.ClickedPict, -1);
    // A folder as the anchor leaves no program to run.
    press(150, 50);
    // The press before this one turned the program on again, so both checks below see a change
    // made by the folder and not what picture 5 left.
    press(50, 50);
    EXPECT_FALSE(execEnabled());
    EXPECT_EQ(app->grid.ClickedPict, -1);
}

TEST_F(MousePress, BelowTheLastCellOnlyResetsClickedPict)
{
    press(150, 50);
    ASSERT_EQ(app->grid.ClickedPict, 0);
    // Column 3 of row 1 is cell 7, one past the last of the seven cells. The old selection and
    // CurPict stay, and only ClickedPict falls back to -1.
    press(350, 150);
    EXPECT_EQ(selected(), QVector<int>{1});
    EXPECT_EQ(app->grid.ClickedPict, -1);
    EXPECT_EQ(app->list.CurPict, 0);
}

TEST_F(MousePress, OtherButtonsOnlyTakeCellZero)
{
    // Without the folder, cell 0 is picture 0.
    app->list.DirCount = 0;
    press(150, 50);
    ASSERT_EQ(app->grid.ClickedPict, 1);
    // The position is that of cell 2, yet ClickedPict becomes 0 and the selection stays on cell 1.
    // With the folder still in cell 0 the result could not be told from a plain reset to -1.
    press(250, 50, ShiftNone, Qt::MiddleButton);
    EXPECT_EQ(selected(), QVector<int>{1});
    EXPECT_EQ(app->grid.ClickedPict, 0);
}

TEST_F(MousePress, PressDescribesTheCellInTheStatusBar)
{
    // Cell 2 is picture 1, shown counted from 1 as 2 of 6; the folder is in neither number.
    press(250, 50);
    const StatusWindow &s = app->mainWindow().status();
    EXPECT_FALSE(s.isSimple());
    EXPECT_EQ(s.panelText(1), QStringLiteral("p1.ico [2/6]"));
}

TEST_F(MousePress, QtEventsArriveThroughTheWindow)
{
    SurfaceWidget &w = *app->panel().PicBrowser;
    // Both events carry Ctrl, so the second result also shows that the modifier gets through:
    // without it cell 2 would replace cell 1 instead of joining it.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(150, 50), w.mapToGlobal(QPointF(150, 50)), Qt::LeftButton,
                  Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&w, &e);
    EXPECT_EQ(selected(), QVector<int>{1});
    QMouseEvent e2(QEvent::MouseButtonPress, QPointF(250, 50), w.mapToGlobal(QPointF(250, 50)), Qt::LeftButton,
                   Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&w, &e2);
    EXPECT_EQ(selected(), (QVector<int>{1, 2}));
}

TEST_F(MousePress, ShelfPressSelectsTheCatalogueRowAndDisablesTheProgram)
{
    ListState &l = app->list;
    l.ViewKind = int(ViewKindCode::Shelf);
    // The first row is a drive and the other two are albums. On the shelf a cell is the row's own
    // index, so nothing is subtracted for the folder that SetUp listed.
    app->cat.LstTitleList = {{QStringLiteral("/"), 3}, {QStringLiteral("/a/x.lvl"), 10}, {QStringLiteral("/a/y.lvl"), 10}};
    app->cat.DriveCount = 1;
    app->grid.GridCols = 4;
    // Enabled by hand, so that finding it disabled below proves the press did it.
    commands().setMenuEnabled(QStringLiteral("mnuExec"), true);
    press(100, 10);
    EXPECT_EQ(app->cat.TitleIndex, 1);
    EXPECT_EQ(selected(), QVector<int>{1});
    EXPECT_FALSE(execEnabled());
    EXPECT_EQ(app->mainWindow().status().panelText(2), QStringLiteral("ｱﾙﾊﾞﾑ"));
    press(200, 10, CtrlKey);
    EXPECT_EQ(selected(), (QVector<int>{1, 2}));
    // Below the three rows nothing is selected.
    press(10, 70);
    // A plain press that hit a row would have replaced the two albums, so an unchanged pair means
    // the press was ignored.
    EXPECT_EQ(selected(), (QVector<int>{1, 2}));
}
