// Walking the places as a user does: a drive, folders down and up, albums in folders and on
// the shelf, pictures onto the picture tab, refresh.
#include "AlbumsTestKit.h"

#include "albums/AlbumCatalogue.h"
#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int DriveRow = 2;   // " <root> USB" below "ﾏｲｺﾝﾋﾟｭｰﾀ" and " /"

// Each test starts from the same tree: photos holds a.bmp, b.bmp, the folder sub with c.bmp, and
// the album trip.lvl, which names a.bmp alone. The folder and the album therefore differ in
// PictCount (2 against 1), which the tests use to tell which of them is listed.
class Navigation : public ::testing::Test
{
protected:
    Navigation()
    {
        putPictures(kit.path("photos"), {"a.bmp", "b.bmp"});
        putPictures(kit.path("photos/sub"), {"c.bmp"});
        writeBytes(kit.path("photos/trip.lvl"), (kit.path("photos/a.bmp") + "\r\n").toUtf8());
        kit.start();
    }

    // Joins text and path of a place row as "text|path", so one string comparison checks both what
    // the user reads and where the row leads.
    QStringList places()
    {
        QStringList out;
        for (int i = 0; i < nav.placeCount(); ++i)
            out << nav.placeText(i) + u'|' + nav.placePath(i);
        return out;
    }

    // The cell that shows `name` in the current listing.
    int cellOf(const QString &name)
    {
        // Cells number the DirList entries first and the pictures after them. With DirCount 2, the
        // picture at index 1 is cell 2 + 1 = 3. Albums lying in a folder are found among the
        // DirList entries.
        const ListState &l = app.list;
        for (int i = 0; i < l.DirCount; ++i)
            if (l.DirList[i].FileName == name)
                return i;
        for (int i = 0; i < l.PictCount; ++i)
            if (l.PictList[i].FileName == name)
                return l.DirCount + i;
        // A missing name is recorded as a failure, but the test goes on with cell 0, so failures
        // after this one may only be its consequence.
        ADD_FAILURE() << "no cell " << name.toStdString();
        return 0;
    }

    void doubleClick(int cell)
    {
        // SelList holds the number of selected cells at index 0 and the cells themselves from
        // index 1. The extra two elements keep both writes below in range even when cellCount() is
        // 0. The selection is written directly, without a mouse press, because BrowserDoubleClick
        // takes the cell to open from it.
        app.list.SelList = QVector<int>(app.list.cellCount() + 2, 0);
        app.list.SelList[0] = 1;
        app.list.SelList[1] = cell;
        nav.BrowserDoubleClick();
    }
    void doubleClick(const QString &name) { doubleClick(cellOf(name)); }

    // The order of these members matters: app is bound from kit and nav from app, in the order of
    // declaration and before the constructor's body runs.
    Kit kit;
    App &app = kit.app();
    Navigator &nav = app.navigator();
    TabPanel &tabs() { return *app.panel().SSTabPanel; }
};

} // namespace

TEST_F(Navigation, FoldersOpenDownTheTrailAndChoosingTheDriveRemovesIt)
{
    nav.selectPlace(DriveRow);
    EXPECT_EQ(app.list.ViewKind, 1);
    EXPECT_EQ(app.list.CurFolder, kit.root());
    EXPECT_EQ(app.cat.DriveIndex, DriveRow);

    doubleClick("photos");
    doubleClick("sub");
    // The trail stands directly below its drive, one row per folder, each indented one space
    // further than its parent. With DriveRow 2, photos is row 3 and sub is row 4.
    EXPECT_EQ(places().mid(DriveRow + 1, 2),
              (QStringList{"  └photos|" + kit.path("photos/"), "   └sub|" + kit.path("photos/sub/")}));
    EXPECT_EQ(nav.currentPlace(), DriveRow + 2);
    EXPECT_EQ(app.cat.DriveIndex, DriveRow + 2);
    EXPECT_EQ(app.list.CurFolder, kit.path("photos/sub/"));
    EXPECT_EQ(app.list.PictCount, 1);

    const int before = nav.placeCount();
    nav.selectPlace(DriveRow);
    // Both trail rows, photos and sub, must go; a row left behind would point below a folder that
    // is no longer open.
    EXPECT_EQ(nav.placeCount(), before - 2);
    EXPECT_EQ(app.list.CurFolder, kit.root());
    EXPECT_FALSE(app.busy.ListBusy);
}

// The place list's rows and its chosen row are the catalogue's state; the combo shows the
// rows, and a row chosen in the combo (by the user or the program) becomes the state's.
TEST_F(Navigation, ThePlaceListsRowsAreStateThatTheComboShows)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    const QComboBox &combo = *app.panel().CmbCDList;
    // An ASSERT inside a lambda leaves only the lambda, not the test. Here it keeps the loop from
    // indexing PlaceRows past its end when the counts differ.
    const auto rowsShown = [&] {
        ASSERT_EQ(combo.count(), app.cat.PlaceRows.size());
        for (int i = 0; i < combo.count(); ++i) {
            EXPECT_EQ(combo.itemText(i), app.cat.PlaceRows[i].text) << i;
            EXPECT_EQ(combo.itemData(i).toInt(), app.cat.PlaceRows[i].code) << i;
        }
        EXPECT_EQ(combo.currentIndex(), app.cat.PlaceIndex);
    };
    rowsShown();
    EXPECT_EQ(app.cat.PlaceRows[DriveRow + 1], (CodedRow{"  └photos", PlaceFolder}));
    EXPECT_EQ(app.cat.PlaceIndex, DriveRow + 1);
    // Moves the combo itself instead of calling selectPlace, to show that PlaceIndex follows the
    // widget as well as the other way round.
    app.panel().CmbCDList->setCurrentIndex(0);
    EXPECT_EQ(app.cat.PlaceIndex, 0);
    nav.selectPlace(DriveRow);
    rowsShown();
    EXPECT_EQ(app.cat.PlaceIndex, DriveRow);
}

TEST_F(Navigation, UpFolderWalksBackToTheDriveAndThenToTheShelf)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    doubleClick("sub");
    nav.upFolder();
    EXPECT_EQ(nav.currentPlace(), DriveRow + 1);
    EXPECT_EQ(app.list.CurFolder, kit.path("photos/"));
    EXPECT_EQ(app.list.PictCount, 2);
    nav.upFolder();
    EXPECT_EQ(nav.currentPlace(), DriveRow);
    EXPECT_EQ(app.list.CurFolder, kit.root());
    nav.upFolder();
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_EQ(nav.currentPlace(), 0);
    // Three rows remain: the computer and the two drives. The trail is gone, and trip.lvl has no
    // row because it was never opened.
    EXPECT_EQ(places().size(), DriveRow + 1);
}

TEST_F(Navigation, AnAlbumInAFolderGetsOnePlaceRowAndUpFolderReturnsToTheFolder)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    doubleClick("trip.lvl");
    EXPECT_EQ(app.list.ViewKind, 2);
    EXPECT_EQ(app.list.PictCount, 1);
    EXPECT_EQ(places().last(), "∬trip|" + kit.path("photos/trip.lvl"));
    EXPECT_EQ(nav.currentPlace(), nav.placeCount() - 1);
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].text, kit.path("photos/trip.lvl"));
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].code, CodeSavedAlbum);
    // DriveIndex stays on the photos row (3) while the current place is the album's row. That
    // difference is what lets upFolder return to the folder rather than to the shelf.
    EXPECT_EQ(app.cat.DriveIndex, DriveRow + 1);

    nav.upFolder();
    EXPECT_EQ(app.list.ViewKind, 1);
    EXPECT_EQ(app.list.CurFolder, kit.path("photos/"));
    // Counted after going up, when the album already has its place row and its title. Opening it a
    // second time must reuse both, so neither count may grow.
    const int rows = nav.placeCount();
    const int titles = int(app.cat.LstTitleList.size());
    doubleClick("trip.lvl");
    EXPECT_EQ(nav.placeCount(), rows);
    EXPECT_EQ(app.cat.LstTitleList.size(), titles);
    EXPECT_EQ(app.list.ViewKind, 2);
}

TEST_F(Navigation, UpFolderFromAnAlbumOpenedElsewhereGoesToTheShelf)
{
    // The title is added by hand and no folder is opened, so there is no trail to return to.
    // FillPlaceList then gives the album the last place row.
    app.cat.LstTitleList.append({kit.path("photos/trip.lvl"), CodeSavedAlbum});
    nav.FillPlaceList();
    nav.selectPlace(nav.placeCount() - 1);
    EXPECT_EQ(app.list.ViewKind, 2);
    nav.upFolder();
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_EQ(nav.currentPlace(), 0);
}

TEST_F(Navigation, APictureOpensOnThePictureTab)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    doubleClick("b.bmp");
    EXPECT_EQ(tabs().Tab(), 1);
    EXPECT_EQ(app.list.CurPict, 1);
    EXPECT_FALSE(app.view.PictPending);
    EXPECT_EQ(app.buffer.PicLoad.size(), QImage(kit.path("photos/b.bmp")).size());
    EXPECT_TRUE(app.panel().ToolbarCmd->isEnabled());
    EXPECT_TRUE(app.panel().Toolbar->isHidden());
}

TEST_F(Navigation, ADoubleClickWithNothingSelectedOpensNothing)
{
    nav.selectPlace(DriveRow);
    const QStringList before = places();
    // All zeros means a count of 0 at index 0, so there is no cell to open even though the folder
    // has some.
    app.list.SelList = QVector<int>(app.list.cellCount() + 1, 0);
    nav.BrowserDoubleClick();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(app.list.CurFolder, kit.root());
}

TEST_F(Navigation, OnTheShelfTheFirstDriveCannotBeOpenedButTheOthersCan)
{
    // On the shelf the cell number is also the index into LstTitleList, so TitleIndex and the
    // clicked cell are set to the same value. Place rows run one ahead, because row 0 is the
    // computer: title 1 is the drive in place row 2.
    app.cat.TitleIndex = 0;
    doubleClick(0);
    EXPECT_EQ(app.list.ViewKind, 0);

    app.cat.TitleIndex = 1;
    doubleClick(1);
    EXPECT_EQ(app.list.ViewKind, 1);
    EXPECT_EQ(app.list.CurFolder, kit.root());
    EXPECT_EQ(nav.currentPlace(), DriveRow);
}

TEST_F(Navigation, AnAlbumOnTheShelfOpens)
{
    writeBytes(kit.albumFolder() + "/shelf.lvl", (kit.path("photos/a.bmp") + "\r\n" + kit.path("photos/b.bmp") + "\r\n").toUtf8());
    // The album was written after the application started, so the titles must be read first, then
    // the place rows built from them, and only then the shelf drawn.
    app.catalogue().GetTitleList();
    nav.FillPlaceList();
    app.panel().CmbCDList->setCurrentIndex(0);
    nav.DrawShelf();
    app.cat.TitleIndex = 2;
    doubleClick(2);
    EXPECT_EQ(app.list.ViewKind, 2);
    EXPECT_EQ(app.list.PictCount, 2);
    // Title 2, the first after the two drives, is place row 3.
    EXPECT_EQ(nav.currentPlace(), 3);
    EXPECT_EQ(nav.placeText(3), "∬shelf");
}

TEST_F(Navigation, ThePictureTabWithoutPicturesDisablesThePlayerToolbar)
{
    tabs().setTab(1);
    EXPECT_FALSE(app.panel().ToolbarCmd->isEnabled());
    EXPECT_FALSE(app.panel().ToolbarCmd->isHidden());
    tabs().setTab(0);
    EXPECT_FALSE(app.panel().Toolbar->isHidden());
    EXPECT_TRUE(app.panel().ToolbarCmd->isHidden());
}

TEST_F(Navigation, ChoosingAPlaceFromTheTreeTabReturnsToTheBrowser)
{
    tabs().setTab(2);
    nav.selectPlace(DriveRow);
    EXPECT_EQ(tabs().Tab(), 0);
    EXPECT_EQ(app.list.ViewKind, 1);
}

TEST_F(Navigation, ThePlaceListIgnoresItsClickWhileTheProgramChangesIt)
{
    {
        // The hold lasts until the end of the inner block, so selectPlace runs entirely under it.
        // The check of ListBusy after the block shows that the hold was released.
        ListBusyHold hold(app.busy);
        nav.selectPlace(DriveRow);
    }
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_FALSE(app.busy.ListBusy);
}

TEST_F(Navigation, RefreshReadsTheFolderAgain)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    putPictures(kit.path("photos"), {"new.bmp"});
    nav.Refresh();
    EXPECT_EQ(app.list.PictCount, 3);
}

TEST_F(Navigation, RefreshOnTheShelfReadsTheCatalogueAgain)
{
    const qsizetype before = app.cat.LstTitleList.size();
    // An empty album file still counts as a title, so its content does not matter here.
    writeBytes(kit.albumFolder() + "/late.lvl", QByteArray());
    nav.Refresh();
    EXPECT_EQ(app.cat.LstTitleList.size(), before + 1);
    EXPECT_EQ(app.list.ViewKind, 0);
}

// ---- The selection when the place list is filled again -------------------------------------

namespace {

// The shelf cell of a catalogue row, and whether its frame's top edge is drawn.
QPointF shelfCellMiddle(const App &app, int row)
{
    // Shelf cells are 90 wide and 60 high. With 4 columns, row 5 falls in column 1 of the second
    // line, and its middle is (90 + 45, 60 + 30) = (135, 90).
    const int cols = app.grid.GridCols;
    return {(row % cols) * 90 + 45.0, (row / cols) * 60 + 30.0};
}

bool shelfFramed(App &app, int row)
{
    const SurfaceWidget &w = *app.panel().PicBrowser;
    const int cols = app.grid.GridCols;
    // Looks two pixels below the cell's top edge, halfway across, where a frame is white.
    // Subtracting imageTop turns the shelf position into a row of the image. A cell outside the
    // image counts as not framed.
    const int y = (row / cols) * 60 + 2 - w.imageTop;
    return y >= 0 && y < w.image.height() && w.image.pixelColor((row % cols) * 90 + 45, y) == QColor(Qt::white);
}

} // namespace

TEST_F(Navigation, TheShelfKeepsItsSelectionWhileItsRowsStayAndDropsItWhenRefreshChangesThem)
{
    writeBytes(kit.albumFolder() + "/keep.lvl", QByteArray());
    nav.Refresh();
    // The place list offers what the refresh read.
    EXPECT_TRUE(places().contains("∬keep|" + kit.albumFolder() + "/keep.lvl"));
    const int keep = int(app.cat.LstTitleList.size()) - 1;
    // The checks below speak of this row by number, so the test stops here if the last title is
    // not the new album.
    ASSERT_EQ(app.cat.LstTitleList[keep].text, kit.albumFolder() + "/keep.lvl");

    const QPointF at = shelfCellMiddle(app, keep);
    app.selection().MouseDown(Qt::LeftButton, ShiftNone, at.x(), at.y());
    ASSERT_TRUE(shelfFramed(app, keep));

    // Choosing the computer again shows the same rows: the album stays selected and framed.
    nav.selectPlace(0);
    EXPECT_EQ(app.list.selCount(), 1);
    EXPECT_TRUE(app.list.isMarked(keep));
    EXPECT_TRUE(shelfFramed(app, keep));
    EXPECT_EQ(app.cat.TitleIndex, keep);

    // A new album moves the rows: the cells the selection named stand for other places now.
    writeBytes(kit.albumFolder() + "/another.lvl", QByteArray());
    nav.Refresh();
    // The selection stores cell numbers, not names. Kept across the change, it could mark a
    // different album from the one the user chose.
    EXPECT_EQ(app.list.selCount(), 0);
    EXPECT_EQ(app.cat.TitleIndex, -1);
    for (int row = 0; row < app.cat.LstTitleList.size(); ++row)
        EXPECT_FALSE(shelfFramed(app, row)) << row;
}

TEST_F(Navigation, AFolderThatCannotBeListedLeavesNoSelectionOfTheOldList)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    // Set after photos has been listed, so that the failure meets the opening of sub and not the
    // steps leading to it.
    kit.fs().failures.append({QStringLiteral("readFolder"), QStringLiteral("/sub"), 70, -1});
    doubleClick("sub");
    EXPECT_EQ(app.list.CurFolder, kit.path("photos/sub/"));
    EXPECT_EQ(app.list.cellCount(), 0);
    // The double click itself left one selected cell of the photos list. With no cells in the new
    // list, that number would point at nothing.
    EXPECT_EQ(app.list.selCount(), 0);
}

TEST(NavigationWhileDrawing, AFolderChosenAfterAnAlbumHasTheFoldersToolbarWhileItIsDrawn)
{
    Kit kit({}, false, true);
    putPictures(kit.path("photos"), {"a.bmp", "b.bmp", "c.bmp"});
    writeBytes(kit.path("photos/trip.lvl"), (kit.path("photos/a.bmp") + "\r\n").toUtf8());
    App &app = kit.start();
    Navigator &nav = app.navigator();
    nav.selectPlace(DriveRow);
    // A failed ASSERT in here returns from the lambda alone, so the check of ViewKind after the
    // two calls is what stops the test if an album was not opened.
    auto open = [&](const QString &name) {
        const ListState &l = app.list;
        int cell = -1;
        for (int i = 0; i < l.DirCount; ++i)
            if (l.DirList[i].FileName == name)
                cell = i;
        ASSERT_GE(cell, 0) << name.toStdString();
        app.list.SelList = QVector<int>(l.cellCount() + 2, 0);
        app.list.SelList[0] = 1;
        app.list.SelList[1] = cell;
        nav.BrowserDoubleClick();
    };
    open("photos");
    open("trip.lvl");
    ASSERT_EQ(app.list.ViewKind, 2);
    const ButtonBar &bar = *app.panel().Toolbar;
    // Insert must be visible for the album first; otherwise finding it hidden during the folder's
    // drawing would prove nothing.
    ASSERT_TRUE(bar.isButtonVisible(bar.position(QStringLiteral("Insert"))));

    // Looks at the toolbar once the drawing of the folder runs and lets events in.
    bool looked = false, insertShown = true, makeAlbumShown = false;
    QTimer watch;
    // An interval of 0 makes the timer fire whenever events are processed, so it gets its turn in
    // the middle of the drawing.
    watch.setInterval(0);
    watch.callOnTimeout([&] {
        // GridBusy with ViewKind 1 means the folder is being drawn. Earlier ticks are passed over,
        // and the first that fits is the only one recorded, since the timer then stops.
        if (!app.grid.GridBusy || app.list.ViewKind != 1)
            return;
        looked = true;
        insertShown = bar.isButtonVisible(bar.position(QStringLiteral("Insert")));
        makeAlbumShown = bar.isButtonVisible(bar.position(QStringLiteral("GetDir")));
        watch.stop();
    });
    watch.start();
    app.panel().CmbCDList->setCurrentIndex(DriveRow + 1);   // the "photos" row of the trail
    ASSERT_EQ(nav.placeText(nav.currentPlace()).trimmed(), QStringLiteral("└photos"));
    // Nothing after this call processes events, so the timer must have fired before it returns.
    // The check of looked catches a drawing that never let events in, which would leave the two
    // flags at their starting values.
    nav.PlaceListClick();
    ASSERT_TRUE(looked);
    EXPECT_FALSE(insertShown);
    EXPECT_TRUE(makeAlbumShown);
}
