// The type table: built-in rows, the GV rows of LVGVEXT.TXT, the loader choice and the path helpers.
#include "AppSandbox.h"

#include "sources/FileTypes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// ASSERT_TRUE leaves this helper but not the test that called it, and it compiles here because the
// function returns void. The content reaches the disk when f goes out of scope, so the program
// under test can read it as soon as the call returns.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An App whose GV folder holds the GV program, with the given LVGVEXT.TXT in AppDir.
struct GvSandbox {
    AppSandbox box;
    // A null extList means that no LVGVEXT.TXT is written at all, which differs from an empty one.
    // The box is prepared here but not started: the GV file, the list and the Gv setting must be
    // in place before the test calls start(), because the tests read the table straight after it.
    explicit GvSandbox(const QByteArray *extList)
    {
        QDir(box.scratch()).mkpath("gv");
        // The stub is created without execute permission, so what these tests depend on is that
        // the file GV exists in the folder, not that it runs.
        writeFile(box.scratch() + "/gv/GV", "#!/bin/sh\n");
        if (extList)
            writeFile(box.appDir() + "/LVGVEXT.TXT", *extList);
        box.settings().insert("Gv", box.scratch() + "/gv/");
    }
};

} // namespace

TEST(TypeTable, BuiltinRowsWithoutTheArchiveLibrary)
{
    AppSandbox box;
    App &app = box.start();
    EXPECT_FALSE(app.core.LhaReady);
    // TypeLast is the index of the last row, not a count: 5 stands for the six rows 0 to 5, and
    // LstSearchPat holds one line for each of them.
    EXPECT_EQ(app.types.TypeLast, 5);
    const QStringList exts{"bmp", "wmf", "ico", "cur", "rle", "dib"};
    for (int r = 0; r <= 5; ++r) {
        EXPECT_EQ(app.types.TypeTable[r].Ext, exts[r]);
        EXPECT_EQ(app.types.TypeTable[r].Kind, TypeKind::Builtin);
    }
    ASSERT_EQ(app.types.LstSearchPat.size(), 6);
    EXPECT_EQ(app.types.LstSearchPat[0], "□ ビットマップファイル (*.bmp)");
    EXPECT_EQ(app.types.LstSearchPat[5], "□ DIBファイル (*.dib)");
}

// The rows know which of their files carry a colour depth in a bitmap header; a member of an
// archive is never read for it, whatever its row.
TEST(TypeTable, RowsCarryWhetherTheirDepthIsInTheHeader)
{
    AppSandbox box;
    App &app = box.start();
    const struct {
        int typeNo;
        RowFormat format;
        bool depthInHeader;
    } cases[] = {
        {0, RowFormat::Bitmap, true},  {1, RowFormat::Other, false}, {2, RowFormat::Other, false},
        {3, RowFormat::Other, false},  {4, RowFormat::Rle, true},    {5, RowFormat::Other, false},
        {TypeNoArchive, RowFormat::Other, false}, {TypeNoArchive + 4, RowFormat::Other, false},
        {-1, RowFormat::Other, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeNo);
        EXPECT_EQ(app.types.formatOf(c.typeNo), c.format);
        EXPECT_EQ(app.types.depthInHeader(c.typeNo), c.depthInHeader);
    }
}

TEST(GVFolderChk, ReadsTheListAndSkipsCommentsAndLinesWithoutComma)
{
    // Five lines go in and three rows come out. The line with # and the one without a comma are
    // dropped, so the last row moves from 5 to 8. Extensions are lower-cased, MAG becoming mag.
    const QByteArray list = "# GV formats\nMAG,MAG形式\nno comma here\npi ,PI, with comma\nPng,PNG\n";
    GvSandbox s(&list);
    App &app = s.box.start();
    EXPECT_TRUE(app.types.GvReady);
    ASSERT_EQ(app.types.TypeLast, 8);
    EXPECT_EQ(app.types.TypeTable[6].Ext, "mag");
    EXPECT_EQ(app.types.TypeTable[7].Ext, "pi ");   // the blank stays, so it matches no file
    EXPECT_EQ(app.types.TypeTable[8].Ext, "png");
    EXPECT_EQ(app.types.TypeTable[6].Kind, TypeKind::Gv);
    EXPECT_EQ(app.types.LstSearchPat[6], "□ GV-MAG形式");
    // The line is split at its first comma; the second one stays in the description.
    EXPECT_EQ(app.types.LstSearchPat[7], "□ GV-PI, with comma");
    EXPECT_TRUE(s.box.dialogs().asked.isEmpty());
}

TEST(GVFolderChk, MissingListSaysSoAndGvIsNotReady)
{
    GvSandbox s(nullptr);
    App &app = s.box.start();
    EXPECT_FALSE(app.types.GvReady);
    ASSERT_EQ(s.box.dialogs().asked.size(), 1);
    EXPECT_EQ(s.box.dialogs().asked[0].text, s.box.appDir() + "/LVGVEXT.TXTファイルが見付かりませんのでＧＶを使うことが出来ません。");
    EXPECT_EQ(s.box.dialogs().asked[0].icon, MsgIcon::Information);
}

TEST(GVFolderChk, AListThatOverflowsTheTableStopsWithTheContentMessage)
{
    QByteArray list;
    // Seventy different extensions, x0 to x69, are more than the table takes after the built-in
    // rows. TypeLast stops at 60, which is 55 above the built-ins' 5, and the list counts as
    // unusable although rows were added.
    for (int i = 0; i < 70; ++i)
        list += "x" + QByteArray::number(i) + ",X\n";
    GvSandbox s(&list);
    App &app = s.box.start();
    EXPECT_EQ(app.types.TypeLast, 60);
    EXPECT_FALSE(app.types.GvReady);
    ASSERT_EQ(s.box.dialogs().asked.size(), 1);
    EXPECT_TRUE(s.box.dialogs().asked[0].text.endsWith("ファイルの内容が異常です。ＧＶを使うことが出来ません。"));
}

TEST(GVFolderChk, GvGoneRemovesExactlyTheGvRows)
{
    const QByteArray list = "mag,MAG\npng,PNG\n";
    GvSandbox s(&list);
    App &app = s.box.start();
    ASSERT_EQ(app.types.TypeLast, 7);
    // The first check at start found GV and added rows 6 and 7. With the program file gone, a
    // second check has to take both the table rows and their LstSearchPat lines away again, or the
    // two would no longer match by index.
    QFile::remove(s.box.scratch() + "/gv/GV");
    app.fileTypes().GVFolderChk();
    EXPECT_FALSE(app.types.GvReady);
    EXPECT_EQ(app.types.TypeLast, 5);
    EXPECT_EQ(app.types.LstSearchPat.size(), 6);
}

TEST(GVFolderChk, ReadyGvIsNotReadAgain)
{
    const QByteArray list = "mag,MAG\n";
    GvSandbox s(&list);
    App &app = s.box.start();
    // GV is still there and ready. Reading the list a second time would append mag again and give
    // a TypeLast of 7.
    app.fileTypes().GVFolderChk();
    EXPECT_EQ(app.types.TypeLast, 6);
}

// The path may carry a turn mark such as " >R". The colour count goes straight into
// core.ScreenColors, so the result does not depend on the display the test runs on.
struct LoaderCase {
    const char *path;
    float screenColors;
    Loader expected;
};

// The empty fixture just gives TEST_P its parameter type.
class ChooseLoader : public ::testing::TestWithParam<LoaderCase>
{
};

// Rows: the built-ins, then Susie jpg (selected), Susie gif (off), GV gif (selected), GV mag (off), GV tif (off).
TEST_P(ChooseLoader, FollowsTheTable)
{
    AppSandbox box;
    App &app = box.start();
    FileTypes &t = app.fileTypes();
    // AppendRow adds at the end and moves TypeLast, so TypeTable[TypeLast] in the next line is the
    // row just added. Selected holds -1 for on and 0 for off. After the five calls jpg is row 6,
    // the two gif rows are 7 and 8, mag is 9 and tif, a Susie row, is 10.
    t.AppendRow("jpg", TypeKind::Susie, "j");
    app.types.TypeTable[app.types.TypeLast].Selected = -1;
    t.AppendRow("gif", TypeKind::Susie, "g");
    t.AppendRow("gif", TypeKind::Gv, "G");
    app.types.TypeTable[app.types.TypeLast].Selected = -1;
    t.AppendRow("mag", TypeKind::Gv, "m");
    t.AppendRow("tif", TypeKind::Susie, "t");
    app.core.ScreenColors = GetParam().screenColors;
    EXPECT_EQ(t.ChooseLoader(GetParam().path), GetParam().expected) << GetParam().path;
}

// An unselected row is still used when no selected one has the extension: mag has one row, which
// is off, and goes to GV. For gif the search must pass row 7, which is off, and take row 8. An
// extension without a row, such as txt or jpgx, falls back to the built-in loader. Turning sends
// bmp to GV but leaves wmf with the built-in loader.
INSTANTIATE_TEST_SUITE_P(Paths, ChooseLoader, ::testing::Values(
    LoaderCase{"/p/a.bmp", 16777216, Loader::Builtin},
    LoaderCase{"/p/A.JPG", 16777216, Loader::Susie},          // capitals match the lower-case row
    LoaderCase{"/p/a.gif", 16777216, Loader::Gv},             // the selected GV row wins over the unselected Susie row
    LoaderCase{"/p/a.mag", 16777216, Loader::Gv},
    LoaderCase{"/p/a.jpg.txt", 16777216, Loader::Builtin},    // only the last extension counts
    LoaderCase{"/p/a.jpgx", 16777216, Loader::Builtin},
    LoaderCase{"/p/a.bmp >R", 16777216, Loader::Gv},          // a turned bitmap goes to GV even without a GV row
    LoaderCase{"/p/a.jpg >L", 16777216, Loader::Susie},
    LoaderCase{"/p/a.tif >L", 16777216, Loader::Susie},
    LoaderCase{"/p/a.wmf >L", 16777216, Loader::Builtin},
    LoaderCase{"/p/a.gif >R", 16777216, Loader::Gv},
    LoaderCase{"/p/a.tif", 16777216, Loader::Susie},          // the last row is found like every other
    LoaderCase{"/p/a.gif", 256, Loader::Gv},
    LoaderCase{"/p/a.jpg", 256, Loader::Susie}));

TEST(PathHelpers, CutRotationDiskFileAndFileNamePart)
{
    // The blank before the > belongs to the mark and goes with it.
    EXPECT_EQ(FileTypes::CutRotation("/a/b.jpg >R"), "/a/b.jpg");
    EXPECT_EQ(FileTypes::CutRotation("/a/b.jpg"), "/a/b.jpg");
    // Both the member name after the bar and the turn mark are cut off, while the capitals of the
    // archive name are kept, since the result is used as a path on a case-sensitive disk.
    EXPECT_EQ(FileTypes::DiskFile("/a/Pics.LZH|x.bmp >L"), "/a/Pics.LZH");
    EXPECT_EQ(FileTypes::DiskFile("/a/b.bmp >L"), "/a/b.bmp");
    // A capital I with a dot lower-cases to two characters; the archive path stays whole.
    EXPECT_EQ(FileTypes::DiskFile(QString::fromUtf8("/a/\u0130stanbul.lzh|x.bmp")), QString::fromUtf8("/a/\u0130stanbul.lzh"));
    EXPECT_EQ(FileTypes::FileNamePart("/a/b/c.bmp"), "c.bmp");
    EXPECT_EQ(FileTypes::FileNamePart("c.bmp"), "c.bmp");
}

TEST(PathHelpers, FileFoundLooksAtTheArchiveOfAMember)
{
    AppSandbox box;
    App &app = box.start();
    writeFile(box.scratch() + "/Pics.lzh", "x");
    // The archive holds no member missing.bmp; it is not even a real archive. FileFound answers
    // for the file on disk, so whether a member exists has to be found out elsewhere.
    EXPECT_TRUE(app.fileTypes().FileFound(box.scratch() + "/Pics.lzh|missing.bmp >R"));
    EXPECT_FALSE(app.fileTypes().FileFound(box.scratch() + "/none.bmp"));
    // A path ending in a slash names a folder, and an existing folder counts as found.
    EXPECT_TRUE(app.fileTypes().FileFound(box.scratch() + "/"));
}

namespace {

// The real file system, keeping every path it was asked about.
class RecordingFileSystem : public FileSystem
{
public:
    // It is mutable because attributes() is const in the base class and still has to record.
    mutable QStringList asked;
    int attributes(const QString &path) const override
    {
        // The path is noted before the real look-up, so a look-up that throws is recorded too.
        asked.append(path);
        return FileSystem::attributes(path);
    }
};

} // namespace

TEST(PathHelpers, FilePartLongerThanAnyPathIsMissingWithoutAskingTheFileSystem)
{
    auto owned = std::make_unique<RecordingFileSystem>();
    // The raw pointer must be taken before the move below, which leaves owned empty. From then on
    // the sandbox's side owns the object, and fs is good for as long as that keeps it.
    RecordingFileSystem *fs = owned.get();
    SandboxOptions o;
    o.fs = std::move(owned);
    AppSandbox box(std::move(o));
    App &app = box.start();
    writeFile(box.scratch() + "/a.bmp", "x");
    writeFile(box.scratch() + "/Pics.lzh", "x");
    // 5000 characters are more than Linux accepts for a whole path (4096) or a single name (255).
    const QString longName = QString(5000, u'a');
    // Two results are needed for each path, because "missing" alone would not show whether the
    // length rule or the file system gave the answer. The last row is missing as well, but only
    // after a look-up.
    const struct {
        QString path;
        bool found;
        bool asks;
    } cases[] = {
        {box.scratch() + "/" + longName + ".bmp", false, false},
        {box.scratch() + "/" + longName + ".bmp >R", false, false},
        {box.scratch() + "/" + longName + ".lzh|m.bmp", false, false},
        // Long only after the file part: the file is looked up as any other.
        {box.scratch() + "/a.bmp >" + longName, true, true},
        {box.scratch() + "/Pics.lzh|" + longName + ".bmp", true, true},
        {box.scratch() + "/none.bmp >" + longName, false, true},
    };
    for (const auto &c : cases) {
        // The trace shows the first 40 and last 20 characters, which keeps the 5000 letters out of
        // a failure message.
        SCOPED_TRACE((c.path.left(40) + "…" + c.path.right(20)).toStdString());
        // Paths recorded during the start or by an earlier row would otherwise make asks look true
        // for a row that asked nothing.
        fs->asked.clear();
        EXPECT_EQ(app.fileTypes().FileFound(c.path), c.found);
        EXPECT_EQ(!fs->asked.isEmpty(), c.asks);
    }
}
