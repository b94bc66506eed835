// The album catalogue: its rows after a rebuild, opening an album file and every branch of
// saving the list as an album, with real files in temporary folders.
#include "AlbumsTestKit.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumEditor.h"
#include "albums/AlbumFile.h"
#include "browser/Navigator.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Joins text and code as "text#code", so that one comparison checks the order, the paths and the
// kinds of the rows. In the expected lists #3 and #2 are drives, #10 is a saved album and #11 a
// temporary one.
QStringList rowTexts(const App &app)
{
    QStringList out;
    for (const CodedRow &r : app.cat.LstTitleList)
        out << r.text + u'#' + QString::number(r.code);
    return out;
}

// Reads the place list through the navigator, not the catalogue. Place 0 comes before the
// catalogue's rows, so the row at index i is found at place i + 1.
QStringList placeTexts(App &app)
{
    QStringList out;
    for (int i = 0; i < app.navigator().placeCount(); ++i)
        out << app.navigator().placeText(i);
    return out;
}

void addRow(App &app, const QString &text, int code) { app.cat.LstTitleList.append({text, code}); }

} // namespace

TEST(TitleList, DrivesThenTheAlbumFilesOfTheAlbumFolderThenTemporaryAlbums)
{
    Kit kit;
    // The files are written before kit.start(), which builds the catalogue. Of these A.LVL and
    // b.lvl are listed: the extension counts in either case, while a hidden file, another
    // extension and a directory named like an album are passed over.
    for (const char *name : {"b.lvl", "A.LVL", ".hidden.lvl", "notes.txt"})
        writeBytes(kit.albumFolder() + u'/' + QLatin1String(name), "/x/y.bmp\r\n");
    QDir(kit.albumFolder()).mkdir(QStringLiteral("folder.lvl"));
    App &app = kit.start();
    const QString f = kit.albumFolder() + u'/';
    EXPECT_EQ(rowTexts(app), (QStringList{"/#3", kit.root() + " USB#2", f + "A.LVL#10", f + "b.lvl#10"}));
    // The drive that holds the program's folder is the current row (until the shelf is drawn).
    app.catalogue().GetTitleList();
    EXPECT_EQ(app.cat.TitleIndex, 0);

    // Neither file exists on disk. The rebuild drops the saved album's row, because such rows come
    // from reading the album folder, and carries the temporary one over from the old rows though
    // it has no file.
    addRow(app, kit.path("elsewhere.lvl"), CodeSavedAlbum);
    addRow(app, app.core.TempDir + "/NEW.tmp", CodeTempAlbum);
    app.catalogue().GetTitleList();
    EXPECT_EQ(rowTexts(app), (QStringList{"/#3", kit.root() + " USB#2", f + "A.LVL#10", f + "b.lvl#10", app.core.TempDir + "/NEW.tmp#11"}));
}

TEST(TitleList, AMissingAlbumFolderSaysSoAndKeepsTheTemporaryAlbums)
{
    Kit kit({{"Dat", "/no/such/albums"}});
    App &app = kit.start();
    EXPECT_EQ(kit.dialogs().texts(), QStringList{"/no/such/albumsは見つからないか無効なﾊﾟｽです。"});
    addRow(app, app.core.TempDir + "/T.tmp", CodeTempAlbum);
    app.catalogue().GetTitleList();
    EXPECT_EQ(rowTexts(app).last(), app.core.TempDir + "/T.tmp#11");
    EXPECT_EQ(app.cat.LstTitleList.size(), 3);
}

TEST(TitleList, ADriveNotReadyIsAskedAboutAndRetried)
{
    Kit kit;
    writeBytes(kit.albumFolder() + "/one.lvl", QByteArray());
    // The last number is how often the failure occurs: the first reading of the folder fails with
    // 71 and the retry gets through. Failure and answer are both queued before kit.start(), since
    // start-up already reads the folder.
    kit.fs().failures.append({"readFolder", "albums", 71, 1});
    kit.dialogs().answers.enqueue(MsgAnswer::Retry);
    App &app = kit.start();
    EXPECT_EQ(kit.dialogs().texts(), QStringList{kit.root() + " ﾄﾞﾗｲﾌﾞが準備されていません。"});
    EXPECT_EQ(app.cat.LstTitleList.last().text, kit.albumFolder() + "/one.lvl");
}

TEST(TitleList, CancelOnTheDriveQuestionListsNoAlbum)
{
    Kit kit;
    writeBytes(kit.albumFolder() + "/one.lvl", QByteArray());
    App &app = kit.start();
    addRow(app, app.core.TempDir + "/T.tmp", CodeTempAlbum);
    // Added after start-up, so one.lvl was listed by the first reading. Cancel then takes it out
    // of the rebuilt rows, while the drives and the temporary album remain.
    kit.fs().failures.append({"readFolder", "albums", 68, 1});
    kit.dialogs().answers.enqueue(MsgAnswer::Cancel);
    app.catalogue().GetTitleList();
    EXPECT_EQ(rowTexts(app), (QStringList{"/#3", kit.root() + " USB#2", app.core.TempDir + "/T.tmp#11"}));
}

TEST(TitleList, AnyOtherErrorNamesTheProcedureAndTheStep)
{
    Kit kit;
    kit.fs().failures.append({"readFolder", "albums", 70, 1});
    kit.start();
    EXPECT_EQ(kit.dialogs().texts(), QStringList{"ﾌﾟﾛｼｰｼﾞｬGetTitleListでｴﾗｰが発生しました。ｴﾗｰ番号:70 ｴﾗｰ行:2700"});
}

// ---- Opening ---------------------------------------------------------------------------

class Catalogue : public ::testing::Test
{
protected:
    // The order of these members matters: kit must exist before app binds to kit.start(). The
    // catalogue is therefore built before a test's body runs, and a test that writes albums into
    // the album folder calls GetTitleList to have them listed.
    Kit kit;
    App &app = kit.start();
    ScriptedDialogs &dialogs = kit.dialogs();
    Navigator &nav = app.navigator();

    // Writes an album with one UTF-8 line per picture, each ended by CR LF. A name that starts
    // with '/' is taken as a full path, any other lies under the kit's root. The pictures
    // themselves are not created.
    QString album(const QString &name, const QStringList &pictures)
    {
        QByteArray text;
        for (const QString &p : pictures)
            text += p.toUtf8() + "\r\n";
        const QString path = name.startsWith(u'/') ? name : kit.path(name);
        writeBytes(path, text);
        return path;
    }
};

TEST_F(Catalogue, OpeningAddsTheAlbumOnceAndShowsIt)
{
    const QString path = album("outside/Trip.lvl", {"/p/a.bmp", "/p/b.bmp"});
    dialogs.fileAnswers.enqueue(path);
    app.catalogue().mnuOpen();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "List File(*.lvl);;All (*)");
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, kit.albumFolder() + u'/');
    // Counted after the first opening, so that the second one can show that no row was added. The
    // new row is the last, index rows - 1, and its place is one further on, rows.
    const int rows = int(app.cat.LstTitleList.size());
    EXPECT_EQ(app.cat.LstTitleList.last().text, path);
    EXPECT_EQ(app.cat.LstTitleList.last().code, CodeSavedAlbum);
    EXPECT_EQ(app.cat.TitleIndex, rows - 1);
    EXPECT_EQ(nav.currentPlace(), rows);
    EXPECT_EQ(nav.placeText(rows), "∬Trip");
    EXPECT_EQ(app.cat.DriveIndex, 0);
    EXPECT_EQ(app.list.ViewKind, 2);
    EXPECT_EQ(app.list.PictCount, 2);
    EXPECT_EQ(app.panel().SSTabPanel->Tab(), 0);

    // The same file again, reached through a link named in other letters' case, reuses the row.
    ASSERT_TRUE(QFile::link(path, kit.path("outside/TRIP.LVL")));
    dialogs.fileAnswers.enqueue(kit.path("outside/TRIP.LVL"));
    app.catalogue().mnuOpen();
    EXPECT_EQ(app.cat.LstTitleList.size(), rows);
    EXPECT_EQ(app.cat.TitleIndex, rows - 1);
    EXPECT_EQ(app.cat.LstTitleList.last().text, path);
}

TEST_F(Catalogue, OpeningWithAutoAlbumGoesToThePictureTab)
{
    app.cfg.AutoAlbum = 1;
    dialogs.fileAnswers.enqueue(album("auto.lvl", {testenv::fixture("builtin/bits24.bmp")}));
    app.catalogue().mnuOpen();
    EXPECT_EQ(app.panel().SSTabPanel->Tab(), 1);
    EXPECT_EQ(app.list.CurPict, 0);
}

TEST_F(Catalogue, CancellingTheOpenDialogChangesNothing)
{
    const QStringList before = rowTexts(app);
    app.catalogue().mnuOpen();
    EXPECT_EQ(rowTexts(app), before);
    EXPECT_EQ(app.list.ViewKind, 0);
}

// ---- Saving as -------------------------------------------------------------------------

TEST_F(Catalogue, SavingATemporaryAlbumPromotesItWithItsCacheFiles)
{
    const QString temp = album(app.core.TempDir + "/NEW.tmp", {"/p/a.bmp", "/p/b.bmp"});
    // A temporary album's cache files add their ending to the full name, as in NEW.tmp.lvc. A
    // saved album's replace the extension, as in holiday.lvc, so promoting the album renames the
    // files as well as moving them.
    writeBytes(temp + ".lvc", "picture");
    writeBytes(temp + ".lvd", "data");
    addRow(app, temp, CodeTempAlbum);
    // The state a user would have after opening the album: its row current, the view on albums,
    // and its pictures in the list. mnuNewSave works from these, so they are set before the call.
    app.cat.TitleIndex = int(app.cat.LstTitleList.size()) - 1;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(temp);

    const QString chosen = kit.albumFolder() + "/holiday";
    dialogs.fileAnswers.enqueue(chosen);
    app.catalogue().mnuNewSave();
    EXPECT_EQ(dialogs.fileRequests.last().fileName, "NEW.lvl");
    const QString saved = chosen + ".lvl";
    EXPECT_EQ(readBytes(saved), QByteArray("/p/a.bmp\r\n/p/b.bmp\r\n"));
    EXPECT_EQ(readBytes(kit.albumFolder() + "/holiday.lvc"), QByteArray("picture"));
    EXPECT_EQ(readBytes(kit.albumFolder() + "/holiday.lvd"), QByteArray("data"));
    for (const QString &gone : {temp, temp + ".lvc", temp + ".lvd"})
        EXPECT_FALSE(exists(gone)) << gone.toStdString();
    // The rebuilt catalogue lists it from the album folder, as a saved album, and it is current.
    EXPECT_EQ(rowTexts(app), (QStringList{"/#3", kit.root() + " USB#2", saved + "#10"}));
    EXPECT_EQ(app.cat.TitleIndex, 2);
    EXPECT_EQ(nav.currentPlace(), 3);
    EXPECT_EQ(nav.placeText(3), "∬holiday");
    EXPECT_FALSE(app.busy.ListBusy);
}

// Whatever name is typed, the album is written as an ".lvl" file and is on the shelf again
// after a restart (a new catalogue from the album folder).
TEST_F(Catalogue, AnAlbumSavedUnderAnyTypedNameIsAnLvlFileTheCatalogueListsAgain)
{
    // A name that ends in ".lvl", in either case, is kept. To any other ".lvl" is added and
    // nothing is cut off, so "photos.2024" does not lose its "2024".
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {
        {"Pictures.lvl", "Pictures.lvl"},      // the suggestion accepted
        {"Pictures.tmp", "Pictures.tmp.lvl"},  // the temporary album's own name, typed back
        {"holiday", "holiday.lvl"},
        {"photos.2024", "photos.2024.lvl"},
        {"TRIP.LVL", "TRIP.LVL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString temp = album(app.core.TempDir + "/Pictures.tmp", {"/p/a.bmp"});
        addRow(app, temp, CodeTempAlbum);
        app.cat.TitleIndex = int(app.cat.LstTitleList.size()) - 1;
        app.list.ViewKind = 2;
        app.albumFile().GetPictList(temp);

        dialogs.fileAnswers.enqueue(kit.albumFolder() + u'/' + QString::fromUtf8(c.typed));
        app.catalogue().mnuNewSave();
        EXPECT_EQ(dialogs.fileRequests.last().fileName, "Pictures.lvl");
        EXPECT_EQ(dialogs.fileRequests.last().defaultSuffix, "lvl");
        const QString written = kit.albumFolder() + u'/' + QString::fromUtf8(c.written);
        EXPECT_EQ(readBytes(written), QByteArray("/p/a.bmp\r\n"));

        // A second kit with its album folder set to the first one's stands for the restart: it has
        // none of the first one's rows and must find the album on disk.
        Kit restarted({{QStringLiteral("Dat"), kit.albumFolder()}});
        App &again = restarted.start();
        EXPECT_TRUE(rowTexts(again).contains(written + "#10")) << rowTexts(again).join(u' ').toStdString();
        QFile::remove(written);
    }
}

// A folder whose name holds a dot suggests that name; the album written still ends in ".lvl".
TEST_F(Catalogue, AFolderNameWithADotIsSavedAsAnLvlAlbum)
{
    const QString folder = kit.path("photos/trip.2024/");
    putPictures(folder, {"a.bmp"});
    // Kind 1 is a folder view. TitleIndex 0 is a drive, so there is no album to name the file
    // after, and the suggestion is the last folder of the path, dot included.
    app.list.ViewKind = 1;
    app.list.PictList[0].Folder = folder;
    app.list.PictList[0].FileName = QStringLiteral("a.bmp");
    app.list.PictCount = 1;
    app.cat.TitleIndex = 0;
    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/trip.2024");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(dialogs.fileRequests.last().fileName, "trip.2024");
    EXPECT_EQ(readBytes(kit.albumFolder() + "/trip.2024.lvl"), (folder + "a.bmp\r\n").toUtf8());
    EXPECT_EQ(rowTexts(app).last(), kit.albumFolder() + "/trip.2024.lvl#10");
}

TEST_F(Catalogue, AnAlbumSavedOutsideTheAlbumFolderStaysCurrentSoLaterEditsAreKept)
{
    const QString temp = album(app.core.TempDir + "/NEW.tmp", {"/p/a.bmp", "/p/b.bmp"});
    addRow(app, temp, CodeTempAlbum);
    app.cat.TitleIndex = int(app.cat.LstTitleList.size()) - 1;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(temp);

    const QString saved = kit.path("outside/trip.lvl");
    QDir().mkpath(kit.path("outside"));
    dialogs.fileAnswers.enqueue(saved);
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(saved), QByteArray("/p/a.bmp\r\n/p/b.bmp\r\n"));
    // A rebuild alone drops saved albums outside the album folder, so the save has to give this
    // one its row again. The check comes first because the index is used on the next line.
    ASSERT_GE(app.cat.TitleIndex, 0);
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].text, saved);
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].code, CodeSavedAlbum);
    EXPECT_EQ(nav.placeText(nav.currentPlace()), "∬trip");
    EXPECT_FALSE(app.busy.ListBusy);

    // An edit of the album shown goes into a fork of it, not nowhere.
    app.list.PictCount = 1;
    // Cutting the count to 1 is the edit. It is written to a new temporary album, which becomes
    // the current row, and trip.lvl keeps both its lines.
    app.albumEditor().SaveEditedAlbum();
    const CodedRow fork = app.cat.LstTitleList[app.cat.TitleIndex];
    EXPECT_EQ(fork.code, CodeTempAlbum);
    EXPECT_EQ(readBytes(fork.text), QByteArray("/p/a.bmp\r\n"));
    EXPECT_EQ(readBytes(saved), QByteArray("/p/a.bmp\r\n/p/b.bmp\r\n"));
}

TEST_F(Catalogue, SavingATemporaryAlbumOntoItselfKeepsItTemporaryAndDeletesNothing)
{
    const QString temp = album(app.core.TempDir + "/SEARCH.tmp", {"/p/a.bmp"});
    writeBytes(temp + ".lvc", "picture");
    writeBytes(temp + ".lvd", "data");
    addRow(app, temp, CodeTempAlbum);
    app.cat.TitleIndex = int(app.cat.LstTitleList.size()) - 1;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(temp);
    // Row 1 lies beyond PictCount but may be written, because reading an album leaves the list
    // longer than its count. The copied entry keeps the folder and type, and the changed name
    // makes the file differ from what was read.
    app.list.PictList[1] = app.list.PictList[0];
    app.list.PictList[1].FileName = QStringLiteral("added.bmp");
    app.list.PictCount = 2;

    // The answer is the temporary album's own path, so source and target are one file. Deleting
    // the old album after the save, as a promotion does, would here delete the album just written.
    dialogs.fileAnswers.enqueue(temp);
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(temp), QByteArray("/p/a.bmp\r\n/p/added.bmp\r\n"));
    EXPECT_EQ(readBytes(temp + ".lvc"), QByteArray("picture"));
    EXPECT_EQ(readBytes(temp + ".lvd"), QByteArray("data"));
    EXPECT_EQ(rowTexts(app).last(), temp + "#11");
}

TEST_F(Catalogue, SavingASavedAlbumUnderAnotherNameRemovesOnlyTheStaleCacheOfThatName)
{
    const QString old = album(kit.albumFolder() + "/old.lvl", {"/p/a.bmp"});
    writeBytes(kit.albumFolder() + "/old.lvc", "old picture");
    writeBytes(kit.albumFolder() + "/old.lvd", "old data");
    // Left over from an earlier album called new. They would describe other pictures than the list
    // saved now, so the save deletes them; old.lvl and its own cache belong to an album that still
    // exists and stay.
    writeBytes(kit.albumFolder() + "/new.lvc", "stale");
    writeBytes(kit.albumFolder() + "/new.lvd", "stale");
    app.catalogue().GetTitleList();
    app.cat.TitleIndex = 2;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(old);

    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/new.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(kit.albumFolder() + "/new.lvl"), QByteArray("/p/a.bmp\r\n"));
    EXPECT_FALSE(exists(kit.albumFolder() + "/new.lvc"));
    EXPECT_FALSE(exists(kit.albumFolder() + "/new.lvd"));
    EXPECT_EQ(readBytes(old), QByteArray("/p/a.bmp\r\n"));
    EXPECT_TRUE(exists(kit.albumFolder() + "/old.lvc"));
    EXPECT_EQ(app.cat.LstTitleList[app.cat.TitleIndex].text, kit.albumFolder() + "/new.lvl");
}

TEST_F(Catalogue, SavingASavedAlbumOntoItselfKeepsItsCache)
{
    const QString path = album(kit.albumFolder() + "/same.lvl", {"/p/a.bmp"});
    writeBytes(kit.albumFolder() + "/same.lvc", "picture");
    writeBytes(kit.albumFolder() + "/same.lvd", "data");
    app.catalogue().GetTitleList();
    app.cat.TitleIndex = 2;
    app.list.ViewKind = 2;
    app.albumFile().GetPictList(path);
    dialogs.fileAnswers.enqueue(path);
    app.catalogue().mnuNewSave();
    EXPECT_TRUE(exists(kit.albumFolder() + "/same.lvc"));
    EXPECT_TRUE(exists(kit.albumFolder() + "/same.lvd"));
}

TEST_F(Catalogue, SavingFromTheShelfSavesTheAlbumChosenThereNotTheListShown)
{
    const QString path = album(kit.albumFolder() + "/shelf.lvl", {"/p/from-album.bmp"});
    app.catalogue().GetTitleList();
    nav.FillPlaceList();
    app.panel().CmbCDList->setCurrentIndex(0);
    nav.DrawShelf();
    // A picture in the list that is not in the chosen album. If the save wrote the list as it
    // stands, copy.lvl would hold /other/shown.bmp.
    app.list.PictList[0].Folder = QStringLiteral("/other/");
    app.list.PictList[0].FileName = QStringLiteral("shown.bmp");
    app.list.PictCount = 1;
    app.cat.TitleIndex = 2;
    app.list.SelList = {1, 2, 0, 0};

    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/copy.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(readBytes(kit.albumFolder() + "/copy.lvl"), QByteArray("/p/from-album.bmp\r\n"));
    EXPECT_EQ(readBytes(path), QByteArray("/p/from-album.bmp\r\n"));
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_EQ(nav.currentPlace(), 0);
    // The save leaves the shelf in view at place 0 and still brings the place list up to date.
    // mid(3) skips that place and the two drives.
    EXPECT_EQ(placeTexts(app).mid(3), (QStringList{"∬copy", "∬shelf"}));
}

TEST_F(Catalogue, SavingAFolderSuggestsItsNameAndAddsASavedRow)
{
    const QString folder = kit.path("photos/Summer trip/");
    putPictures(folder, {"a.bmp"});
    app.panel().CmbCDList->setCurrentIndex(2);
    app.list.ViewKind = 1;
    app.list.PictList[0].Folder = folder;
    app.list.PictList[0].FileName = QStringLiteral("a.bmp");
    app.list.PictCount = 1;
    app.cat.TitleIndex = 0;
    dialogs.fileAnswers.enqueue(kit.albumFolder() + "/summer.lvl");
    app.catalogue().mnuNewSave();
    EXPECT_EQ(dialogs.fileRequests.last().fileName, "Summer trip");
    EXPECT_EQ(readBytes(kit.albumFolder() + "/summer.lvl"), (folder + "a.bmp\r\n").toUtf8());
    EXPECT_EQ(rowTexts(app).last(), kit.albumFolder() + "/summer.lvl#10");
    EXPECT_EQ(app.list.ViewKind, 1);
}

TEST_F(Catalogue, AFolderAtTheRootOfADriveSuggestsNoName)
{
    app.list.ViewKind = 1;
    // The root of the USB drive has no folder name to suggest. The request is still made and
    // recorded with an empty name; with no answer queued it ends as cancelled.
    app.list.PictList[0].Folder = kit.root();
    app.list.PictList[0].FileName = QStringLiteral("a.bmp");
    app.list.PictCount = 1;
    app.catalogue().mnuNewSave();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "");
}

TEST_F(Catalogue, WithoutAnAlbumOnlyAFolderWithPicturesIsSaved)
{
    // First a folder view without pictures, then an album view with three pictures but no album
    // row chosen. In both cases mnuNewSave returns before it asks for a name.
    app.list.ViewKind = 1;
    app.list.PictCount = 0;
    app.catalogue().mnuNewSave();
    app.list.ViewKind = 2;
    app.list.PictCount = 3;
    app.catalogue().mnuNewSave();
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
}
