// Saving and opening albums never touch another album's files: a save writes only the album the
// view shows, a failed save leaves every file and row as it was, and albums whose names differ
// only in letter case stay two albums with two cache pairs.
#include "AlbumsTestKit.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumFile.h"
#include "browser/Navigator.h"
#include "forms/FrmPanel.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Drives a sandboxed application through its own menu entries and then compares raw file bytes and
// album rows with what they were before. The fixture lays out a picture folder holding an album,
// starts the application and hands the tests its state, its scripted dialogs and its navigator.
// Dialog answers and write failures are queued first, because the menu call uses them up while it
// runs. Rows and indexes to be compared are likewise copied before that call.
constexpr int DriveRow = 2;   // " <root> USB" below "ﾏｲｺﾝﾋﾟｭｰﾀ" and " /"

// Flattens each row to text and code, so a row "/x" with code 3 gives "/x#3". One comparison of
// two such lists then shows a row added, lost, moved or given another code.
QStringList rowTexts(const App &app)
{
    QStringList out;
    for (const CodedRow &r : app.cat.LstTitleList)
        out << r.text + u'#' + QString::number(r.code);
    return out;
}

class AlbumSaving : public ::testing::Test
{
protected:
    // The files are on disk before start(), so the application finds them from its first listing
    // on.
    AlbumSaving()
    {
        putPictures(kit.path("photos"), {"a.bmp", "b.bmp"});
        // The album lies inside the folder it is tested against but lists a picture from
        // elsewhere, so its text can't be mistaken for a saved listing of the folder.
        writeBytes(kit.path("photos/trip.lvl"), tripText);
        kit.start();
    }

    // A fatal assertion in a helper ends just the helper, not the test that called it, so a test
    // that depends on the click checks ViewKind afterwards.
    void doubleClick(const QString &name) { ASSERT_TRUE(doubleClickCell(app, name)) << name.toStdString(); }

    // A temporary album with its cache pair, current in the album view.
    QString openTemporaryAlbum()
    {
        const QString temp = app.core.TempDir + QStringLiteral("/NEW.tmp");
        writeBytes(temp, "/p/a.bmp\r\n");
        // Plain words do for the cache pair, since the tests compare its bytes and nothing more.
        writeBytes(temp + ".lvc", "picture");
        writeBytes(temp + ".lvd", "data");
        app.cat.LstTitleList.append({temp, CodeTempAlbum});
        // The row just appended is the last one, so the index has to be taken after the append.
        app.cat.TitleIndex = int(app.cat.LstTitleList.size()) - 1;
        app.list.ViewKind = 2;
        app.albumFile().GetPictList(temp);
        return temp;
    }

    const QByteArray tripText = "/elsewhere/x.bmp\r\n";
    Kit kit;
    // The references are bound in declaration order, before the constructor body calls start(), so
    // kit must stay declared above them.
    App &app = kit.app();
    ScriptedDialogs &dialogs = kit.dialogs();
    Navigator &nav = app.navigator();
};

} // namespace

// Going up from the album leaves the folder on show although the album was opened last. A save
// that still went by the last opened album would offer "trip.lvl" and overwrite it.
TEST_F(AlbumSaving, AFolderReachedBackFromAnAlbumIsSavedAsANewAlbumNotIntoTheAlbum)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    doubleClick("trip.lvl");
    ASSERT_EQ(app.list.ViewKind, 2);
    nav.upFolder();
    ASSERT_EQ(app.list.ViewKind, 1);

    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/photos.lvl");
    app.catalogue().mnuNewSave();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "photos");
    EXPECT_EQ(readBytes(kit.path("photos/trip.lvl")), tripText);
    // One full path per line, each ended by CR LF, in listing order; trip.lvl itself is not among
    // them.
    EXPECT_EQ(readBytes(kit.albumFolder() + "/photos.lvl"),
              (kit.path("photos/a.bmp") + "\r\n" + kit.path("photos/b.bmp") + "\r\n").toUtf8());
    EXPECT_EQ(app.list.ViewKind, 1);
}

// The counterpart of the test above: without upFolder() the name offered must be the album's own.
// No answer is queued, as only the request matters here.
TEST_F(AlbumSaving, TheAlbumViewStillSavesTheAlbumItShows)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    doubleClick("trip.lvl");
    app.catalogue().mnuNewSave();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "trip.lvl");
}

// The error number is thrown as a VbError by the failing file system; the text becomes the last
// part of the test name.
struct FailedWrite {
    int error;
    const char *what;
};

// AlbumSaving already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FailedSave : public AlbumSaving, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedSave, OfATemporaryAlbumKeepsItsFileItsCacheAndItsRow)
{
    const QString temp = openTemporaryAlbum();
    const QStringList rows = rowTexts(app);
    const int current = app.cat.TitleIndex;
    // A count of -1 is never decremented, so every write to a path containing "holiday" fails, the
    // album and its cache pair alike, while NEW.tmp stays writable.
    kit.fs().failures.append({QStringLiteral("write"), QStringLiteral("holiday"), GetParam().error, -1});

    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/holiday.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(temp), QByteArray("/p/a.bmp\r\n"));
    EXPECT_EQ(readBytes(temp + ".lvc"), QByteArray("picture"));
    EXPECT_EQ(readBytes(temp + ".lvd"), QByteArray("data"));
    EXPECT_EQ(rowTexts(app), rows);
    EXPECT_EQ(app.cat.TitleIndex, current);
    // A cache pair under the new name would belong to an album that was never written.
    EXPECT_FALSE(exists(kit.albumFolder() + "/holiday.lvc"));
    EXPECT_FALSE(exists(kit.albumFolder() + "/holiday.lvd"));
    EXPECT_FALSE(app.busy.ListBusy);
}

TEST_P(FailedSave, OfAFolderAddsNoAlbumRow)
{
    nav.selectPlace(DriveRow);
    doubleClick("photos");
    // Taken after the navigation, so that only the save can make the two lists differ.
    const QStringList rows = rowTexts(app);
    kit.fs().failures.append({QStringLiteral("write"), QStringLiteral("holiday"), GetParam().error, -1});
    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/holiday.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(rowTexts(app), rows);
}

INSTANTIATE_TEST_SUITE_P(AlbumSaving, FailedSave,
                         ::testing::Values(FailedWrite{76, "NoSuchFolder"}, FailedWrite{61, "DiskFull"},
                                           FailedWrite{70, "NoPermission"}),
                         [](const auto &info) { return std::string(info.param.what); });

// Here the target is another album that already exists: kept.lvl is on show and is saved over
// other.lvl. When that write fails, the target's list and both its cache files must still hold
// their old bytes.
TEST_F(AlbumSaving, ASavedAlbumWhoseSaveFailsKeepsItsCachePair)
{
    const QString path = kit.albumFolder() + "/kept.lvl";
    writeBytes(path, "/p/a.bmp\r\n");
    writeBytes(kit.albumFolder() + "/other.lvl", "/p/b.bmp\r\n");
    writeBytes(kit.albumFolder() + "/other.lvc", "other picture");
    writeBytes(kit.albumFolder() + "/other.lvd", "other data");
    app.catalogue().GetTitleList();
    app.cat.TitleIndex = 2;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(path);
    kit.fs().failures.append({QStringLiteral("write"), QStringLiteral("other"), 61, -1});
    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/other.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(kit.albumFolder() + "/other.lvl"), QByteArray("/p/b.bmp\r\n"));
    EXPECT_EQ(readBytes(kit.albumFolder() + "/other.lvc"), QByteArray("other picture"));
    EXPECT_EQ(readBytes(kit.albumFolder() + "/other.lvd"), QByteArray("other data"));
}

// Needs a file system that tells letter case apart; otherwise both names would reach one file.
TEST_F(AlbumSaving, AlbumsWhoseNamesDifferInLetterCaseAreTwoAlbumsWithTwoCachePairs)
{
    putPictures(kit.path("p"), {"one.bmp"});
    // A different bitmap from one.bmp, so the two albums don't show the same picture.
    writeBytes(kit.path("p/two.bmp"), readBytes(testenv::fixture(QStringLiteral("builtin/bits1.bmp"))));
    const QString lower = kit.albumFolder() + "/Trip.lvl";
    const QString upper = kit.albumFolder() + "/TRIP.lvl";
    writeBytes(lower, (kit.path("p/one.bmp") + "\r\n").toUtf8());
    writeBytes(upper, (kit.path("p/two.bmp") + "\r\n").toUtf8());

    dialogs.fileAnswers.enqueue(lower);
    app.catalogue().mnuOpen();
    ASSERT_TRUE(exists(kit.albumFolder() + "/Trip.lvc"));
    // Opening the album made this file, as the test never writes it. Its bytes are kept to show
    // that opening the second album leaves them alone.
    const QByteArray lowerPicture = readBytes(kit.albumFolder() + "/Trip.lvc");
    const int lowerRow = app.cat.TitleIndex;

    dialogs.fileAnswers.enqueue(upper);
    app.catalogue().mnuOpen();
    EXPECT_NE(app.cat.TitleIndex, lowerRow);
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].text, upper);
    EXPECT_EQ(nav.placePath(nav.currentPlace()), upper);
    EXPECT_TRUE(exists(kit.albumFolder() + "/TRIP.lvc"));
    EXPECT_EQ(readBytes(kit.albumFolder() + "/Trip.lvc"), lowerPicture);
    EXPECT_EQ(app.list.PictList[0].FileName, "two.bmp");

    // Titles still meet without regard to case.
    EXPECT_TRUE(nav.TitleCheck(QStringLiteral("trip")));
}
