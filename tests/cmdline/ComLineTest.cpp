// Opening what the command line names: folders, pictures, albums, and the paths that open nothing.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "core/CommandLine.h"
#include "viewer/Player.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The start-up tests lay out pictures, settings and file failures in a Kit first and then start an
// App, because the start itself acts on the command line. What was opened is then read back from
// the list state, the place list, the tab in front and the dialogs recorded by the Kit. ViewKind
// tells the outcomes apart: 0 for the shelf, 1 for a folder, 2 for an album. The table-driven
// suites cover how a field is parsed, how a file's content decides between album and picture, and
// how errors are worded. DriveRow is the place-list row under which an opened folder's levels are
// inserted.
constexpr int DriveRow = 2;   // " <root> USB"

struct FieldCase {
    const char *line;
    const char *field;
};

class FirstField : public ::testing::TestWithParam<FieldCase> {};

// The fixture only writes files and does not start the App, so a test can still change settings,
// add files or arm a failure before it calls start().
class ComLine : public ::testing::Test
{
protected:
    // One folder has a blank in its name, for the quoting test, and one lies three levels deep, so
    // that the levels shown in the place list can be counted.
    ComLine()
    {
        putPictures(kit.path("my photos"), {"a.bmp", "b.bmp"});
        putPictures(kit.path("one/two/three"), {"deep.bmp"});
    }

    App &start(const QStringList &arguments) { return kit.start(arguments); }
    App &app() { return kit.app(); }
    Navigator &nav() { return app().navigator(); }
    int tab() { return app().panel().SSTabPanel->Tab(); }
    // Joins label and path with a bar so that one string comparison checks both. The list runs to
    // the last place, so a caller that wants only the folder's levels has to cut it.
    QStringList placesBelowDrive()
    {
        QStringList out;
        for (int i = DriveRow + 1; i < nav().placeCount(); ++i)
            out << nav().placeText(i) + u'|' + nav().placePath(i);
        return out;
    }

    Kit kit;
};

} // namespace

TEST_P(FirstField, IsReadAsListInputReadsIt)
{
    EXPECT_EQ(CommandLine::firstListField(QString::fromUtf8(GetParam().line)), QString::fromUtf8(GetParam().field));
}

// Outer blanks are dropped and inner ones kept. A comma ends a plain field but not a quoted one:
// "/a/x, y.bmp",z gives /a/x, y.bmp. A quote that is never closed takes the rest of the line, and
// control bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(ComLine, FirstField,
                         ::testing::Values(FieldCase{"/a/b.bmp", "/a/b.bmp"}, FieldCase{"  /a/b c.bmp  ", "/a/b c.bmp"},
                                           FieldCase{"/a/x.bmp, second", "/a/x.bmp"}, FieldCase{"\"/a/x, y.bmp\",z", "/a/x, y.bmp"},
                                           FieldCase{"\"/unclosed", "/unclosed"}, FieldCase{"", ""}, FieldCase{"BM\x01\x02", "BM\x01\x02"}));

TEST_F(ComLine, AFolderIsListedWithItsLevelsInThePlaceList)
{
    start({kit.path("one/two/three/")});
    EXPECT_EQ(app().list.ViewKind, 1);
    EXPECT_EQ(app().list.CurFolder, kit.path("one/two/three/"));
    EXPECT_EQ(app().list.PictCount, 1);
    // Each level is indented one blank more than its parent. Only the first three rows are
    // compared, so places listed after them do not matter.
    EXPECT_EQ(placesBelowDrive().mid(0, 3), (QStringList{"  └one|" + kit.path("one/"), "   └two|" + kit.path("one/two/"),
                                                          "    └three|" + kit.path("one/two/three/")}));
    // Three levels below row 2 make row 5, the deepest folder, the current place.
    EXPECT_EQ(nav().currentPlace(), DriveRow + 3);
    EXPECT_EQ(nav().placeCode(DriveRow + 3), PlaceFolder);
    // A folder is no file: the show does not start.
    EXPECT_EQ(tab(), 0);
    // -1 means that no picture is current.
    EXPECT_EQ(app().list.CurPict, -1);
    EXPECT_FALSE(app().busy.ListBusy);
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
}

TEST_F(ComLine, TheLevelsLeadBackUpToTheDrive)
{
    start({kit.path("one/two/three/")});
    nav().upFolder();
    nav().upFolder();
    EXPECT_EQ(app().list.CurFolder, kit.path("one/"));
    // The third step up leaves "one/" for the root, which has no level row of its own: the drive's
    // row becomes current.
    nav().upFolder();
    EXPECT_EQ(app().list.CurFolder, kit.root());
    EXPECT_EQ(nav().currentPlace(), DriveRow);
}

TEST_F(ComLine, AQuotedPathWithBlanksIsUsedWhole)
{
    // The quotes are part of the argument itself, as no shell stands between to remove them.
    start({"\"" + kit.path("my photos/") + "\""});
    EXPECT_EQ(app().list.CurFolder, kit.path("my photos/"));
    EXPECT_EQ(app().list.PictCount, 2);
}

TEST_F(ComLine, APictureOpensItsFolderAndThePictureTab)
{
    start({kit.path("my photos/b.bmp")});
    EXPECT_EQ(app().list.CurFolder, kit.path("my photos/"));
    EXPECT_EQ(tab(), 1);
    // The show starts at the picture named, not at the folder's first.
    EXPECT_EQ(app().list.CurPict, 1);
    EXPECT_EQ(app().list.PictList[1].FileName, "b.bmp");
    // PDisplay clears this flag, so false here means the picture has been displayed and is not
    // still waiting for the tab.
    EXPECT_FALSE(app().view.PictPending);
    // The shelf drawn at start-up had it off; the show can go full screen by the menu and Ctrl+F.
    EXPECT_TRUE(app().panel().mnu(QStringLiteral("mnuFullScreen"))->isEnabled());
}

// What a double click in a file manager runs: the picture clicked is shown first, whatever its
// place in the folder, and the show goes on from it.
TEST_F(ComLine, TheShowStartsAtThePictureNamedAndGoesOnFromIt)
{
    // The index is the place in the list sorted by name. The files are written in the order d, b,
    // c, a, so c.bmp at 2 also shows that the order of creation does not count.
    const struct {
        const char *named;
        int first;
    } cases[] = {{"a.bmp", 0}, {"c.bmp", 2}, {"d.bmp", 3}};
    for (const auto &c : cases) {
        // The command line is handled at the start, so each name needs a Kit and an App of its
        // own.
        Kit one;
        putPictures(one.path("camera"), {"d.bmp", "b.bmp", "c.bmp", "a.bmp"});
        App &a = one.start({one.path("camera/") + QLatin1String(c.named)});
        SCOPED_TRACE(c.named);
        EXPECT_EQ(a.list.CurPict, c.first);
        // Stops here on -1, which would otherwise index the list out of range on the next line.
        ASSERT_GE(a.list.CurPict, 0);
        EXPECT_EQ(a.list.PictList[a.list.CurPict].FileName, QLatin1String(c.named));
        EXPECT_FALSE(a.view.PictPending);
        EXPECT_EQ(a.playerState.PlayMode, "Fwd");
        // It stays its full period, then the next of the folder follows.
        for (int t = 0; t < a.playerState.TicksPerPicture - 1; ++t)
            a.player().Tick();
        EXPECT_EQ(a.list.CurPict, c.first);
        a.player().Tick();
        // The show wraps around: after d.bmp at 3 comes (3 + 1) % 4 = 0, a.bmp.
        EXPECT_EQ(a.list.CurPict, (c.first + 1) % 4);
    }
}

TEST_F(ComLine, WithoutAutoStartAPictureOnlyOpensItsFolder)
{
    kit.box().settings().insert("AutoStart", "0");
    start({kit.path("my photos/b.bmp")});
    EXPECT_EQ(app().list.ViewKind, 1);
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(app().list.CurPict, -1);
}

TEST_F(ComLine, AFileWhoseFirstFieldIsAnAbsolutePathIsAnAlbum)
{
    const QString album = kit.path("lists/Trip.lvl");
    // The two entries lie in different folders, so a count of 2 can only come from the album's
    // lines and not from listing one folder.
    writeBytes(album, (kit.path("my photos/b.bmp") + "\r\n" + kit.path("one/two/three/deep.bmp") + "\r\n").toUtf8());
    kit.box().settings().insert("AutoStart", "0");
    start({album});
    EXPECT_EQ(app().list.ViewKind, 2);
    EXPECT_EQ(app().list.PictCount, 2);
    EXPECT_EQ(app().list.PictList[1].FileName, "deep.bmp");
    // The place shows the bare name, without folder and extension, while the title list keeps the
    // full path.
    EXPECT_EQ(nav().placeText(nav().currentPlace()), "∬Trip");
    EXPECT_EQ(app().cat.LstTitleList[app().cat.TitleIndex].text, album);
}

struct ContentCase {
    const char *name;      // the file's name in the folder of the pictures
    const char *content;   // %1 stands for a picture's absolute path
    bool album;
};

class FileContents : public ::testing::TestWithParam<ContentCase> {};

TEST_P(FileContents, AnAlbumByItsNameOrByAFirstEntryInAFolderThatExists)
{
    Kit kit;
    putPictures(kit.path("p"), {"x.bmp"});
    const QString named = kit.path("p/") + QLatin1String(GetParam().name);
    // The path is known only at run time, so it is put in for %1 just before the file is written.
    writeBytes(named, QString::fromUtf8(GetParam().content).replace("%1", kit.path("p/x.bmp")).toUtf8());
    kit.box().settings().insert("AutoStart", "0");
    App &app = kit.start({named});
    EXPECT_EQ(app.list.ViewKind, GetParam().album ? 2 : 1) << GetParam().name << ": " << GetParam().content;
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
    // Nothing but an album gets cache files beside it.
    if (!GetParam().album)
        EXPECT_EQ(QDir(kit.path("p")).entryList(QDir::Files), (QStringList{QLatin1String(GetParam().name), "x.bmp"}));
}

// The extension .lvl in either case makes an album whatever the content, even none. For other
// names the first entry that is not blank decides: it must be an absolute path in an existing
// folder. So "name.bmp" on the first line rules the file out although the second line would
// qualify.
INSTANTIATE_TEST_SUITE_P(ComLine, FileContents,
                         ::testing::Values(ContentCase{"list.txt", "%1\r\n", true}, ContentCase{"list.txt", "%1", true},
                                           ContentCase{"list.txt", "\"%1\",x\r\n", true},
                                           // An album kept by an editor that writes a byte-order mark.
                                           ContentCase{"list.txt", "\xEF\xBB\xBF%1\r\n", true},
                                           ContentCase{"list.txt", "  %1\n", true}, ContentCase{"list.txt", "\r\n\r\n%1\r\n", true},
                                           ContentCase{"NEW.tmp", "%1\r\n", true},
                                           ContentCase{"Trip.LVL", "BM\x01\x02", true}, ContentCase{"empty.lvl", "", true},
                                           ContentCase{"list.txt", "BM\x01\x02/x\r\n", false},
                                           ContentCase{"list.txt", "name.bmp\r\n%1\r\n", false},
                                           ContentCase{"icon.xpm", "/* XPM */\nstatic char *icon[] = {\n", false},
                                           ContentCase{"main.c", "// main.c\n#include <stdio.h>\n", false},
                                           ContentCase{"other.tmp", "/no/such/folder/x.bmp\r\n", false},
                                           ContentCase{"empty.dat", "", false}));

// A film or a huge picture named by mistake: only its start is looked at, never the whole file.
TEST_F(ComLine, AFileTooLargeToReadWholeStillOpensItsFolder)
{
    putPictures(kit.path("films"), {"still.bmp"});
    writeBytes(kit.path("films/long.mkv"), QByteArray(256 * 1024, '\x1a'));
    // Makes a whole read of the film fail. The empty dialog list below then shows that the start
    // reported no such failure.
    kit.fs().failures.append({"readFile", "long.mkv", 7, -1});
    kit.box().settings().insert("AutoStart", "0");
    start({kit.path("films/long.mkv")});
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
    EXPECT_EQ(app().list.ViewKind, 1);
    EXPECT_EQ(app().list.CurFolder, kit.path("films/"));
}

// An empty file has no first field that could name a path, so unless it is called .lvl it counts
// as a picture and its folder is listed.
TEST_F(ComLine, AnEmptyFileIsTakenAsAPicture)
{
    writeBytes(kit.path("my photos/empty.dat"), QByteArray());
    kit.box().settings().insert("AutoStart", "0");
    start({kit.path("my photos/empty.dat")});
    EXPECT_EQ(app().list.ViewKind, 1);
    EXPECT_EQ(app().list.CurFolder, kit.path("my photos/"));
}

TEST_F(ComLine, AFolderNamedWithoutItsSlashIsThatFolder)
{
    start({kit.path("my photos")});
    // CurFolder ends in a slash even when the argument did not.
    EXPECT_EQ(app().list.CurFolder, kit.path("my photos/"));
    EXPECT_EQ(tab(), 0);
}

TEST_F(ComLine, ARelativePathStartsInTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(kit.root());
    start({"one/two/"});
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow. The start has to resolve the path while the folder is still changed.
    QDir::setCurrent(before);
    EXPECT_EQ(app().list.CurFolder, kit.path("one/two/"));
}

struct NothingCase {
    QStringList arguments;
    bool traceOn;
};

class OpensNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(OpensNothing, LeavesTheShelf)
{
    Kit kit;
    App &app = kit.start(GetParam().arguments);
    EXPECT_EQ(app.core.TraceOn, GetParam().traceOn);
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_EQ(app.navigator().currentPlace(), 0);
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
}

// A bare name without a folder part opens nothing and asks nothing, quoted or not. "/t" looks like
// an absolute path but is the trace switch, in either case.
INSTANTIATE_TEST_SUITE_P(ComLine, OpensNothing,
                         ::testing::Values(NothingCase{{"picture.bmp"}, false}, NothingCase{{"/t"}, true}, NothingCase{{"/T"}, true},
                                           NothingCase{{"\"name only.bmp\""}, false}));

TEST_F(ComLine, AMissingFileSaysSo)
{
    const QString missing = kit.path("my photos/gone.bmp");
    start({missing});
    EXPECT_EQ(kit.dialogs().texts(), QStringList{missing + " ﾌｧｲﾙが見つかりません。"});
    EXPECT_EQ(app().list.ViewKind, 0);
    // The busy state has to be undone on the error path too.
    EXPECT_EQ(kit.dialogs().busyDepth, 0);
}

struct ErrorCase {
    int error;
    const char *message;   // %1 the path, %2 its drive
};

class ComLineErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ComLineErrors, AreReportedByNumber)
{
    Kit kit;
    putPictures(kit.path("p"), {"x.bmp"});
    // The file exists, so the message can come only from the error number injected into the
    // reading of its head.
    kit.fs().failures.append({"readHead", "x.bmp", GetParam().error, 1});
    const QString path = kit.path("p/x.bmp");
    kit.start({path});
    EXPECT_EQ(kit.dialogs().texts(), QStringList{QString::fromUtf8(GetParam().message).replace("%1", path).replace("%2", kit.root())});
    EXPECT_EQ(kit.dialogs().busyDepth, 0);
}

// 53 and 76 name the path, 71 and 68 only the drive. 70 stands for a number without a text of its
// own: it gets the general message with the procedure, the number and the line.
INSTANTIATE_TEST_SUITE_P(ComLine, ComLineErrors,
                         ::testing::Values(ErrorCase{53, "%1 ﾌｧｲﾙが見つかりません。"}, ErrorCase{76, "%1 ﾌｧｲﾙが見つかりません。"},
                                           ErrorCase{71, "%2ﾄﾞﾗｲﾌﾞが準備されていません。"},
                                           ErrorCase{68, "%2ﾄﾞﾗｲﾌﾞが準備されていません。"},
                                           ErrorCase{70, "ﾌﾟﾛｼｰｼﾞｬComLineでｴﾗｰが発生しました。ｴﾗｰ番号:70 ｴﾗｰ行:1200"}));
