// The name sort: folders by the user's collation without regard to case, albums left where
// they stand, pictures ordered among the positions of their own folder, whole entries moved.
#include "ListingSandbox.h"

#include "browser/FolderLister.h"
#include "core/PanelDispatch.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The collation locale is pinned: the order of accented names depends on it.
class SortList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

    PictEntry pict(const QString &folder, const QString &name, int thumbTop)
    {
        PictEntry p;
        p.Folder = folder;
        p.FileName = name;
        p.ThumbTop = thumbTop;
        p.ThumbWidth = thumbTop + 1;
        p.SizeText = name + " size";
        return p;
    }

private:
    QLocale saved_;
};

} // namespace

TEST_F(SortList, FoldersByCollationAlbumsUntouched)
{
    AppSandbox box;
    App &app = box.start();
    ListState &l = app.list;
    const QList<DirEntry> dirs = {
        {"/p/", "zeta.lvl", -1}, {"/p/", "Alpha.lvl", -1}, {"/p/", "beta", 0}, {"/p/", "Élan", 0},
        {"/p/", "alpha", 0},     {"/p/", "Fig", 0},        {"/p/", "a_b", 0},
    };
    for (int i = 0; i < dirs.size(); ++i)
        l.DirList[i] = dirs[i];
    l.DirCount = int(dirs.size());
    app.lister().SortList();
    EXPECT_EQ(dirNames(app), QStringList({"zeta.lvl", "Alpha.lvl", "a_b", "alpha", "beta", "Élan", "Fig"}));
}

TEST_F(SortList, PicturesAmongThePositionsOfTheirFolder)
{
    AppSandbox box;
    App &app = box.start();
    ListState &l = app.list;
    // An album that mixes two folders (one written in two cases).
    const QList<PictEntry> picts = {
        pict("/a/", "c.bmp", 1), pict("/B/", "z.bmp", 2), pict("/a/", "B.bmp", 3),
        pict("/b/", "y.bmp", 4), pict("/a/", "a.bmp", 5), pict("/a/", "é.bmp", 6),
    };
    for (int i = 0; i < picts.size(); ++i)
        l.PictList[i] = picts[i];
    l.PictCount = int(picts.size());
    app.lister().SortList();
    EXPECT_EQ(pictNames(app), QStringList({"a.bmp", "y.bmp", "B.bmp", "z.bmp", "c.bmp", "é.bmp"}));
    // Every field travels with its entry.
    for (int i = 0; i < l.PictCount; ++i) {
        const PictEntry &p = l.PictList[i];
        EXPECT_EQ(p.SizeText, p.FileName + " size");
        EXPECT_EQ(p.ThumbWidth, p.ThumbTop + 1);
    }
    EXPECT_EQ(l.PictList[1].Folder, "/b/");
    EXPECT_EQ(l.PictList[1].ThumbTop, 4);
}

TEST_F(SortList, TheMenuSortsOnlyOnTheBrowserTabOfAFolderOrAlbum)
{
    AppSandbox box;
    App &app = box.start();
    ListState &l = app.list;
    l.PictList[0] = pict("/a/", "b.bmp", 0);
    l.PictList[1] = pict("/a/", "a.bmp", 0);
    l.PictCount = 2;

    l.ViewKind = 0;
    app.dispatch().menuClicked("mnuSort");
    EXPECT_EQ(pictNames(app), QStringList({"b.bmp", "a.bmp"}));

    l.ViewKind = 2;
    app.panel().SSTabPanel->setTab(1);
    app.dispatch().menuClicked("mnuSort");
    EXPECT_EQ(pictNames(app), QStringList({"b.bmp", "a.bmp"}));

    // While a drawing runs, the sort asks it to start over instead of drawing again.
    app.panel().SSTabPanel->setTab(0);
    app.grid.GridBusy = true;
    app.dispatch().menuClicked("mnuSort");
    EXPECT_EQ(pictNames(app), QStringList({"a.bmp", "b.bmp"}));
    EXPECT_TRUE(app.grid.RedrawAsked);
}

TEST_F(SortList, TenThousandNamesComeOutInCollationOrder)
{
    AppSandbox box;
    App &app = box.start();
    ListState &l = app.list;
    const int n = 10000;
    l.PictList.resize(n + 1);
    for (int i = 0; i < n; ++i)
        l.PictList[i] = pict("/a/", QStringLiteral("%1pic%2.bmp").arg(i % 2 ? "B" : "a").arg((i * 7919) % n), i);
    l.PictCount = n;
    app.lister().SortList();
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < n; ++i)
        ASSERT_LE(c.compare(l.PictList[i - 1].FileName, l.PictList[i].FileName), 0) << i;
}
