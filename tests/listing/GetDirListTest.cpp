// Listing real folders: albums, sub-folders with their attributes, pictures by type and search
// pattern, the drive question answered by a script, and the generic failure message.
#include "ListingSandbox.h"

#include "browser/FolderLister.h"
#include "sources/FileTypes.h"
#include "forms/FrmPanel.h"
#include "platform/VbError.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

// A started sandbox with a scratch folder to list.
struct Listing {
    // The order of the members matters: dir takes its root from box and app is what box.start()
    // returns, so box must be built first and destroyed last.
    AppSandbox box;
    FolderMaker dir{box.scratch()};
    App &app;
    explicit Listing(SandboxOptions options = {}) : box(std::move(options)), app(box.start()) {}
    void list(const QString &pattern = "*")
    {
        app.cfg.SearchPat = pattern;
        app.lister().GetDirList(dir.path());
    }
};

// Fails the folder listing with the given numbers, one per call, then lists for real.
class FailingListing : public FileSystem
{
public:
    explicit FailingListing(QList<int> failures) : failures_(std::move(failures)) {}
    QList<FsEntry> scanFolder(const QString &folder) const override
    {
        // Counted before the throw, so failed calls count too: one failure and one successful
        // retry make 2.
        ++calls;
        if (!failures_.isEmpty())
            throw VbError(failures_.takeFirst(), folder);
        return FileSystem::scanFolder(folder);
    }
    mutable int calls = 0;

private:
    mutable QList<int> failures_;
};

// A folder of `count` pictures that exists only in memory.
class HugeFolder : public FileSystem
{
public:
    explicit HugeFolder(int count) : count_(count) {}
    // The folder name is ignored, so every scan gives the same entries. Six digits with leading
    // zeros keep the names in number order.
    QList<FsEntry> scanFolder(const QString &) const override
    {
        QList<FsEntry> entries;
        for (int i = 0; i < count_; ++i)
            entries.append(FsEntry{QStringLiteral("p%1.bmp").arg(i, 6, 10, QChar(u'0')), AttrNormal});
        return entries;
    }

private:
    int count_;
};

} // namespace

TEST(GetDirList, AnEmptyFolderGivesNoCellsAndAnEmptySelection)
{
    Listing s;
    // Left-over values that the listing has to replace: with no cells the new selection has 0 + 0
    // + 2 elements.
    s.app.list.SelList = {2, 5, 7};
    s.list();
    EXPECT_EQ(s.app.list.DirCount, 0);
    EXPECT_EQ(s.app.list.PictCount, 0);
    EXPECT_EQ(s.app.list.CurPict, -1);
    EXPECT_EQ(s.app.list.CurFolder, s.dir.path());
    ASSERT_EQ(s.app.list.SelList.size(), 2);
    EXPECT_EQ(s.app.list.SelList[0], 0);
    EXPECT_EQ(s.box.dialogs().busyDepth, 0);
    // A depth of 0 would also hold if the busy state had never been entered; the call count shows
    // that it was, and the depth that it was left again.
    EXPECT_GT(s.box.dialogs().busyCalls, 0);
    EXPECT_TRUE(s.box.dialogs().asked.isEmpty());
}

TEST(GetDirList, AlbumsInFolderOrderThenFoldersSortedThenPicturesSorted)
{
    Listing s;
    // Extensions are matched in any case, and only at the end of the name: Alpha.LVL is an album,
    // b.lvl.bak is not listed at all.
    for (const char *name : {"zoo.lvl", "Alpha.LVL", ".hidden.lvl", "b.lvl.bak"})
        s.dir.file(name);
    for (const char *name : {"beta", "Alpha", ".cache", "gamma"})
        s.dir.folder(name);
    for (const char *name : {"b.bmp", "A.BMP", "c.ico", "d.cur", ".e.bmp", "readme.txt"})
        s.dir.file(name);
    s.dir.folder("folder.bmp"); // a folder is never a picture
    s.list();

    // Albums keep the folder's own order (names compared case-insensitively), hidden ones too.
    EXPECT_EQ(dirNames(s.app), QStringList({".hidden.lvl", "Alpha.LVL", "zoo.lvl", ".cache", "Alpha", "beta", "folder.bmp", "gamma"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.app.list.DirList[i].DirKind, -1);
    for (int i = 3; i < s.app.list.DirCount; ++i)
        EXPECT_EQ(s.app.list.DirList[i].DirKind, 0);
    // cur is not selected at start; hidden pictures are listed.
    EXPECT_EQ(pictNames(s.app), QStringList({".e.bmp", "A.BMP", "b.bmp", "c.ico"}));
    EXPECT_EQ(s.app.list.PictList[0].Folder, s.dir.path());
    EXPECT_EQ(s.app.list.PictList[3].TypeNo, 2);
    // Here 8 folders and albums and 4 pictures give 8 + 4 + 2 = 14.
    EXPECT_EQ(s.app.list.SelList.size(), s.app.list.DirCount + s.app.list.PictCount + 2);
}

TEST(GetDirList, OnlyFoldersWithAttributes16To18AreListed)
{
    Listing s;
    s.dir.folder("plain");          // 16
    s.dir.folder("locked");         // 17: read-only
    s.dir.folder(".hidden");        // 18: hidden
    s.dir.folder(".hiddenlocked");  // 19: hidden and read-only
    // Taking away write permission adds the read-only 1 to the folder's 16: locked gets 17, and
    // .hiddenlocked, with 2 more for the leading dot, gets 19, which is outside the range.
    ASSERT_EQ(::chmod(QFile::encodeName(s.dir.path() + "locked").constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(s.dir.path() + ".hiddenlocked").constData(), 0555), 0);
    // A link to a folder is a folder (stat follows links).
    ASSERT_TRUE(QFile::link(s.dir.path() + "plain", s.dir.path() + "linked"));
    s.list();
    EXPECT_EQ(dirNames(s.app), QStringList({".hidden", "linked", "locked", "plain"}));
}

TEST(GetDirList, SearchPatternPiecesAreSearchedOneAfterTheOther)
{
    Listing s;
    for (const char *name : {"apple.bmp", "avocado.ico", "banana.bmp", "x.y.bmp", "x.bmp", "info.pcd.bmp"})
        s.dir.file(name);
    // For a*.;* the pieces are a* and *. The first finds apple.bmp and avocado.ico, the second all
    // six files, so 8 entries come out, and sorting puts the equal names side by side.
    const struct {
        const char *searchPat;
        QStringList pictures;
    } cases[] = {
        // Row by row (bmp before ico), piece by piece: a file that two pieces match is listed twice.
        {"a*.;*", {"apple.bmp", "apple.bmp", "avocado.ico", "avocado.ico", "banana.bmp", "info.pcd.bmp", "x.bmp", "x.y.bmp"}},
        {"b*.", {"banana.bmp"}},
        {"x.y", {"x.y.bmp"}},             // a dot inside the piece: the extension after a second dot
        {"x", {"x.bmp"}},
        {"A*", {"apple.bmp", "avocado.ico"}}, // case-insensitive on disk
        {";;b*;", {"banana.bmp"}},        // empty pieces are skipped
        {"", {}},
    };
    for (const auto &c : cases) {
        s.list(c.searchPat);
        EXPECT_EQ(pictNames(s.app), c.pictures) << c.searchPat;
        EXPECT_TRUE(s.box.dialogs().asked.isEmpty()) << c.searchPat;
    }
}

TEST(GetDirList, PhotoCdIndexFilesNeverAppear)
{
    Listing s;
    // The row is added before selectType because that finds a type by its extension. img0001.pcd
    // then shows that the type is listed and only the index names are dropped.
    s.app.fileTypes().AppendRow("pcd", TypeKind::Susie, "□ PCD");
    selectType(s.app, "pcd", true);
    for (const char *name : {"INFO.PCD", "Overview.pcd", "img0001.pcd"})
        s.dir.file(name);
    s.list();
    EXPECT_EQ(pictNames(s.app), QStringList({"img0001.pcd"}));
}

TEST(GetDirList, PictureReDrawListsTheSameFolderWithTheCurrentTypes)
{
    Listing s;
    s.dir.file("a.bmp");
    s.dir.file("b.cur");
    s.list();
    EXPECT_EQ(pictNames(s.app), QStringList({"a.bmp"}));
    selectType(s.app, "cur", true);
    selectType(s.app, "bmp", false);
    // The word stands in place of a folder: CurFolder is kept and listed again with the types as
    // they are now.
    s.app.lister().GetDirList("PictureReDraw");
    EXPECT_EQ(s.app.list.CurFolder, s.dir.path());
    EXPECT_EQ(pictNames(s.app), QStringList({"b.cur"}));
}

TEST(GetDirList, ListsGrowInTheirStepsAndAlwaysHaveRoomForOneMore)
{
    Listing s;
    for (int i = 0; i < 50; ++i)
        s.dir.folder(QStringLiteral("f%1").arg(i, 2, 10, QChar(u'0')));
    for (int i = 0; i < 100; ++i)
        s.dir.file(QStringLiteral("p%1.bmp").arg(i, 3, 10, QChar(u'0')));
    s.list();
    EXPECT_EQ(s.app.list.DirCount, 50);
    EXPECT_EQ(s.app.list.DirList.size(), 101);
    EXPECT_EQ(s.app.list.PictCount, 100);
    EXPECT_EQ(s.app.list.PictList.size(), 201);
    EXPECT_EQ(s.app.list.PictList[100].FileName, "");

    // The next picture takes index 100, which the 201 elements already cover, so the size stays
    // the same.
    s.dir.file("p100.bmp");
    s.list();
    EXPECT_EQ(s.app.list.PictCount, 101);
    EXPECT_EQ(s.app.list.PictList.size(), 201);
}

TEST(GetDirList, TheSheetIsEmptiedBeforeListing)
{
    Listing s;
    // Stale values, so that the checks below can tell a reset from fields that were never set.
    s.app.sheetState.SheetFile = s.dir.path() + "LvBrows.lvd";
    s.app.sheetState.SheetNextX = 120;
    s.list();
    EXPECT_EQ(s.app.sheetState.SheetFile, "");
    EXPECT_EQ(s.app.sheetState.SheetNextX, 0);
}

TEST(GetDirList, DriveQuestionRetryListsTheFolder)
{
    // Each of these numbers must lead to the drive question; a new sandbox per number keeps the
    // calls and questions apart.
    for (int number : {71, 68, 75, 76}) {
        auto fs = std::make_unique<FailingListing>(QList<int>{number});
        // The sandbox takes over ownership below; this plain pointer is only for reading calls
        // while s is alive.
        FailingListing *failing = fs.get();
        SandboxOptions options;
        options.fs = std::move(fs);
        Listing s(std::move(options));
        s.dir.file("a.bmp");
        s.dir.folder("sub");
        s.box.dialogs().answers.enqueue(MsgAnswer::Retry);
        s.list();
        ASSERT_EQ(s.box.dialogs().asked.size(), 1) << number;
        EXPECT_EQ(s.box.dialogs().asked[0].text, s.dir.path() + " ﾄﾞﾗｲﾌﾞが準備されていません。");
        EXPECT_EQ(s.box.dialogs().asked[0].buttons, MsgButtons::RetryCancel);
        // One call that failed and one after Retry; the sub-folder is not scanned itself.
        EXPECT_EQ(failing->calls, 2);
        EXPECT_EQ(dirNames(s.app), QStringList({"sub"}));
        EXPECT_EQ(pictNames(s.app), QStringList({"a.bmp"}));
        EXPECT_EQ(s.box.dialogs().busyDepth, 0);
    }
}

TEST(GetDirList, DriveQuestionCancelEndsWithAnEmptySelection)
{
    // Two failures for two questions: the scan after Retry uses up the second number, and Cancel
    // must stop before a third scan, which would find a.bmp.
    auto fs = std::make_unique<FailingListing>(QList<int>{71, 71});
    SandboxOptions options;
    options.fs = std::move(fs);
    Listing s(std::move(options));
    s.dir.file("a.bmp");
    s.app.list.SelList = {2, 4, 9, 0};
    s.box.dialogs().answers << MsgAnswer::Retry << MsgAnswer::Cancel;
    s.list();
    EXPECT_EQ(s.box.dialogs().asked.size(), 2);
    EXPECT_EQ(s.app.list.PictCount, 0);
    EXPECT_EQ(s.app.list.SelList, QVector<int>({0, 0}));
    EXPECT_EQ(s.box.dialogs().busyDepth, 0);
}

TEST(GetDirList, OtherFailuresEndWithTheGenericMessageAndTheirStep)
{
    // 70 is not one of the numbers that ask the drive question, so no answer is queued and the
    // message ends the listing.
    auto fs = std::make_unique<FailingListing>(QList<int>{70});
    SandboxOptions options;
    options.fs = std::move(fs);
    Listing s(std::move(options));
    s.list();
    EXPECT_EQ(s.box.dialogs().texts(), QStringList({"ﾌﾟﾛｼｰｼﾞｬGetDirListでｴﾗｰが発生しました。ｴﾗｰ番号:70 ｴﾗｰ行:0"}));
    EXPECT_EQ(s.box.dialogs().busyDepth, 0);
}

TEST(GetDirList, MorePicturesThanA16BitCountOverflow)
{
    SandboxOptions options;
    // One more than 32767, the largest signed 16-bit value: the last picture raises error 6, and
    // the 32767 before it stay counted.
    options.fs = std::make_unique<HugeFolder>(32768);
    Listing s(std::move(options));
    s.list();
    EXPECT_EQ(s.box.dialogs().texts(), QStringList({"ﾌﾟﾛｼｰｼﾞｬGetDirListでｴﾗｰが発生しました。ｴﾗｰ番号:6 ｴﾗｰ行:2240"}));
    EXPECT_EQ(s.app.list.PictCount, 32767);
}

// A loop of links forty levels down can never be listed, so the drive question (whose Retry
// would only ask again) gives way to the generic message with 75.
TEST(GetDirList, LinkLoopIsAPathErrorNotADriveToRetry)
{
    Listing s;
    // The link points to its own folder, so every further loop/ names the same place. Linux gives
    // up after 40 links in one path, which 41 of them exceed.
    ASSERT_EQ(::symlink(".", QFile::encodeName(s.dir.path() + "loop").constData()), 0);
    QString deep = s.dir.path();
    for (int i = 0; i < 41; ++i)
        deep += "loop/";
    // Queued in case the drive question came up; exactly one message, the generic one, shows that
    // it did not.
    s.box.dialogs().answers.enqueue(MsgAnswer::Retry);
    s.app.lister().GetDirList(deep);
    ASSERT_EQ(s.box.dialogs().asked.size(), 1);
    EXPECT_EQ(s.box.dialogs().asked[0].text, "ﾌﾟﾛｼｰｼﾞｬGetDirListでｴﾗｰが発生しました。ｴﾗｰ番号:75 ｴﾗｰ行:0");
    EXPECT_EQ(s.box.dialogs().busyDepth, 0);
}
