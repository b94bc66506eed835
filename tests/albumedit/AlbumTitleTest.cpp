// The title of an album made from a folder's pictures, on drives that do not depend on the
// machine: the folder's own name, and for a drive's root folder its label or "root".
#include "AlbumsTestKit.h"

#include "albums/AlbumEditor.h"
#include "browser/FolderLister.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

TEST(AlbumTitle, TheFolderNameOrInADriveRootItsLabelOrRoot)
{
    Kit kit;
    App &app = kit.start();
    const struct {
        QString folder;
        QString title;
    } cases[] = {
        {kit.path("pics/CATS/"), "CATS"},
        {kit.path("pics/写真 2001/"), "写真 2001"},
        {kit.root(), "USB"},
        {"/", "root"},
        {"/srv/", "srv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app.albumEditor().titleOfFolder(c.folder), c.title) << c.folder.toStdString();
}

TEST(AlbumTitle, AnAlbumOfADriveRootIsNamedAfterTheDrive)
{
    Kit kit;
    App &app = kit.start();
    putPictures(kit.root(), {"a.bmp", "b.bmp"});
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.lister().GetDirList(kit.root());
    app.albumEditor().MakeAlbum();
    const CatalogueState &c = app.cat;
    ASSERT_GE(c.TitleIndex, 0);
    EXPECT_EQ(c.LstTitleList[c.TitleIndex].text, app.core.TempDir + "/USB.tmp");
    EXPECT_TRUE(exists(app.core.TempDir + "/USB.tmp"));
}
