// The add-files dialog: its two patterns, the file list with the members of archives (through
// the real unlha32.so), a pattern typed without '*', the folder label and the preview's place.
#include "AlbumsTestKit.h"

#include "albums/InsertFiles.h"
#include "forms/FrmInsert.h"
#include "forms/FrmPanel.h"
#include "sources/LhaLibrary.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Sets the Selected flag of the rows whose Ext equals ext, with -1 for on and 0 for off. The
// comparison is exact, so "BMP" would not find a "bmp" row, and an extension without a row changes
// nothing and gives no error.
void select(App &app, const QString &ext, bool on)
{
    TypeTableState &t = app.types;
    for (int r = 0; r <= t.TypeLast; ++r)
        if (t.TypeTable[r].Ext == ext)
            t.TypeTable[r].Selected = on ? -1 : 0;
}

QStringList rows(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

class InsertDialog : public ::testing::Test
{
protected:
    static SandboxOptions withLibrary()
    {
        SandboxOptions o;
        o.withUnlha = true;
        return o;
    }
    InsertDialog() : box(withLibrary()), app(box.start())
    {
        folder = box.scratch() + QStringLiteral("/pics/");
        QDir().mkpath(folder);
        QFile::copy(testenv::fixture(QStringLiteral("lzh/lh5.lzh")), folder + "set.lzh");
        QFile::copy(testenv::fixture(QStringLiteral("lzh/lh5.lzh")), folder + "UPPER.LZH");
        putPictures(folder, {"a.bmp", "b.ico", ".hidden.bmp"});
        writeBytes(folder + "note.txt", "text");
        QDir().mkpath(folder + "sub");
        // Whatever start-up selected is switched off first, so that the tests begin with exactly
        // bmp and lzh on and ico off.
        for (int r = 0; r <= app.types.TypeLast; ++r)
            app.types.TypeTable[r].Selected = 0;
        select(app, "bmp", true);
        select(app, "lzh", true);
    }

    // Declared before app, because members are initialised in this order and app is bound to what
    // box.start() returns. Swapping the two would use box before it is constructed.
    AppSandbox box;
    App &app;
    QString folder;
};

} // namespace

TEST_F(InsertDialog, PatternsJoinTheSelectedRowsOrAllRowsInTableOrder)
{
    ASSERT_TRUE(app.core.LhaReady);
    select(app, "ico", true);
    const QString selected = insertfiles::pattern(app.types, true);
    EXPECT_TRUE(selected.startsWith(QStringLiteral("*.bmp;")));
    EXPECT_TRUE(selected.contains(QStringLiteral(";*.ico")));
    EXPECT_TRUE(selected.endsWith(QStringLiteral("*.lzh")));
    // A joined list has one ';' fewer than it has parts. Rows 0 to TypeLast make TypeLast + 1
    // patterns and so TypeLast separators.
    EXPECT_EQ(insertfiles::pattern(app.types, false).count(u';'), app.types.TypeLast);
}

TEST_F(InsertDialog, ArchiveMembersAreOfferedOnlyForSelectedTypesWhicheverKindIsChosen)
{
    FrmInsert dialog(app);
    ASSERT_TRUE(dialog.Dir1Change(folder));
    // "UPPER.LZH" does not end in ".lzh" exactly: a plain file, taken as it is.
    EXPECT_EQ(rows(*dialog.LstFile), (QStringList{"a.bmp", "set.lzh|red.bmp", "UPPER.LZH"}));
    EXPECT_EQ(dialog.TxtExt->text(), dialog.filePattern());

    // Kind 1 takes the patterns of the whole table, so b.ico appears though ico is not selected.
    // The archive's member still depends on its own type being selected: once bmp is off below,
    // set.lzh|red.bmp goes while a.bmp stays.
    dialog.CmbKindClick(1);
    EXPECT_EQ(rows(*dialog.LstFile), (QStringList{"a.bmp", "b.ico", "set.lzh|red.bmp", "UPPER.LZH"}));
    select(app, "bmp", false);
    dialog.CmbKindClick(1);
    EXPECT_EQ(rows(*dialog.LstFile), (QStringList{"a.bmp", "b.ico", "UPPER.LZH"}));
}

TEST_F(InsertDialog, APatternWithoutAStarLeavesTheListAndATypedPatternReplacesIt)
{
    FrmInsert dialog(app);
    ASSERT_TRUE(dialog.Dir1Change(folder));
    const QStringList before = rows(*dialog.LstFile);
    dialog.TxtExt->setText(QStringLiteral("a.bmp"));
    EXPECT_FALSE(dialog.TxtExtEnter());
    EXPECT_EQ(rows(*dialog.LstFile), before);
    dialog.TxtExt->setText(QStringLiteral("*.ICO;*.txt"));
    EXPECT_TRUE(dialog.TxtExtEnter());
    EXPECT_EQ(rows(*dialog.LstFile), (QStringList{"b.ico", "note.txt"}));
}

TEST_F(InsertDialog, AChosenMemberComesBackAsArchivePathBarAndMemberAndCancelGivesNothing)
{
    {
        FrmInsert dialog(app);
        ASSERT_TRUE(dialog.Dir1Change(folder));
        dialog.ChkPrev->setChecked(true);
        // Row 1 is set.lzh|red.bmp, after a.bmp. A preview centred at 44 with a width of 8 leaves
        // 44 on the other side too, which means an area 96 wide and 96 high.
        dialog.LstFileClick(1);
        // The member is decoded for the preview: 8 x 8, shown at its own size in the middle.
        EXPECT_EQ(dialog.ImgPic->geometry(), QRect(44, 44, 8, 8));
        dialog.CmdOKClick();
        EXPECT_EQ(dialog.InsertResult, folder + "set.lzh|red.bmp");
    }
    {
        FrmInsert dialog(app);
        ASSERT_TRUE(dialog.Dir1Change(folder));
        dialog.LstFileClick(0);
        dialog.CmdCancelClick();
        EXPECT_EQ(dialog.InsertResult, QString());
    }
    {
        FrmInsert dialog(app);
        dialog.CmdOKClick();
        EXPECT_EQ(dialog.InsertResult, QString());
    }
}

TEST_F(InsertDialog, APreviewThatCannotBeReadShowsTheLoadersText)
{
    // Written before Dir1Change, because the list is filled then. The extension gets the file into
    // the list, and its content fails only when the preview loads it.
    writeBytes(folder + "broken.bmp", "not a bitmap");
    FrmInsert dialog(app);
    ASSERT_TRUE(dialog.Dir1Change(folder));
    dialog.ChkPrev->setChecked(true);
    const int row = int(rows(*dialog.LstFile).indexOf("broken.bmp"));
    ASSERT_GE(row, 0);
    dialog.LstFileClick(row);
    EXPECT_FALSE(dialog.ImgPic->pixmap().isNull());
    EXPECT_GT(dialog.ImgPic->width(), 0);
    EXPECT_TRUE(box.dialogs().asked.isEmpty());
}

TEST_F(InsertDialog, TheFolderListOpensSubFoldersAndTheirParents)
{
    FrmInsert dialog(app);
    ASSERT_TRUE(dialog.Dir1Change(folder));
    const QStringList shown = rows(*dialog.Dir1);
    const int sub = int(shown.size()) - 1;
    ASSERT_TRUE(shown.last().endsWith(QStringLiteral("sub")));
    dialog.Dir1Open(sub);
    EXPECT_EQ(dialog.folder(), folder + "sub/");
    EXPECT_TRUE(rows(*dialog.LstFile).isEmpty());
    // The list shows the folders above, then the open folder, then its sub-folders. Inside sub,
    // which has none, the last row is sub itself and the one before it is its parent.
    dialog.Dir1Open(int(rows(*dialog.Dir1).size()) - 2);
    EXPECT_EQ(dialog.folder(), folder);
    EXPECT_FALSE(dialog.Dir1Change(folder + "missing/"));
    EXPECT_EQ(dialog.folder(), folder);
}

TEST(InsertFiles, ADeepPathKeepsItsDriveThenTheTrailingFoldersThatFit)
{
    const QString path = QStringLiteral("/media/usb/one/two/three/four/");
    auto within = [](int n) { return [n](const QString &t) { return t.size() <= n; }; };
    // The path has 30 characters, so a room of 30 keeps it whole. At 29 the text ending in
    // "three/four/" has 26 and fits; at 25 it does not, and "four/" alone gives 20. At 5 even that
    // is too long, yet the drive and the last folder are kept.
    const struct {
        int room;
        QString shown;
    } cases[] = {
        {100, path},
        {30, path},
        {29, "/media/usb/.../three/four/"},
        {25, "/media/usb/.../four/"},
        {5, "/media/usb/.../four/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(insertfiles::shortenedPath(path, QStringLiteral("/media/usb/"), within(c.room)), c.shown) << c.room;
}

TEST(InsertFiles, ThePreviewShrinksToFitNeverGrowsAndIsCentredInWholeTwips)
{
    // The cases are fitted into 1440 x 1440. For 1000 x 4000 the factor is 1440 / 4000 = 0.36,
    // giving 360 x 1440 and a left edge of (1440 - 360) / 2 = 540. For a width of 301 the edge
    // would be 569.5, which becomes 569.
    const struct {
        double w, h;
        insertfiles::PreviewPlace place;
    } cases[] = {
        {300, 150, {570, 645, 300, 150}},     // smaller: its own size, centred
        {2880, 1440, {0, 360, 1440, 720}},    // wider: shrunk to the width
        {1000, 4000, {540, 0, 360, 1440}},    // taller: shrunk to the height
        {1441, 1441, {0, 0, 1440, 1440}},
        {301, 151, {569, 644, 301, 151}},     // half twips are dropped
    };
    for (const auto &c : cases) {
        const insertfiles::PreviewPlace p = insertfiles::previewPlace(c.w, c.h, 1440, 1440);
        EXPECT_DOUBLE_EQ(p.left, c.place.left) << c.w;
        EXPECT_DOUBLE_EQ(p.top, c.place.top) << c.w;
        EXPECT_DOUBLE_EQ(p.width, c.place.width) << c.w;
        EXPECT_DOUBLE_EQ(p.height, c.place.height) << c.w;
    }
}

// The main window made to stay on top never covers the dialog: loading it puts the window back
// among the ordinary ones.
TEST_F(InsertDialog, LoadingPutsTheMainWindowAmongTheOrdinaryWindows)
{
    app.panel().setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FrmInsert dialog(app);
    EXPECT_FALSE(app.panel().windowFlags() & Qt::WindowStaysOnTopHint);
}
