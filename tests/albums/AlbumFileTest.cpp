// Album files: what a line becomes, reading and writing them back byte for byte, their limits
// and their messages.
#include "AlbumsTestKit.h"

#include "albums/AlbumFile.h"
#include "albums/AlbumFormat.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

// bmp wmf ico cur rle dib and, as a plug-in would add them, jpg and gif.
TypeTableState typeTable()
{
    TypeTableState t;
    const char *exts[] = {"bmp", "wmf", "ico", "cur", "rle", "dib", "jpg", "gif"};
    // TypeLast starts at -1 and is raised before use, so bmp lands in row 0 and gif in row 7,
    // where TypeLast ends.
    for (const char *e : exts)
        t.TypeTable[++t.TypeLast].Ext = QLatin1String(e);
    return t;
}

struct TypeCase {
    const char *name;
    int typeNo;
};

// Numbers 0 to 7 are rows of the table, and 8, TypeLast + 1, means no known type. A member of an
// archive gets 100 plus its row: inner.jpg is row 6 and gives 106. An unknown type inside an
// archive stays 8, without the 100. In sub.dir/x.wmf the first dot comes before "dir", so the
// extension is "dir/x.wmf" and matches nothing.
const TypeCase TypeCases[] = {
    {"a.bmp", 0},
    {"SHOUT.JPG", 6},
    {"turned.gif >R", 7},
    {"left.ico >L", 2},
    {"pack.lzh|inner.jpg", 106},
    {"PACK.LZH|Inner.GIF >L", 107},
    {"pack.lzh|sub.dir/x.wmf", 8},
    // The extension is what follows the first dot, so two dots match no row.
    {"x.y.jpg", 8},
    {"noext", 8},
    {"pack.lzh|noext", 8},
    // The mark is found in any case, after a '|' that is none; the extension is lower-cased
    // as the rule has it (U+0130 lower-cases to two characters).
    {"a|b.lzh|x.gif", 107},
    {"PaCk.LzH|X.Jpg", 106},
    {"\u0130\u0130.BMP", 0},
    {"x.jpgjpgjpgjpgjpgjpgjpgjpg", 8},
};

class TypeNumbers : public ::testing::TestWithParam<TypeCase> {};

} // namespace

TEST_P(TypeNumbers, FollowTheFirstDotOfTheNameOrOfTheArchiveMember)
{
    EXPECT_EQ(album::typeNumberOf(QString::fromUtf8(GetParam().name), typeTable()), GetParam().typeNo) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Album, TypeNumbers, ::testing::ValuesIn(TypeCases));

TEST(AlbumLines, SplitAtTheLastSlashAfterLeadingBlanks)
{
    const TypeTableState t = typeTable();
    // Dots and commas in the folder play no part, because the type is taken from the name after
    // the last slash: "photo, 1.jpg" gives jpg, row 6.
    const auto e = album::entryOfLine(QStringLiteral("   /pics/a,b/c.d/photo, 1.jpg"), t);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Folder, "/pics/a,b/c.d/");
    EXPECT_EQ(e->FileName, "photo, 1.jpg");
    EXPECT_EQ(e->TypeNo, 6);
    // A blank or empty line gives no entry at all, while a name without a slash gives one with an
    // empty folder.
    EXPECT_FALSE(album::entryOfLine(QStringLiteral("    "), t));
    EXPECT_FALSE(album::entryOfLine(QString(), t));
    const auto bare = album::entryOfLine(QStringLiteral("name.bmp"), t);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Folder, "");
    EXPECT_EQ(bare->FileName, "name.bmp");
}

TEST(AlbumLines, ArchiveMemberWithRotationKeepsEverythingInTheName)
{
    // The last slash is before the archive's name, so archive, member and turn mark stay together
    // in FileName. gif is row 7 and the member adds 100, hence 107.
    const auto e = album::entryOfLine(QStringLiteral("/d/trip/pack.lzh|member.gif >R"), typeTable());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Folder, "/d/trip/");
    EXPECT_EQ(e->FileName, "pack.lzh|member.gif >R");
    EXPECT_EQ(e->TypeNo, 107);
}

TEST(AlbumText, BlankLinesGoAndTheLastLineNeedsNoEnd)
{
    const QByteArray bytes = "\r\n/a/one.bmp\r\n   \r\n  /a/two.bmp\n\r\n/a/three.bmp";
    const QVector<PictEntry> entries = album::parse(bytes, typeTable());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].path(), "/a/one.bmp");
    EXPECT_EQ(entries[1].path(), "/a/two.bmp");
    EXPECT_EQ(entries[2].path(), "/a/three.bmp");
    // Writing puts the lines into one form: CR LF after each entry, the last included, with no
    // blank lines and no leading spaces. The result can therefore differ from the bytes read.
    EXPECT_EQ(album::format(entries, int(entries.size())), QByteArray("/a/one.bmp\r\n/a/two.bmp\r\n/a/three.bmp\r\n"));
}

TEST(AlbumText, AnOlderShiftJisFileIsReadAsSuch)
{
    const QString name = QStringLiteral("/写真/旅行 ｶﾒﾗ.bmp");
    QStringEncoder sjis("Shift_JIS");
    // Qt offers this encoding by name only where its build supports it, so the test stops here
    // rather than going on with an encoder that cannot work.
    ASSERT_TRUE(sjis.isValid());
    const QByteArray bytes = QByteArray(sjis.encode(name)) + "\r\n";
    const QVector<PictEntry> entries = album::parse(bytes, typeTable());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].path(), name);
}

// A UTF-8 album is read line by line from its bytes: it gives the entries that decoding the whole
// text and splitting it into lines gives, also where byte-order marks, line ends and broken
// sequences fall, and a file that is not UTF-8 anywhere is read as Shift_JIS throughout.
TEST(AlbumText, ReadingTheBytesGivesTheEntriesOfTheWholeText)
{
    const TypeTableState t = typeTable();
    const QByteArray texts[] = {
        "\xEF\xBB\xBF/a/one.bmp\r\n/a/two.jpg",
        " \xEF\xBB\xBF \xEF\xBB\xBF/a/x.bmp\r\n\xEF\xBB\xBF\r\n \xEF\xBB\xBF",
        "/a/\xEF\xBB\xBFx.bmp\n/b\xEF\xBB\xBF/y.gif",
        "/\xE5\x86\x99\xE7\x9C\x9F/\xE6\x97\x85.jpg\n/b/c.gif\r/d/e.bmp\r\n\r\n\n/f/g.ico\r",
        "noslash.jpg\r\n/\r\na/\r\n//x//y.jpg\r\n/p/pack.LZH|m/n.gif >R",
        "/a/b.jpg\r\n/x/\xE3\x81/y.jpg\r\n",
        "/a/b.jpg\r\n/x/\xE3\x81\r\n",
        "\xEF\xBB/a/b.jpg",
        "/a/\xC0\xAF.jpg",
        "/a/\x88\x9F\x82\xA0.bmp\r\n/a/b.bmp",
    };
    for (const QByteArray &bytes : texts) {
        SCOPED_TRACE(bytes.toStdString());
        QVector<PictEntry> whole;
        // The reference: decode the whole text, cut it into lines and turn each into an entry,
        // dropping those that give none. parse must arrive at the same entries by its own way
        // through the bytes.
        for (const QString &line : text::lines(text::decode(bytes)))
            if (auto e = album::entryOfLine(line, t))
                whole.append(*e);
        const QVector<PictEntry> read = album::parse(bytes, t);
        ASSERT_EQ(read.size(), whole.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].Folder, whole[i].Folder) << i;
            EXPECT_EQ(read[i].FileName, whole[i].FileName) << i;
            EXPECT_EQ(read[i].TypeNo, whole[i].TypeNo) << i;
        }
    }
}

// ---- GetPictList and SaveList on real files ----------------------------------------------

class AlbumFiles : public ::testing::Test
{
protected:
    Kit kit;
    App &app = kit.start();
    AlbumFile &albums = app.albumFile();
};

TEST_F(AlbumFiles, ReadingAndWritingReproducesTheFileByteForByte)
{
    // The lines already have the form that saving writes, so equality byte for byte is possible.
    // They include non-ASCII names, an archive member with a turn mark and an extension without a
    // type, which is still kept as an entry.
    const QByteArray original = QStringLiteral("/photos/2024 夏/浜辺.bmp\r\n"
                                               "/photos/2024 夏/pack.lzh|海.bmp >R\r\n"
                                               "/photos/old/scan.ico >L\r\n"
                                               "/photos/x.y.unknown\r\n")
                                    .toUtf8();
    const QString in = kit.path("in.lvl"), out = kit.path("out.lvl");
    writeBytes(in, original);
    albums.GetPictList(in);
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
    ASSERT_EQ(app.list.PictCount, 4);
    EXPECT_EQ(app.list.PictList[1].Folder, "/photos/2024 夏/");
    EXPECT_EQ(app.list.PictList[1].FileName, "pack.lzh|海.bmp >R");
    EXPECT_EQ(app.list.PictList[1].TypeNo, 100);
    EXPECT_EQ(app.list.PictList[2].TypeNo, 2);
    EXPECT_EQ(app.list.PictList[3].TypeNo, app.types.TypeLast + 1);
    EXPECT_TRUE(albums.SaveList(out));
    EXPECT_EQ(readBytes(out), original);
}

TEST_F(AlbumFiles, ReadingResetsTheListAndItsSelection)
{
    // Leftovers of an earlier view, set so that the reading has something to reset.
    app.list.DirCount = 3;
    app.list.CurPict = 2;
    app.list.PictList[0].ThumbWidth = 55;
    const QString in = kit.path("two.lvl");
    writeBytes(in, "/a/1.bmp\r\n/a/2.bmp\r\n");
    albums.GetPictList(in);
    EXPECT_EQ(app.list.DirCount, 0);
    EXPECT_EQ(app.list.CurPict, -1);
    EXPECT_EQ(app.list.PictCount, 2);
    EXPECT_EQ(app.list.PictList[0].ThumbWidth, 0);
    EXPECT_EQ(app.list.PictList[0].Cached, 0);
    // The selection has one slot more than there are pictures, so two pictures give three zeros.
    // By the same rule an empty list has one slot and 32700 pictures have 32701.
    EXPECT_EQ(app.list.SelList, QVector<int>(3, 0));
    EXPECT_TRUE(app.sheetState.SheetDirty);
    EXPECT_TRUE(app.sheetState.SheetFile.isEmpty());
    EXPECT_GT(app.list.PictList.size(), app.list.PictCount);
}

TEST_F(AlbumFiles, AnEmptyFileIsAnEmptyAlbumWithoutMessage)
{
    const QString in = kit.path("empty.lvl");
    writeBytes(in, QByteArray());
    app.list.PictCount = 5;
    albums.GetPictList(in);
    EXPECT_EQ(app.list.PictCount, 0);
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
}

TEST_F(AlbumFiles, AMissingFileSaysSoAndLeavesAnEmptyList)
{
    const QString in = kit.path("gone.lvl");
    app.list.PictCount = 5;
    albums.GetPictList(in);
    EXPECT_EQ(kit.dialogs().texts(), QStringList{"ﾃﾞｰﾀﾌｧｲﾙ " + in + " が見つかりません。"});
    EXPECT_EQ(app.list.PictCount, 0);
    EXPECT_EQ(app.list.SelList, QVector<int>{0});
}

TEST_F(AlbumFiles, MoreThan32700EntriesAreCutWithAMessage)
{
    QByteArray text;
    // One more than the limit of 32700. The names run from 0.bmp to 32700.bmp, so the entry cut is
    // 32700.bmp and the last one kept, at index 32699, is 32699.bmp.
    for (int i = 0; i < 32701; ++i)
        text += "/big/" + QByteArray::number(i) + ".bmp\r\n";
    const QString in = kit.path("big.lvl");
    writeBytes(in, text);
    albums.GetPictList(in);
    EXPECT_EQ(kit.dialogs().texts(), QStringList{in + "は、登録データが多すぎます。全て表示できません！"});
    EXPECT_EQ(app.list.PictCount, 32700);
    EXPECT_EQ(app.list.PictList[32699].FileName, "32699.bmp");
    EXPECT_EQ(app.list.SelList.size(), 32701);
}

TEST_F(AlbumFiles, SavingReplacesTheWholeFile)
{
    const QString target = kit.path("replace.lvl");
    // Much longer than the new album's 10 bytes, so writing over the start without replacing the
    // file would leave a tail of x.
    writeBytes(target, QByteArray(5000, 'x'));
    app.list.PictList[0].Folder = QStringLiteral("/a/");
    app.list.PictList[0].FileName = QStringLiteral("b.bmp");
    app.list.PictCount = 1;
    EXPECT_TRUE(albums.SaveList(target));
    EXPECT_EQ(readBytes(target), QByteArray("/a/b.bmp\r\n"));
    // Nothing of the new file is left beside the album.
    EXPECT_EQ(QDir(kit.root()).entryList(QDir::Files), QStringList{"replace.lvl"});
}

// Every failure of the write is said: a save that fails silently looks like one that worked.
enum class SaveMessage { Path, Drive, DiskFull, CannotWrite };

// Pairs an error number of the write with the message expected for it; 76 and 75 share the path
// message.
struct SaveFailure {
    int error;
    SaveMessage message;
};

class SaveFailures : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(SaveFailures, AreReportedByNumber)
{
    Kit kit;
    App &app = kit.start();
    const QString target = kit.path("sub/fail.lvl");
    // The file system is told to fail the write of fail.lvl with the number of the case, so the
    // disk itself need not be full or unplugged.
    kit.fs().failures.append({"write", "fail.lvl", GetParam().error, -1});
    app.list.PictCount = 1;
    app.list.PictList[0].Folder = QStringLiteral("/a/");
    app.list.PictList[0].FileName = QStringLiteral("b.bmp");
    EXPECT_FALSE(app.albumFile().SaveList(target));
    QString expected;
    switch (GetParam().message) {
    case SaveMessage::Path: expected = target + "のﾊﾟｽ名が見つからないか無効なﾊﾟｽです。ﾃﾞｰﾀが保存出来ません!"; break;
    // Unlike the other three, this message names the drive's root and not the album's path.
    case SaveMessage::Drive: expected = kit.root() + "ﾄﾞﾗｲﾌﾞの準備されていません。ﾃﾞｰﾀが保存出来ません!"; break;
    case SaveMessage::DiskFull: expected = target + "はﾃﾞｨｽｸの容量不足の為ﾃﾞｰﾀが保存出来ません!"; break;
    case SaveMessage::CannotWrite: expected = target + "に書き込めない為ﾃﾞｰﾀが保存出来ません!"; break;
    }
    EXPECT_EQ(kit.dialogs().texts(), QStringList{expected});
    EXPECT_EQ(app.list.PictCount, 1);
}

INSTANTIATE_TEST_SUITE_P(AlbumFile, SaveFailures,
                         ::testing::Values(SaveFailure{76, SaveMessage::Path}, SaveFailure{75, SaveMessage::Path},
                                           SaveFailure{71, SaveMessage::Drive}, SaveFailure{61, SaveMessage::DiskFull},
                                           SaveFailure{70, SaveMessage::CannotWrite}));

// The whole road on a real volume that fills during the write (a small tmpfs, where the system
// lets the tests mount one): the old album stays and the user is told.
TEST_F(AlbumFiles, FullVolumeKeepsTheOldAlbum)
{
    const QString volume = kit.path("volume");
    QDir().mkpath(volume);
    const QByteArray mountPoint = QFile::encodeName(volume);
    // geteuid is tested first, so mount is not tried without root. Where root may not mount
    // either, as in some containers, the test is skipped and not failed.
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here";
    const QString target = volume + "/trip.lvl";
    writeBytes(target, QByteArray("/a/old.bmp\r\n"));
    // 2000 lines of 18 characters of folder, the number, ".jpg" and CR LF come to 54890 bytes, far
    // over the 16 KiB of the volume. The resize to 2001 keeps one spare row.
    app.list.PictCount = 2000;
    app.list.PictList.resize(2001);
    for (int i = 0; i < 2000; ++i) {
        app.list.PictList[i].Folder = QStringLiteral("/pictures/holiday/");
        app.list.PictList[i].FileName = QString::number(i) + ".jpg";
    }
    EXPECT_FALSE(albums.SaveList(target));
    // Read before umount, because afterwards the folder shows what lay under the mount point and
    // no longer trip.lvl. Hidden files are listed too, so a half-written file left behind would be
    // seen.
    const QByteArray kept = readBytes(target);
    const QStringList left = QDir(volume).entryList(QDir::Files | QDir::Hidden);
    ::umount(mountPoint.constData());
    EXPECT_EQ(kept, QByteArray("/a/old.bmp\r\n"));
    EXPECT_EQ(left, QStringList{"trip.lvl"});
    EXPECT_EQ(kit.dialogs().texts(), QStringList{target + "はﾃﾞｨｽｸの容量不足の為ﾃﾞｰﾀが保存出来ません!"});
}

TEST_F(AlbumFiles, SavingIntoAMissingFolderGivesThePathMessage)
{
    const QString target = kit.path("no/such/folder/a.lvl");
    // Even an empty list is written, so the missing folder is met. The error comes from the real
    // file system here, not from a planned failure.
    app.list.PictCount = 0;
    EXPECT_FALSE(albums.SaveList(target));
    EXPECT_EQ(kit.dialogs().texts(), QStringList{target + "のﾊﾟｽ名が見つからないか無効なﾊﾟｽです。ﾃﾞｰﾀが保存出来ません!"});
    EXPECT_FALSE(exists(target));
}
