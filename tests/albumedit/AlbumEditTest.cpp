// The album edits on a real browser: the list after each command, the cells the grid shows
// after it moved them, what is written where (and what never is), and the questions asked.
#include "EditFixture.h"

#include "core/PanelDispatch.h"
#include "sources/PictureLoader.h"
#include "viewer/Player.h"

#include <QComboBox>
#include <QAction>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

using namespace lv;
using namespace lv::test;

namespace {

// Six different pure colours, so a cell's middle pixel is enough to tell which picture it shows,
// by exact comparison. pictureFolder() hands them to a.bmp, b.bmp, ... in the order given.
const QColor Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255), Yellow(255, 255, 0), Cyan(0, 255, 255), Magenta(255, 0, 255);

// Adds two things to the fixture: a saved album to edit, and snapshots of files that an edit must
// leave alone. A test calls openTrip(), takes keep() of the paths, edits, then calls
// expectUnchanged().
class AlbumEdit : public EditFixture
{
protected:
    // A saved album TRIP of a.bmp, b.bmp, c.bmp in the album folder, opened, with a cache pair.
    QString openTrip()
    {
        // The folder comes back with its trailing slash, so a file name can be appended directly.
        // An album file is one full path per line, each ended by CR LF, the last one too.
        const QString pics = pictureFolder({Red, Green, Blue});
        const QString trip = app->cfg.AlbumFolder + QStringLiteral("/TRIP.lvl");
        writeText(trip, (pics + "a.bmp\r\n" + pics + "b.bmp\r\n" + pics + "c.bmp\r\n").toUtf8());
        // Plain words are enough here, as the pair is compared byte for byte and its content plays
        // no part in the checks. Both files must exist before openAlbum(), so that the album is
        // opened with its pair in place.
        writeText(app->cfg.AlbumFolder + QStringLiteral("/TRIP.lvc"), "picture");
        writeText(app->cfg.AlbumFolder + QStringLiteral("/TRIP.lvd"), "data");
        openAlbum(trip);
        return trip;
    }

    // One file as it was before an edit. The time is kept beside the bytes because a rewrite with
    // the same content would pass a comparison of bytes alone.
    struct Kept {
        QString path;
        QByteArray bytes;
        QDateTime modified;
    };
    // Call it after openTrip(), so that whatever opening does to the files is part of the snapshot
    // and the later comparison measures the edits alone. Give it existing files: bytesOf() returns
    // an empty array for one it cannot open, without reporting it.
    static QList<Kept> keep(const QStringList &paths)
    {
        QList<Kept> out;
        for (const QString &p : paths)
            out.append({p, bytesOf(p), QFileInfo(p).lastModified()});
        return out;
    }
    static void expectUnchanged(const QList<Kept> &kept)
    {
        for (const Kept &k : kept) {
            EXPECT_EQ(bytesOf(k.path), k.bytes) << k.path.toStdString();
            EXPECT_EQ(QFileInfo(k.path).lastModified(), k.modified) << k.path.toStdString();
        }
    }
    // The path of a temporary album. The title goes in without extension but with its fork number,
    // as in "TRIP(1)"; the place list shows the same album as "∬TRIP(1).tmp".
    QString tempAlbum(const QString &title) const { return app->core.TempDir + u'/' + title + QStringLiteral(".tmp"); }
};

// ---- Moves -------------------------------------------------------------------------------

struct MoveCase {
    // Becomes part of the test's name through the generator lambda, so it must be unique in the
    // suite and hold nothing but letters and digits.
    const char *name;
    int selected;
    bool toFront;
    QStringList order;
    // Where the moved entry stands afterwards. The selection follows the picture, not the cell.
    int selectedAfter;
};

class Moves : public AlbumEdit, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(Moves, SwapTheLastSelectedEntryWithItsNeighbourOnScreenAndInTheList)
{
    const MoveCase &c = GetParam();
    openFolder(pictureFolder({Red, Green, Blue}));
    // A copy, not a reference: the move changes PictList in place, and a reference to this index
    // would afterwards show the neighbour that was swapped in.
    const PictEntry before = app->list.PictList[c.selected];
    select({c.selected});
    if (c.toFront)
        editor().MoveEntryToFront();
    else
        editor().MoveEntryToEnd();
    EXPECT_EQ(names(), c.order);
    // Colour belongs to the file, so cell j has to show the colour of whatever file the list now
    // holds at j. This catches a list that was swapped while the pixels stayed, or the other way
    // round.
    const QMap<QString, QColor> colourOf{{"a.bmp", Red}, {"b.bmp", Green}, {"c.bmp", Blue}};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(cellColour(j), colourOf[c.order[j]]) << j;
    EXPECT_EQ(app->list.selCount(), 1);
    // The selected cells are read from index 1 of SelList, so with a count of 1 this is the sole
    // selected cell.
    EXPECT_EQ(app->list.SelList[1], c.selectedAfter);
    // The entry moved with all its fields, its thumbnail's place in the sheet included.
    const PictEntry &after = app->list.PictList[c.selectedAfter];
    EXPECT_EQ(after.FileName, before.FileName);
    EXPECT_EQ(after.ThumbLeft, before.ThumbLeft);
    EXPECT_EQ(after.Cached, before.Cached);
    EXPECT_FALSE(app->grid.GridBusy);
}

// A move is one step, not a jump: LastToFront takes c.bmp from 2 to 1, giving a, c, b. The first
// two cases start at the end they move towards and must change neither the order nor the
// selection.
INSTANTIATE_TEST_SUITE_P(
    BothEndsAndBetween, Moves,
    ::testing::Values(MoveCase{"FirstToFront", 0, true, {"a.bmp", "b.bmp", "c.bmp"}, 0},
                      MoveCase{"LastToEnd", 2, false, {"a.bmp", "b.bmp", "c.bmp"}, 2},
                      MoveCase{"MiddleToFront", 1, true, {"b.bmp", "a.bmp", "c.bmp"}, 0},
                      MoveCase{"MiddleToEnd", 1, false, {"a.bmp", "c.bmp", "b.bmp"}, 2},
                      MoveCase{"LastToFront", 2, true, {"a.bmp", "c.bmp", "b.bmp"}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AlbumEdit, RepeatedMovesWalkOneEntryThroughTheListAndNothingMovesWhileTheGridIsBusy)
{
    openFolder(pictureFolder({Red, Green, Blue, Yellow}));
    select({0});
    // Of the five moves three do something, taking a.bmp from 0 to 1, 2 and 3; the other two find
    // it at the end and leave the list as it is. No new selection is made in between, so each move
    // depends on the selection having followed the entry.
    for (int i = 0; i < 5; ++i)
        editor().MoveEntryToEnd();
    EXPECT_EQ(names(), (QStringList{"b.bmp", "c.bmp", "d.bmp", "a.bmp"}));
    // The flag is set by hand to stand for a drawing in progress. a.bmp is at 3 and could move to
    // the front, so the unchanged order below comes from the flag and not from the entry's
    // position.
    app->grid.GridBusy = true;
    editor().MoveEntryToFront();
    app->grid.GridBusy = false;
    EXPECT_EQ(names(), (QStringList{"b.bmp", "c.bmp", "d.bmp", "a.bmp"}));
}

// ---- Saving and the fork -----------------------------------------------------------------

TEST_F(AlbumEdit, EditsOfASavedAlbumForkItOnceAndNeverTouchItsFiles)
{
    const QString trip = openTrip();
    const QString folderOfTrip = app->cfg.AlbumFolder;
    const QList<Kept> kept = keep({trip, folderOfTrip + "/TRIP.lvc", folderOfTrip + "/TRIP.lvd"});
    ASSERT_EQ(names().size(), 3);

    select({1});
    editor().MoveEntryToEnd();
    // The first edit switches the current album to a numbered copy in the temporary folder. The
    // place list and the title list have to follow, as checked next, or later edits would be saved
    // under the wrong album.
    EXPECT_EQ(currentAlbum(), tempAlbum("TRIP(1)"));
    EXPECT_EQ(app->navigator().placeText(app->navigator().currentPlace()), QStringLiteral("∬TRIP(1).tmp"));
    EXPECT_EQ(app->cat.LstTitleList[app->cat.TitleIndex].code, int(CodeTempAlbum));
    const QString pics = app->list.PictList[0].Folder;
    EXPECT_EQ(bytesOf(tempAlbum("TRIP(1)")), (pics + "a.bmp\r\n" + pics + "c.bmp\r\n" + pics + "b.bmp\r\n").toUtf8());

    // Later edits rewrite the fork.
    select({0});
    // The list starts as a, c, b. Marking 0 gives a >L, c, b; removing 2 gives a >L, c; inserting
    // after 1 gives a >L, c, a; copying 0 and pasting before it gives a >L, a >L, c, a. The copy
    // carries its mark along.
    editor().MarkRotation(QStringLiteral("L"));
    select({2});
    editor().RemoveEntries();
    select({1});
    editor().insertPath(pics + "a.bmp");
    select({0});
    editor().CopyEntries();
    editor().PasteEntries();
    EXPECT_EQ(bytesOf(tempAlbum("TRIP(1)")),
              (pics + "a.bmp >L\r\n" + pics + "a.bmp >L\r\n" + pics + "c.bmp\r\n" + pics + "a.bmp\r\n").toUtf8());
    // A second fork would mean that an edit of the temporary album had been taken for an edit of a
    // saved one.
    EXPECT_FALSE(QFileInfo::exists(tempAlbum("TRIP(2)")));
    expectUnchanged(kept);
}

TEST_F(AlbumEdit, AForkTakesTheNextFreeNumber)
{
    const QString trip = openTrip();
    // Just the place is added and no file is written, so the number counts as taken because the
    // place list holds it.
    app->navigator().addPlace(QStringLiteral("∬TRIP(1).tmp"), PlaceAlbum, tempAlbum("TRIP(1)"));
    // The last row but one is TRIP's, with the added place standing after it. It is made current
    // again so that the move below is an edit of TRIP.
    app->panel().CmbCDList->setCurrentIndex(app->navigator().placeCount() - 2);
    select({0});
    editor().MoveEntryToEnd();
    EXPECT_EQ(currentAlbum(), tempAlbum("TRIP(2)"));
    EXPECT_TRUE(QFileInfo::exists(tempAlbum("TRIP(2)")));
}

TEST_F(AlbumEdit, AForkThatCannotBeWrittenLeavesTheSavedAlbumCurrentAndWhole)
{
    const QString trip = openTrip();
    const QList<Kept> kept = keep({trip});
    const QStringList places = placeTexts();
    // Writes fail for names ending in .tmp alone, which hits the fork and leaves other files
    // writable. The edit must then fall back to the state before it: same album, same places, same
    // file.
    hooked->failWrite = [](const QString &p) { return p.endsWith(QLatin1String(".tmp")); };
    select({0});
    editor().MoveEntryToEnd();
    EXPECT_EQ(currentAlbum(), trip);
    EXPECT_EQ(placeTexts(), places);
    EXPECT_TRUE(box->dialogs().texts().last().endsWith(QStringLiteral("はﾃﾞｨｽｸの容量不足の為ﾃﾞｰﾀが保存出来ません!")));
    expectUnchanged(kept);
}

TEST_F(AlbumEdit, EditsInAFolderViewStayInMemory)
{
    openFolder(pictureFolder({Red, Green}));
    const int rows = int(app->cat.LstTitleList.size());
    select({0});
    editor().MoveEntryToEnd();
    // The move took a.bmp from 0 to 1 and its selection with it, so the mark lands on a.bmp at its
    // new place.
    editor().MarkRotation(QStringLiteral("R"));
    EXPECT_EQ(names(), (QStringList{"b.bmp", "a.bmp >R"}));
    EXPECT_EQ(app->cat.LstTitleList.size(), rows);
    EXPECT_TRUE(QDir(app->core.TempDir).entryList({"*.tmp"}).isEmpty());
}

// ---- MakeAlbum ---------------------------------------------------------------------------

TEST_F(AlbumEdit, AnAlbumOfTheSelectionKeepsTheOrderOfSelecting)
{
    const QString cats = pictureFolder({Red, Green, Blue}, QStringLiteral("CATS"));
    // The subfolder takes cell 0 of the grid, which shifts the pictures to cells 1 to 3.
    QDir().mkpath(cats + "sub");
    openFolder(cats);
    ASSERT_EQ(app->list.DirCount, 1);
    // Cell 3 is c.bmp and cell 1 is a.bmp, clicked against the list order on purpose: the album
    // must read c, a. Mixing up cells and picture indices would be off by one here because of the
    // subfolder.
    select({3, 1});
    // Answers are queued before the command, since the dialog takes its answer from this queue
    // while the command runs. Yes means the selection, No the whole list, Cancel no album at all.
    box->dialogs().answers.enqueue(MsgAnswer::Yes);
    editor().MakeAlbum();
    EXPECT_EQ(box->dialogs().texts().last(),
              QStringLiteral("選択した絵をｱﾙﾊﾞﾑにします。\r\n全てをｱﾙﾊﾞﾑにする場合は「いいえ」をｸﾘｯｸして下さい。"));
    EXPECT_EQ(names(), (QStringList{"c.bmp", "a.bmp"}));
    EXPECT_EQ(app->list.DirCount, 0);
    EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Album));
    EXPECT_EQ(app->list.selCount(), 0);
    EXPECT_EQ(currentAlbum(), tempAlbum("CATS"));
    EXPECT_EQ(placeTexts().last(), QStringLiteral("∬CATS.tmp"));
    EXPECT_EQ(bytesOf(tempAlbum("CATS")), (cats + "c.bmp\r\n" + cats + "a.bmp\r\n").toUtf8());
    // The grid shows the new album.
    EXPECT_EQ(cellColour(0), Blue);
    EXPECT_EQ(cellColour(1), Red);
}

TEST_F(AlbumEdit, TheWholeListMakesAnAlbumWithAUniqueTitleAndCancelMakesNone)
{
    const QString cats = pictureFolder({Red, Green}, QStringLiteral("CATS"));
    openFolder(cats);
    select({1});
    box->dialogs().answers.enqueue(MsgAnswer::Cancel);
    editor().MakeAlbum();
    EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Folder));
    EXPECT_TRUE(QDir(app->core.TempDir).entryList({"*.tmp"}).isEmpty());

    // The place is written in lower case and its file does not exist. It still blocks the title
    // CATS, so titles are compared without regard to case and against the place list; the album
    // becomes CATS(1).
    app->navigator().addPlace(QStringLiteral("∬cats"), PlaceAlbum, app->cfg.AlbumFolder + "/cats.lvl");
    box->dialogs().answers.enqueue(MsgAnswer::No);
    editor().MakeAlbum();
    EXPECT_EQ(currentAlbum(), tempAlbum("CATS(1)"));
    EXPECT_EQ(names(), (QStringList{"a.bmp", "b.bmp"}));
    EXPECT_EQ(app->list.CurPict, -1);
}

TEST_F(AlbumEdit, WithTheAutomaticShowANewAlbumPlaysOnThePictureTab)
{
    openFolder(pictureFolder({Red, Green}));
    // Overrides the 0 that EditFixture::SetUp() sets, which keeps the other tests in the browser.
    app->cfg.AutoBrowser = 1;
    editor().MakeAlbum();
    EXPECT_EQ(app->panel().SSTabPanel->Tab(), 1);
    EXPECT_EQ(app->playerState.PlayMode, QStringLiteral("Fwd"));
    EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Album));
    // The show must be stopped before the second half, which expects an empty PlayMode and would
    // otherwise see the mode left by the first album.
    app->player().StopShow();

    app->cfg.AutoBrowser = 0;
    app->panel().SSTabPanel->setTab(0);
    openFolder(pictureFolder({Red}, QStringLiteral("other")));
    editor().MakeAlbum();
    EXPECT_EQ(app->panel().SSTabPanel->Tab(), 0);
    EXPECT_EQ(app->playerState.PlayMode, QString());
}

TEST_F(AlbumEdit, AnAlbumThatCannotBeWrittenIsNotRegistered)
{
    openFolder(pictureFolder({Red, Green}));
    const QStringList places = placeTexts();
    // The album cannot be saved, so MakeAlbum() has to leave the folder view, its list and the
    // places as they were rather than show an album without a file.
    hooked->failWrite = [](const QString &p) { return p.endsWith(QLatin1String(".tmp")); };
    editor().MakeAlbum();
    EXPECT_EQ(placeTexts(), places);
    EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Folder));
    EXPECT_EQ(names(), (QStringList{"a.bmp", "b.bmp"}));
}

// ---- RemoveEntries -----------------------------------------------------------------------

struct RemoveCase {
    const char *name;
    // The cells in the order they are clicked. The order matters, because the first one decides
    // what stays selected after the removal.
    QList<int> selected;
    QStringList kept;
    int selectedAfter;   // -1: nothing selected
};

class Removal : public AlbumEdit, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(Removal, KeepsEveryOtherEntryInOrderAndSlidesTheirCells)
{
    const RemoveCase &c = GetParam();
    const QList<QColor> colours{Red, Green, Blue, Yellow, Cyan, Magenta};
    openFolder(pictureFolder(colours));
    bool first = true;
    // The same clicks as select() makes: plain for the first cell, Ctrl for the rest. They are
    // written out because select() takes an initializer list and cannot be given the QList of the
    // parameter.
    for (int cell : c.selected) {
        app->selection().SelectCell(cell, first ? ShiftNone : CtrlKey);
        first = false;
    }
    editor().RemoveEntries();
    EXPECT_EQ(names(), c.kept);
    // The file's letter gives its colour: "d.bmp" is 'd' - 'a' = 3, so Yellow. A cell that kept
    // its old pixels while the list closed up would show the wrong one.
    for (int j = 0; j < c.kept.size(); ++j)
        EXPECT_EQ(cellColour(j), colours[c.kept[j][0].unicode() - u'a']) << j;
    // The cells freed at the end must be cleared to the background, or removed pictures would
    // still seem to be there.
    for (int j = int(c.kept.size()); j < 6; ++j)
        EXPECT_EQ(cellColour(j), Grey) << j;
    if (c.selectedAfter < 0) {
        EXPECT_EQ(app->list.selCount(), 0);
    } else {
        ASSERT_EQ(app->list.selCount(), 1);
        EXPECT_EQ(app->list.SelList[1], c.selectedAfter);
    }
    EXPECT_FALSE(app->grid.GridBusy);
}

// The first selected index stays selected if the shortened list still reaches it. {4, 2} leaves
// four entries, 0 to 3, so 4 is gone and nothing is selected; {0, 4} also leaves four and 0
// remains, now b.bmp. Six pictures fill more than one row of four, so cells also slide from one
// row to the one above.
INSTANTIATE_TEST_SUITE_P(
    Selections, Removal,
    ::testing::Values(RemoveCase{"One", {1}, {"a.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"}, 1},
                      RemoveCase{"BothEnds", {5, 0}, {"b.bmp", "c.bmp", "d.bmp", "e.bmp"}, -1},
                      RemoveCase{"AcrossRows", {4, 2}, {"a.bmp", "b.bmp", "d.bmp", "f.bmp"}, -1},
                      RemoveCase{"FirstSelectedStillInTheList", {0, 4}, {"b.bmp", "c.bmp", "d.bmp", "f.bmp"}, 0},
                      RemoveCase{"All", {0, 1, 2, 3, 4, 5}, {}, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Copy, paste and insert --------------------------------------------------------------

TEST_F(AlbumEdit, PasteGoesBeforeAndInsertAfterTheLastSelectedEntry)
{
    const QString trip = openTrip();
    const QString pics = app->list.PictList[0].Folder;
    // Selected against the list order, so the copy buffer holds c, a. Pasted before b.bmp at index
    // 1 this gives a, c, a, b, c.
    select({2, 0});
    editor().CopyEntries();
    EXPECT_EQ(app->playerState.CopyCount, 2);
    // The first selected picture is in the load buffer, ready for the clipboard.
    EXPECT_EQ(app->buffer.PicLoad.pixelColor(0, 0), Blue);
    select({1});
    editor().PasteEntries();
    EXPECT_EQ(names(), (QStringList{"a.bmp", "c.bmp", "a.bmp", "b.bmp", "c.bmp"}));
    for (const PictEntry &copied : app->list.CopyBuffer)
        EXPECT_EQ(copied.Cached, 0);
    // Index 1 is now the pasted c.bmp, and the inserted b.bmp has to come at 2, after it. A paste
    // at the same selection would have gone in at 1.
    select({1});
    // This function supplies the path in place of a file dialog. An empty string stands for a
    // cancelled choice, as used further down.
    editor().chooseInsertFile = [&] { return pics + "b.bmp"; };
    editor().InsertEntry();
    EXPECT_EQ(names(), (QStringList{"a.bmp", "c.bmp", "b.bmp", "a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(cellColour(2), Green);
    // Cancelled: nothing changes.
    editor().chooseInsertFile = [] { return QString(); };
    editor().InsertEntry();
    EXPECT_EQ(names().size(), 6);
}

TEST_F(AlbumEdit, AnEmptyAlbumTakesPastesAndInsertsWithoutASelection)
{
    const QString pics = pictureFolder({Red, Green});
    openFolder(pics);
    select({0, 1});
    editor().CopyEntries();
    const QString empty = app->cfg.AlbumFolder + "/EMPTY.lvl";
    // A file without lines opens as an album with no entries, so there is no cell to select. The
    // copy buffer filled in the folder view has to survive the opening.
    writeText(empty, "");
    openAlbum(empty);
    ASSERT_EQ(app->list.PictCount, 0);
    editor().PasteEntries();
    EXPECT_EQ(names(), (QStringList{"a.bmp", "b.bmp"}));
    // Once the album holds entries, a paste needs a selection; it goes in again.
    editor().PasteEntries();
    EXPECT_EQ(names().size(), 2);
    // Pasting a, b before index 1 of a, b gives a, a, b, b.
    select({1});
    editor().PasteEntries();
    EXPECT_EQ(names(), (QStringList{"a.bmp", "a.bmp", "b.bmp", "b.bmp"}));
    EXPECT_EQ(currentAlbum(), tempAlbum("EMPTY(1)"));

    // Opens the saved file again, not its fork. The single entry expected below also shows that
    // the earlier pastes did not reach EMPTY.lvl.
    openAlbum(empty);
    editor().chooseInsertFile = [&] { return pics + "b.bmp"; };
    editor().InsertEntry();
    EXPECT_EQ(names(), QStringList{"b.bmp"});
    EXPECT_EQ(app->list.PictList[0].Folder, pics);
    EXPECT_EQ(app->list.PictList[0].TypeNo, 0);
    EXPECT_EQ(cellColour(0), Green);
}

TEST_F(AlbumEdit, AnInsertedArchiveMemberGetsItsTypeRowPlusOneHundred)
{
    const QString empty = app->cfg.AlbumFolder + "/EMPTY.lvl";
    writeText(empty, "");
    openAlbum(empty);
    // The test creates no such archive; the entry's fields are worked out from the path. The split
    // is at the slash before the archive, so the file name keeps both the archive and its member,
    // joined by "|".
    editor().insertPath(QStringLiteral("/pics/set.lzh|red.bmp"));
    ASSERT_EQ(app->list.PictCount, 1);
    EXPECT_EQ(app->list.PictList[0].Folder, QStringLiteral("/pics/"));
    EXPECT_EQ(app->list.PictList[0].FileName, QStringLiteral("set.lzh|red.bmp"));
    EXPECT_EQ(app->list.PictList[0].TypeNo, TypeNoArchive);
}

// ---- Rotation marks ----------------------------------------------------------------------

struct MarkCase {
    const char *name;
    QStringList turns;
    const char *result;
};

class Marks : public AlbumEdit, public ::testing::WithParamInterface<MarkCase>
{
};

// The mark is kept as a suffix of FileName, such as "a.bmp >L". Opposite turns cancel out, and the
// same turn twice stays a single turn: L, L gives ">L" and not a half turn.
TEST_P(Marks, APictureIsUnturnedTurnedLeftOrTurnedRight)
{
    openFolder(pictureFolder({Red}));
    select({0});
    for (const QString &t : GetParam().turns)
        editor().MarkRotation(t);
    EXPECT_EQ(names(), QStringList{QString::fromUtf8(GetParam().result)});
}

INSTANTIATE_TEST_SUITE_P(ThreeStates, Marks,
                         ::testing::Values(MarkCase{"Left", {"L"}, "a.bmp >L"}, MarkCase{"LeftTwice", {"L", "L"}, "a.bmp >L"},
                                           MarkCase{"LeftThenRight", {"L", "R"}, "a.bmp"}, MarkCase{"RightThenLeft", {"R", "L"}, "a.bmp"},
                                           MarkCase{"RightTwice", {"R", "R"}, "a.bmp >R"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AlbumEdit, TurnedThumbnailsShowThePictureTurned)
{
    // Red on the left half, blue on the right: turned left, blue is on top; turned right, red.
    const QString pics = folder();
    QImage img(40, 20, QImage::Format_RGB888);
    img.fill(Red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixelColor(x, y, Blue);
    // Icons, as bitmaps marked with a turn go to GV, which turns them itself.
    ASSERT_TRUE(img.save(pics + "a.ico", "ICO"));
    ASSERT_TRUE(img.save(pics + "b.ico", "ICO"));
    openFolder(pics);
    select({0});
    editor().MarkRotation(QStringLiteral("L"));
    select({1});
    editor().MarkRotation(QStringLiteral("R"));
    // A 20 x 40 picture in the cell: its top and bottom quarters.
    auto at = [&](int cell, int dy) { return surface().pixelColor((cell % 4) * 100 + 47, (cell / 4) * 100 + 40 + dy); };
    // The probe starts from the cell's middle, where cellColour() looks too. The turned picture is
    // 40 high, so 12 up and 12 down fall well inside its two halves of 20, away from the border
    // between the colours.
    EXPECT_EQ(at(0, -12), Blue);
    EXPECT_EQ(at(0, 12), Red);
    EXPECT_EQ(at(1, -12), Red);
    EXPECT_EQ(at(1, 12), Blue);
    // The marked pictures' thumbnails never go into the sheet.
    EXPECT_FALSE(app->sheet().IsFresh(app->list.PictList[0]));
}

TEST_F(AlbumEdit, AChoiceOfPlaceMadeWhileMarksAreDrawnWaitsForTheirEnd)
{
    openFolder(pictureFolder({Red, Green, Blue}));
    select({0, 1, 2});
    bool clicked = false;
    // The hook is the way into the middle of the marking. It can be called again for later
    // pictures, so the flag lets just the first call make the choice.
    hooked->onAttributes = [&](const QString &) {
        if (clicked)
            return;
        clicked = true;
        app->panel().CmbCDList->setCurrentIndex(0);
        app->dispatch().placeListClicked();
        // Nothing was opened yet: the marks walk the list they began with.
        EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Folder));
    };
    const ListState &l = app->list;
    editor().MarkRotation(QStringLiteral("L"));
    // The lambda holds a reference to the local flag and the fixture outlives this body, so the
    // hook is cleared before the flag goes out of scope.
    hooked->onAttributes = nullptr;
    ASSERT_TRUE(clicked);
    // The shelf was opened after the last mark.
    EXPECT_EQ(l.ViewKind, int(ViewKindCode::Shelf));
    EXPECT_FALSE(app->grid.EditRunning);
}

// An edit of a temporary album lets events run between cells, as the program does; the user
// chooses the saved album TRIP meanwhile, through the place list's own signal.
struct ChoiceDuringEdit {
    const char *name;
    std::function<void(AlbumEditor &)> edit;
    const char *written;   // the temporary album's lines after the edit, "|" between them
};

class ChoiceDuringAnEdit : public AlbumEdit, public ::testing::WithParamInterface<ChoiceDuringEdit>
{
protected:
    // Set in the constructor because GoogleTest runs it before SetUp(), so the flag already holds
    // when the browser is built.
    ChoiceDuringAnEdit() { nestedEventLoops = true; }
};

TEST_P(ChoiceDuringAnEdit, TheEditIsSavedToItsOwnAlbumBeforeThePlaceOpens)
{
    // TRIP is opened first to put it in the place list, from which it is chosen during the edit of
    // the other album.
    const QString trip = openTrip();
    const QList<Kept> kept = keep({trip});
    const QString cats = pictureFolder({Cyan, Magenta, Yellow}, QStringLiteral("CATS"));
    openFolder(cats);
    editor().MakeAlbum();
    ASSERT_EQ(currentAlbum(), tempAlbum("CATS"));
    const int tripRow = int(placeTexts().indexOf(QStringLiteral("∬TRIP")));
    ASSERT_GE(tripRow, 0);

    select({0, 1});
    bool chosen = false;
    // A timer of 0 ms fires at the next processing of events. Nothing else between here and the
    // check of "chosen" runs an event loop, so the lambda runs inside the edit or not at all.
    QTimer::singleShot(0, app->panel().CmbCDList, [&] {
        chosen = true;
        QComboBox &places = *app->panel().CmbCDList;
        places.setCurrentIndex(tripRow);
        // Qt emits activated() for a choice by the user and not for setCurrentIndex(), so the
        // signal is sent by hand.
        emit places.activated(tripRow);
        EXPECT_EQ(currentAlbum(), tempAlbum("CATS")) << "nothing opens under the edit";
    });
    GetParam().edit(editor());
    ASSERT_TRUE(chosen) << "the edit let no events run";

    QStringList lines;
    for (const QString &name : QString::fromUtf8(GetParam().written).split(u'|'))
        lines << cats + name;
    // Both selected entries must be saved in CATS although TRIP was chosen halfway. Had TRIP
    // opened at once, the rest of the edit would have worked on TRIP's list and forked it, which
    // the checks below rule out.
    EXPECT_EQ(QString::fromUtf8(bytesOf(tempAlbum("CATS"))), lines.join("\r\n") + "\r\n");
    EXPECT_EQ(currentAlbum(), trip);
    EXPECT_EQ(app->list.PictCount, 3);
    EXPECT_FALSE(QFileInfo::exists(tempAlbum("TRIP(1)")));
    EXPECT_FALSE(placeTexts().contains(QStringLiteral("∬TRIP(1).tmp")));
    expectUnchanged(kept);
}

// With cells 0 and 1 selected, the marks leave three lines, two of them marked, and the removal
// leaves c.bmp alone.
INSTANTIATE_TEST_SUITE_P(
    MarksAndRemoval, ChoiceDuringAnEdit,
    ::testing::Values(ChoiceDuringEdit{"Marks", [](AlbumEditor &e) { e.MarkRotation(QStringLiteral("R")); }, "a.bmp >R|b.bmp >R|c.bmp"},
                      ChoiceDuringEdit{"Removal", [](AlbumEditor &e) { e.RemoveEntries(); }, "c.bmp"}),
    [](const auto &info) { return std::string(info.param.name); });

// Delete and the rotation marks asked while the grid is still drawing, with events running as
// in the program: the drawing stops, the command runs once it has returned, and the grid is
// then drawn whole.
struct CommandDuringDrawing {
    const char *name;
    std::function<void(App &)> command;
    QStringList names;      // the list afterwards
    QStringList trashed;    // the files deleted, in the folder "pics"
};

class CommandDuringADrawing : public AlbumEdit, public ::testing::WithParamInterface<CommandDuringDrawing>
{
protected:
    CommandDuringADrawing() { nestedEventLoops = true; }
};

TEST_P(CommandDuringADrawing, StopsTheDrawingAndRunsOnceItHasReturned)
{
    const QString pics = pictureFolder({Red, Green, Blue, Yellow, Cyan, Magenta});
    openFolder(pics);
    select({0});
    // Meant for the question of the delete cases; it is queued whatever the case, since all of
    // them share this body.
    box->dialogs().answers.enqueue(MsgAnswer::Yes);
    bool asked = false;
    // Called as picture cells are drawn. c.bmp is the third of six, so the command comes when some
    // cells are drawn and others are not. The flag is needed because the grid is drawn again after
    // the command and passes c.bmp once more.
    app->thumbnails().onPictureCell = [&](const PictEntry &e) {
        if (e.FileName != QLatin1String("c.bmp") || asked)
            return;
        asked = true;
        // Posted rather than called, so the command arrives as an event during the drawing, the
        // way a click or a menu choice does.
        QTimer::singleShot(0, app->panel().PicBrowser, [this] { GetParam().command(*app); });
    };
    app->thumbnails().DrawBrowser();
    app->thumbnails().onPictureCell = nullptr;
    ASSERT_TRUE(asked);
    // The command is put off until the drawing has returned, so the test has to run events itself
    // before it can see the result. The loop ends after 300 ms.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    EXPECT_EQ(names(), GetParam().names);
    QStringList trashed;
    for (const QString &name : GetParam().trashed)
        trashed << pics + name;
    EXPECT_EQ(hooked->trashed, trashed);
    EXPECT_FALSE(app->grid.GridBusy);
    EXPECT_TRUE(app->grid.GridDone) << "the grid is drawn whole again";
    const QList<QColor> colours = {Red, Green, Blue, Yellow, Cyan, Magenta};
    EXPECT_EQ(cellColour(app->list.PictCount - 1), Magenta) << "the last cell is drawn";
    // With six entries left this is colours[1], Green; after a deletion five are left and it is
    // colours[2], Blue, as every picture has moved up by one. The last cell is Magenta either way.
    EXPECT_EQ(cellColour(1), colours[1 + 6 - app->list.PictCount]);
}

// Each command is tried through both its menu entry and its toolbar button, since both ways must
// wait for the drawing.
INSTANTIATE_TEST_SUITE_P(
    DeleteAndMarks, CommandDuringADrawing,
    ::testing::Values(
        CommandDuringDrawing{"DeleteMenu", [](App &a) { a.panel().mnu(QStringLiteral("mnuDel"))->trigger(); },
                             {"b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"}, {"a.bmp"}},
        CommandDuringDrawing{"DeleteButton", [](App &a) { a.dispatch().toolbarClicked(QStringLiteral("Delete")); },
                             {"b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"}, {"a.bmp"}},
        CommandDuringDrawing{"RightMenu", [](App &a) { a.panel().mnu(QStringLiteral("mnuRight"))->trigger(); },
                             {"a.bmp >R", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"}, {}},
        CommandDuringDrawing{"LeftButton", [](App &a) { a.dispatch().toolbarClicked(QStringLiteral("LeftTurn")); },
                             {"a.bmp >L", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- DeleteAlbums ------------------------------------------------------------------------

TEST_F(AlbumEdit, DeletingAlbumsAsksOnceAndRemovesOnlyTheirFilesAndCachePairs)
{
    const QString f = app->cfg.AlbumFolder + u'/';
    // ONE's thumbnails went on past its first sheet into two continuation pairs.
    for (const char *name : {"ONE.lvl", "ONE.lvc", "ONE.lvd", "ONE.lvc.2", "ONE.lvd.2", "ONE.lvc.3", "ONE.lvd.3", "TWO.LVL",
                             "TWO.lvd", "THREE.lvl", "THREE.txt", "KEEP.lvl", "KEEP.lvc.2"})
        writeText(f + QLatin1String(name), "x");
    // The title list is read from the folder first; the place list and the shelf are then filled
    // and drawn with the new albums in it.
    app->catalogue().GetTitleList();
    app->navigator().FillPlaceList();
    app->navigator().DrawShelf();
    // Gives the row in the title list, or -1 if the album is not there. On the shelf the row
    // serves as the cell number too, which is why the results can go to select().
    auto rowOf = [&](const QString &name) {
        for (int r = 0; r < app->cat.LstTitleList.size(); ++r)
            if (app->cat.LstTitleList[r].text == f + name)
                return r;
        return -1;
    };
    const int one = rowOf("ONE.lvl"), two = rowOf("TWO.LVL"), three = rowOf("THREE.lvl");
    ASSERT_GE(std::min({one, two, three}), 0);

    // TWO is selected first, although it is not the first on the shelf's list of names, because
    // the question names the first selected album and puts "…" for the others.
    select({two, one, three});
    box->dialogs().answers.enqueue(MsgAnswer::No);
    editor().DeleteAlbums();
    EXPECT_EQ(box->dialogs().asked.last().text, QStringLiteral("TWO…を削除してもよろしいですか？"));
    EXPECT_EQ(box->dialogs().asked.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(f + "TWO.LVL"));

    select({two, one, three});
    box->dialogs().answers.enqueue(MsgAnswer::Yes);
    editor().DeleteAlbums();
    // Ten files go: seven of ONE, two of TWO and one of THREE. THREE.txt shares a title but is no
    // album or cache file, and KEEP.lvc.2 belongs to an album that was not selected.
    EXPECT_EQ(QDir(f).entryList(QDir::Files, QDir::Name), (QStringList{"KEEP.lvc.2", "KEEP.lvl", "THREE.txt"}));
    // Three files pass through the trash, one for each album, while the seven cache files
    // disappear without being counted there.
    EXPECT_EQ(hooked->trashed.size(), 3);
    // rowOf() gives -1 at the least, so the sum is -3 exactly when all three rows are gone.
    EXPECT_EQ(rowOf("ONE.lvl") + rowOf("TWO.LVL") + rowOf("THREE.lvl"), -3);
    EXPECT_GE(rowOf("KEEP.lvl"), 0);
    EXPECT_EQ(app->navigator().currentPlace(), 0);
    EXPECT_EQ(app->list.ViewKind, int(ViewKindCode::Shelf));
}

TEST_F(AlbumEdit, ADriveOfTheShelfIsNeverDeleted)
{
    app->catalogue().GetTitleList();
    app->navigator().FillPlaceList();
    app->navigator().DrawShelf();
    const int rows = int(app->cat.LstTitleList.size());
    // Row 0 of the shelf is a drive here. No answer is queued, and the command must end before it
    // asks anything.
    select({0});
    editor().DeleteAlbums();
    EXPECT_TRUE(box->dialogs().asked.isEmpty());
    EXPECT_EQ(app->cat.LstTitleList.size(), rows);
}

// ---- The menus ---------------------------------------------------------------------------

TEST_F(AlbumEdit, TheEditMenuActsOnlyOnTheBrowserTabAndDeleteChoosesByView)
{
    const QString trip = openTrip();
    select({0});
    // Tab 1 is the picture tab. The selection from the browser is still there, so the commands are
    // held back by the tab and not for want of a selected entry.
    app->panel().SSTabPanel->setTab(1);
    app->dispatch().menuClicked(QStringLiteral("mnuDel"));
    app->dispatch().menuClicked(QStringLiteral("mnuFwd"));
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(currentAlbum(), trip);
    app->panel().SSTabPanel->setTab(0);
    select({0});
    // In an album view Delete takes the entry out of the list and leaves the picture file alone;
    // in a folder view the same command deletes the file after a question.
    app->dispatch().menuClicked(QStringLiteral("mnuDel"));
    EXPECT_EQ(names(), (QStringList{"b.bmp", "c.bmp"}));
    // No further selection is made from here on. After the removal index 0 is still selected, now
    // b.bmp; "Next" takes it to 1, and the right turn marks it there.
    app->dispatch().toolbarClicked(QStringLiteral("Next"));
    EXPECT_EQ(names(), (QStringList{"c.bmp", "b.bmp"}));
    app->dispatch().menuClicked(QStringLiteral("mnuRight"));
    EXPECT_EQ(names(), (QStringList{"c.bmp", "b.bmp >R"}));
}

TEST_F(AlbumEdit, DeleteInAFolderViewTrashesTheMarkedFilesAndTakesTheirEntriesOut)
{
    const QString pics = pictureFolder({Red, Green, Blue}, QStringLiteral("del"));
    openFolder(pics);
    select({1});
    box->dialogs().answers.enqueue(MsgAnswer::Yes);
    app->dispatch().toolbarClicked(QStringLiteral("Delete"));
    // The hook records the file that was deleted. The entry is taken out as well and c.bmp slides
    // into its cell, without the folder being opened again.
    EXPECT_EQ(hooked->trashed, QStringList{pics + "b.bmp"});
    EXPECT_EQ(names(), (QStringList{"a.bmp", "c.bmp"}));
    EXPECT_EQ(cellColour(1), Blue);
    EXPECT_EQ(cellColour(2), Grey);
}

} // namespace

// ---- Frames after edits ------------------------------------------------------------------

TEST_F(AlbumEdit, AfterPasteSaveAndRemoveOnlyTheSelectedCellKeepsAFrame)
{
    // An album long enough for the grid to be drawn in bands.
    const QString pics = folder(QStringLiteral("many"));
    QByteArray text;
    for (int i = 0; i < 300; ++i) {
        // Padded to three digits, p000.bmp to p299.bmp. The hues differ from picture to picture
        // and are fully saturated, so no picture is white like a frame.
        const QString name = pics + QStringLiteral("p%1.bmp").arg(i, 3, 10, QChar(u'0'));
        writeBitmap(name, 40, 40, QColor::fromHsv(i % 360, 255, 255));
        text += (name + QStringLiteral("\r\n")).toUtf8();
    }
    const QString long300 = app->cfg.AlbumFolder + QStringLiteral("/LONG.lvl");
    writeText(long300, text);
    openAlbum(long300);
    ASSERT_EQ(app->list.PictCount, 300);

    // The top edge of a cell's frame is white where a frame is drawn.
    auto framed = [&](int cell) {
        const SurfaceWidget &w = *app->panel().PicBrowser;
        const int cols = app->grid.GridCols, size = app->grid.CellSize;
        // The image begins at imageTop, not at the top of the grid, so that offset is taken off.
        // With 4 columns and cells of 100, cell 10 is in row 2 and its frame is looked for at 202
        // - imageTop. A cell outside the image counts as unframed.
        const int y = (cell / cols) * size + 2 - w.imageTop;
        if (y < 0 || y >= w.image.height())
            return false;
        return w.image.pixelColor((cell % cols) * size + size / 2, y) == QColor(Qt::white);
    };
    // Goes through all cells rather than just the expected one, so a frame left behind in a cell
    // that is no longer selected shows up as an extra number.
    auto framedCells = [&] {
        QList<int> out;
        for (int c = 0; c < app->list.cellCount(); ++c)
            if (framed(c))
                out << c;
        return out;
    };

    // Clicks as the mouse makes them, in the middle of a cell.
    auto click = [&](int cell) {
        const int cols = app->grid.GridCols, size = app->grid.CellSize;
        app->selection().MouseDown(Qt::LeftButton, ShiftNone, (cell % cols) * size + size / 2, (cell / cols) * size + size / 2);
    };

    // The picture of cell 3 is pasted before cell 10, so the new entry takes index 10 and the old
    // one moves to 11. The frame must stay at 10 and not travel with the pixels.
    click(3);
    editor().CopyEntries();
    click(10);
    editor().PasteEntries();
    ASSERT_EQ(app->list.PictCount, 301);
    EXPECT_EQ(framedCells(), QList<int>{10});
    // The name for the save dialog is queued first, as mnuNewSave() asks for it while it runs.
    box->dialogs().fileAnswers.enqueue(app->cfg.AlbumFolder + QStringLiteral("/KEPT.lvl"));
    app->catalogue().mnuNewSave();
    EXPECT_EQ(framedCells(), QList<int>{10});
    click(0);
    EXPECT_EQ(framedCells(), QList<int>{0});
    // Cell 0 is removed and the next picture slides into it. The selection stays at 0, so the
    // frame has to be there once and must not slide along with the other cells.
    editor().RemoveEntries();
    ASSERT_EQ(app->list.PictCount, 300);
    EXPECT_EQ(framedCells(), QList<int>{0});
    click(5);
    EXPECT_EQ(framedCells(), QList<int>{5});
}
