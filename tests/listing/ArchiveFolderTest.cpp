// Folders with LZH archives, listed through the real unlha32.so: members of the selected types
// follow the folder's own pictures, unselected types and Photo CD index files stay out, and an
// archive that cannot be listed adds nothing.
#include "ListingSandbox.h"

#include "TestEnv.h"
#include "browser/FolderLister.h"
#include "sources/FileTypes.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

struct ArchiveFolder {
    AppSandbox box;
    FolderMaker dir{box.scratch()};
    App &app;
    static SandboxOptions withLibrary()
    {
        SandboxOptions o;
        o.withUnlha = true;
        return o;
    }
    ArchiveFolder() : box(withLibrary()), app(box.start())
    {
        for (const char *archive : {"lh5.lzh", "names.lzh", "not-an-archive.lzh"})
            dir.copy(testenv::fixture(QStringLiteral("lzh/") + QLatin1String(archive)), QLatin1String(archive));
        dir.file("z.bmp");
        app.fileTypes().AppendRow("pcd", TypeKind::Susie, "□ PCD");
        selectType(app, "pcd", true);
        selectType(app, "lzh", true);
    }
    void list(const QString &pattern = "*")
    {
        app.cfg.SearchPat = pattern;
        app.lister().GetDirList(dir.path());
    }
};

} // namespace

TEST(ArchiveFolder, MembersOfSelectedTypesJoinTheList)
{
    ArchiveFolder s;
    ASSERT_TRUE(s.app.core.LhaReady) << "unlha32.so was not built";
    s.list();
    // names.lzh holds PHOTO.BMP and info.pcd; lh5.lzh holds red.bmp and note.txt.
    EXPECT_EQ(pictNames(s.app), QStringList({"lh5.lzh|red.bmp", "names.lzh|PHOTO.BMP", "z.bmp"}));
    const PictEntry &member = s.app.list.PictList[0];
    EXPECT_EQ(member.Folder, s.dir.path());
    EXPECT_EQ(member.TypeNo, 100);
    EXPECT_EQ(member.path(), s.dir.path() + "lh5.lzh|red.bmp");
    EXPECT_TRUE(s.box.dialogs().asked.isEmpty());
    // Each archive was named in the status bar while it was read; the last one stays.
    EXPECT_TRUE(s.app.panel().StatusBar->isSimple());
    EXPECT_EQ(s.app.panel().StatusBar->simpleText(), "not-an-archive.lzh");
}

TEST(ArchiveFolder, UnselectedTypesInsideArchivesAreSkipped)
{
    ArchiveFolder s;
    selectType(s.app, "bmp", false);
    s.list();
    EXPECT_EQ(pictNames(s.app), QStringList());
}

TEST(ArchiveFolder, ArchivesAreOnlyReadWhenTheirTypeIsSelected)
{
    ArchiveFolder s;
    selectType(s.app, "lzh", false);
    s.list();
    EXPECT_EQ(pictNames(s.app), QStringList({"z.bmp"}));
}

TEST(ArchiveFolder, TheSearchPatternAppliesInsideArchivesCaseSensitively)
{
    ArchiveFolder s;
    s.list("r*.");
    EXPECT_EQ(pictNames(s.app), QStringList({"lh5.lzh|red.bmp"}));
    s.list("R*");
    EXPECT_EQ(pictNames(s.app), QStringList());
}

TEST(ArchiveFolder, ListArchiveReturnsTheCountAndReplacesTheResult)
{
    ArchiveFolder s;
    QVector<PictEntry> found(3);
    EXPECT_EQ(s.app.lister().ListArchive(s.dir.path(), "lh5.lzh", found), 1);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].FileName, "lh5.lzh|red.bmp");
    EXPECT_EQ(s.app.lister().ListArchive(s.dir.path(), "not-an-archive.lzh", found), 0);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(s.app.lister().ListArchive(s.dir.path(), "missing.lzh", found), 0);
}
