// The folder tree of the "Search" tab as a user meets it: what the tree holds, when it is built
// again, marking, the search album, and a walk that the user interrupts.
#include "AlbumsTestKit.h"
#include "TestEnv.h"

#include "albums/AlbumFile.h"
#include "browser/FolderTree.h"
#include "browser/Navigator.h"
#include "browser/TypeFilter.h"
#include "core/PanelDispatch.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

// Each test lays out picture files on the sandbox drive, starts the application there and drives
// the tree through tab changes, toolbar buttons and node clicks. Entering the tree tab builds the
// tree before the call returns, so files, prepared failures and dialog answers have to be in place
// by then; a later visit keeps a finished tree. Results are read back as an indented outline of
// the nodes or as the paths of the current list. Tests of interruption hook into the reading of a
// folder and act from inside the walk, while the call that began it is still running.
constexpr int DriveRow = 2;   // the sandbox's removable drive, below "ﾏｲｺﾝﾋﾟｭｰﾀ" and " /"
constexpr int TreeTab = 2;

class FolderTreeTest : public ::testing::Test
{
protected:
    explicit FolderTreeTest(bool withUnlha = false) : kit({}, withUnlha) {}
    // Selecting the drive makes it the root of the tree built next. Tests that must change
    // settings between the start and this selection call kit.start() themselves.
    void start()
    {
        kit.start();
        app().navigator().selectPlace(DriveRow);
    }
    App &app() { return kit.app(); }
    FrmPanel &panel() { return app().panel(); }
    QTreeWidget &tree() { return *panel().TVDirList; }
    void enterTree() { panel().SSTabPanel->setTab(TreeTab); }
    void leaveTree() { panel().SSTabPanel->setTab(0); }
    // A click toggles buttons such as "selected", so pressing the same key a second time releases
    // it.
    void press(const char *key) { panel().Toolbar->click(panel().Toolbar->position(QLatin1String(key))); }

    // A node's text as shown: its name and, when marked, the mark.
    QString shown(const TreeNode &n) { return n.marked ? n.text + TreeMark : n.text; }
    void addLines(int node, int depth, QStringList &lines)
    {
        const TreeNode &n = app().tree.Nodes[node];
        lines << QString(depth * 2, u' ') + (depth == 0 ? QStringLiteral("<root>") : shown(n));
        for (int child : n.children) {
            EXPECT_EQ(app().tree.Nodes[child].parent, node);
            addLines(child, depth + 1, lines);
        }
    }
    // The tree's nodes as indented lines of their texts, the root's path shown as "<root>"; the
    // tree tab shows the same.
    QStringList outline()
    {
        QStringList lines;
        for (int node = 0; node < app().tree.Nodes.size(); ++node)
            if (app().tree.Nodes[node].parent < 0)
                addLines(node, 0, lines);
        EXPECT_EQ(lines, widgetOutline());
        return lines;
    }
    QStringList widgetOutline()
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                ++depth;
            const QString text = depth == 0 ? QStringLiteral("<root>") : (*it)->text(0);
            lines << QString(depth * 2, u' ') + text;
        }
        return lines;
    }
    // The number of the node shown with `text`.
    int node(const QString &text)
    {
        for (int node = 0; node < app().tree.Nodes.size(); ++node)
            if (shown(app().tree.Nodes[node]) == text)
                return node;
        ADD_FAILURE() << "no node " << text.toStdString();
        return -1;
    }
    QString key(const QString &text) { return app().tree.Nodes.value(node(text)).key; }
    QTreeWidgetItem *item(const QString &text)
    {
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    void click(const QString &text) { emit tree().itemClicked(item(text), 0); }
    // The paths of the current list, relative to the drive.
    QStringList listed()
    {
        QStringList out;
        for (int i = 0; i < app().list.PictCount; ++i)
            out << app().list.PictList[i].path().mid(kit.root().size());
        return out;
    }

    Kit kit;
};

TEST_F(FolderTreeTest, HoldsOnlyFoldersWithPicturesBelowThemSubFoldersFirst)
{
    putPictures(kit.path("pics/trip"), {"b.bmp", "a.ico"});
    putPictures(kit.path("pics"), {"z.bmp", "INFO.PCD", "notes.txt"});
    putPictures(kit.path("empty/deeper/deepest"), {"readme.txt"});
    putPictures(kit.path("pics/nothing"), {});
    start();
    enterTree();
    // Pictures follow the type table's order: bitmaps before icons, whatever their names.
    EXPECT_EQ(outline(), (QStringList{"<root>", "  pics", "    trip", "      b.bmp", "      a.ico", "    z.bmp"}));
    EXPECT_TRUE(tree().topLevelItem(0)->isExpanded());
    EXPECT_EQ(key("trip"), kit.path("pics/trip"));
    EXPECT_TRUE(FolderTree::isPictureKey(key("z.bmp")));
    EXPECT_TRUE(key("z.bmp").endsWith(u'.' + kit.path("pics/z.bmp")));
    EXPECT_EQ(app().tree.TreeRoot, kit.root());
}

TEST_F(FolderTreeTest, ADriveWithoutPicturesGivesTheRootAloneNotExpanded)
{
    putPictures(kit.path("docs/old"), {});
    start();
    enterTree();
    EXPECT_EQ(outline(), QStringList{"<root>"});
    EXPECT_FALSE(tree().topLevelItem(0)->isExpanded());
}

TEST_F(FolderTreeTest, EnteringAgainKeepsTheTreeAndFindBuildsItAgain)
{
    putPictures(kit.path("a"), {"1.bmp"});
    start();
    enterTree();
    // Added after the tree was built, so its absence after the second visit proves that the tree
    // was kept, and its presence after "find" that the folder was read again.
    putPictures(kit.path("a"), {"2.bmp"});
    leaveTree();
    enterTree();
    EXPECT_EQ(outline(), (QStringList{"<root>", "  a", "    1.bmp"}));
    press("find");
    EXPECT_EQ(outline(), (QStringList{"<root>", "  a", "    1.bmp", "    2.bmp"}));
}

TEST_F(FolderTreeTest, ALinkBackUpTheTreeIsNotEntered)
{
    putPictures(kit.path("a/b"), {"p.bmp"});
    // The link leads to its own ancestor; following it would give a/b/up/b/up and so on without
    // end.
    ASSERT_EQ(::symlink(QFile::encodeName(kit.path("a")).constData(), QFile::encodeName(kit.path("a/b/up")).constData()), 0);
    // A link to a folder beside the walk is an ordinary folder.
    putPictures(kit.path("c"), {"q.bmp"});
    // The target is not an ancestor of the link, so q.bmp is expected twice, below "side" and
    // below "c". A rule that entered each real folder only once would fail here.
    ASSERT_EQ(::symlink(QFile::encodeName(kit.path("c")).constData(), QFile::encodeName(kit.path("a/side")).constData()), 0);
    start();
    enterTree();
    EXPECT_EQ(outline(), (QStringList{"<root>", "  a", "    b", "      p.bmp", "    side", "      q.bmp", "  c", "    q.bmp"}));
}

namespace {

void link(const QString &target, const QString &at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

// 25 folders, each holding two links to the next: 2^24 paths without a cycle.
void plantBranchingLinks(Kit &kit)
{
    for (int i = 0; i < 25; ++i)
        QDir().mkpath(kit.path(QString::asprintf("f%02d", i)));
    for (int i = 0; i < 24; ++i)
        for (const char *name : {"/a", "/b"})
            link(kit.path(QString::asprintf("f%02d", i + 1)), kit.path(QString::asprintf("f%02d", i)) + name);
    putPictures(kit.path("f24"), {"end.bmp"});
}

} // namespace

// A link out of the root (to "/", to a folder beside the drive) is not followed; links that
// branch and join walk each folder once more at most. Each build ends at once: should one
// still run after three seconds, the tab is left, which ends it.
TEST_F(FolderTreeTest, LinksOutOfTheRootOrBranchingAndJoiningCostNoMoreThanTheFolders)
{
    QTemporaryDir beside;
    putPictures(beside.path() + "/elsewhere", {"far.bmp"});
    putPictures(kit.root(), {"top.bmp"});
    link("/", kit.path("everything"));
    link(beside.path() + "/elsewhere", kit.path("beside"));
    plantBranchingLinks(kit);
    start();
    QElapsedTimer t;
    int listings = 0;
    kit.fs().beforeListing = [&](const QString &) {
        ++listings;
        if (t.elapsed() > 3000)
            leaveTree();
    };
    t.start();
    enterTree();
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_LE(listings, 2 + 2 * 25);
    const QStringList lines = outline();
    EXPECT_EQ(lines.filter(QStringLiteral("top.bmp")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("end.bmp")).size(), 2) << "under f24, and at the end of the links from f00";
    EXPECT_TRUE(lines.filter(QStringLiteral("far.bmp")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("everything")).isEmpty());
    EXPECT_LT(lines.size(), 100);
    EXPECT_EQ(lines.first(), QStringLiteral("<root>"));
    EXPECT_EQ(lines.last(), QStringLiteral("  top.bmp"));
}

TEST_F(FolderTreeTest, ABuildEndedByLeavingTheTabGivesItsTreeBack)
{
    for (const char *f : {"a", "b", "c"})
        putPictures(kit.path(f), {"p.bmp"});
    start();
    kit.fs().beforeListing = [&](const QString &folder) {
        if (folder.endsWith(QLatin1String("/c/")))
            leaveTree();
    };
    enterTree();
    EXPECT_TRUE(app().tree.Nodes.isEmpty());
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_EQ(app().tree.TreeRoot, QString());
}

TEST_F(FolderTreeTest, FoldersThatCannotBeReadCountAsEmptyAndOtherFailuresAskAsTheyShould)
{
    putPictures(kit.path("locked"), {"x.bmp"});
    putPictures(kit.path("gone"), {"y.bmp"});
    putPictures(kit.path("slow"), {"w.bmp"});
    putPictures(kit.path("open"), {"z.bmp"});
    // The folders are met in the order gone, locked, open, slow. "locked" is passed over without a
    // question, so the two answers go to "gone" and "slow" in that order.
    kit.fs().failures = {{"readFolder", "/locked/", 70, -1}, {"readFolder", "/gone/", 76, 1}, {"readFolder", "/slow/", 71, 1}};
    kit.dialogs().answers << MsgAnswer::Ok << MsgAnswer::Retry;
    start();
    enterTree();
    // The drive question is answered with Retry, and the folder's second reading succeeds.
    EXPECT_EQ(outline(), (QStringList{"<root>", "  open", "    z.bmp", "  slow", "    w.bmp"}));
    // Just two questions: none for "locked", and "gone" is dropped after its OK without being read
    // again.
    EXPECT_EQ(kit.dialogs().texts(), (QStringList{"見つからないか無効なﾊﾟｽです。", "ﾄﾞﾗｲﾌﾞが準備されていません。"}));
}

TEST_F(FolderTreeTest, LeavingTheTabEndsTheBuildAndTheNextVisitBuildsAgain)
{
    for (const char *f : {"a", "b", "c", "d"})
        putPictures(kit.path(f), {"p.bmp"});
    start();
    QStringList read;
    // Called before a folder is read, with its full path. The name is noted before the tab is
    // left, which is why "b/" still appears in the record.
    kit.fs().beforeListing = [&](const QString &folder) {
        read << folder.mid(kit.root().size());
        if (folder.endsWith(QLatin1String("/b/")))
            leaveTree();   // the user clicks another tab while the tree is built
    };
    enterTree();
    EXPECT_EQ(read, (QStringList{"", "a/", "albums/", "b/"}));   // c and d are never read
    // An empty root says that no finished tree exists. The next visit relies on it to build again
    // instead of keeping the part already walked.
    EXPECT_EQ(app().tree.TreeRoot, QString());
    EXPECT_FALSE(app().tree.TreeBusy);

    // Without this the second build would leave the tab at "b" again and never finish.
    kit.fs().beforeListing = nullptr;
    enterTree();
    EXPECT_EQ(outline(), (QStringList{"<root>", "  a", "    p.bmp", "  b", "    p.bmp", "  c", "    p.bmp", "  d", "    p.bmp"}));
}

TEST_F(FolderTreeTest, FindAndTheFilterDuringABuildEndItFirst)
{
    putPictures(kit.path("a"), {"p.bmp"});
    putPictures(kit.path("b"), {"q.bmp", "r.ico"});
    start();
    // "find" starts a new walk that reaches "b" again; the flag keeps the hook from pressing the
    // button on every pass.
    bool once = true;
    kit.fs().beforeListing = [&](const QString &folder) {
        if (once && folder.endsWith(QLatin1String("/b/"))) {
            once = false;
            press("find");
        }
    };
    enterTree();
    // The interrupted walk left nothing behind: the tree is built once, whole.
    EXPECT_EQ(outline(), (QStringList{"<root>", "  a", "    p.bmp", "  b", "    q.bmp", "    r.ico"}));

    // The filter's OK changes the type table only once the walk has returned.
    once = true;
    // Starts as true, so the check below cannot pass merely because the callback never ran.
    bool busyWhenOk = true;
    int okRuns = 0;
    kit.fs().beforeListing = [&](const QString &folder) {
        if (once && folder.endsWith(QLatin1String("/b/"))) {
            once = false;
            app().typeFilter().Show();
            // A probe registered while the walk is under way. It must wait until the walk has
            // ended, and it notes whether the busy flag was already cleared by then.
            app().folderTree().whenIdle([&] {
                ++okRuns;
                busyWhenOk = app().tree.TreeBusy;
            });
            app().dispatch().filterOk();
            // Still inside the walk here: neither registering the probe nor the filter's OK may
            // run it at once.
            EXPECT_EQ(okRuns, 0);
        }
    };
    press("find");
    // The press returns only after the interrupted walk has unwound, so the waiting callback must
    // have run by now, and only once.
    EXPECT_EQ(okRuns, 1);
    EXPECT_FALSE(busyWhenOk);
    EXPECT_FALSE(app().tree.TreeBusy);
    EXPECT_TRUE(panel().LstSearchPat->isHidden());   // the filter's OK did run
}

class SearchAlbum : public FolderTreeTest
{
protected:
    // The tests of this fixture begin with the tree already built and its tab in front. "pics2" is
    // there because its name begins with that of its sibling "pics".
    SearchAlbum()
    {
        putPictures(kit.path("pics/inner"), {"i.bmp"});
        putPictures(kit.path("pics"), {"p.bmp"});
        putPictures(kit.path("pics2"), {"q.bmp"});
        putPictures(kit.path("other"), {"o.bmp", "o2.bmp"});
        start();
        enterTree();
    }
};

TEST_F(SearchAlbum, WithNeitherButtonEveryPictureIsTakenIntoANewTemporaryAlbum)
{
    app().cfg.AutoSearch = 0;
    press("get");
    EXPECT_EQ(panel().SSTabPanel->Tab(), 0);
    EXPECT_EQ(app().list.ViewKind, 2);
    EXPECT_EQ(app().list.DirCount, 0);
    EXPECT_EQ(listed(), (QStringList{"other/o.bmp", "other/o2.bmp", "pics/inner/i.bmp", "pics/p.bmp", "pics2/q.bmp"}));
    const QString path = app().core.TempDir + QStringLiteral("/NEW.tmp");
    EXPECT_TRUE(exists(path));
    Navigator &nav = app().navigator();
    EXPECT_EQ(nav.placeText(nav.currentPlace()), QStringLiteral("∬NEW.tmp"));
    EXPECT_EQ(nav.placePath(nav.currentPlace()), path);
    EXPECT_EQ(app().cat.LstTitleList.last().text, path);
    EXPECT_EQ(app().cat.LstTitleList.last().code, 11);

    // The album holds what the list holds.
    app().albumFile().GetPictList(path);
    EXPECT_EQ(listed(), (QStringList{"other/o.bmp", "other/o2.bmp", "pics/inner/i.bmp", "pics/p.bmp", "pics2/q.bmp"}));

    // With AutoSearch the show starts on the picture tab.
    app().cfg.AutoSearch = 1;
    app().navigator().selectPlace(DriveRow);
    enterTree();
    press("get");
    EXPECT_EQ(panel().SSTabPanel->Tab(), 1);
    EXPECT_EQ(app().playerState.PlayMode, QStringLiteral("Fwd"));
    EXPECT_EQ(nav.placeText(nav.currentPlace()), QStringLiteral("∬NEW(1).tmp"));
    EXPECT_TRUE(exists(app().core.TempDir + QStringLiteral("/NEW(1).tmp")));
}

// Without the show the search album stays on the browser tab, which then offers the album's
// commands, not those of the folder the tree was built for.
TEST_F(SearchAlbum, WithoutAutoSearchTheBrowserOffersTheAlbumsCommands)
{
    app().cfg.AutoSearch = 0;
    app().navigator().selectPlace(DriveRow);
    leaveTree();   // the folder's toolbar, as the tree was entered from a folder view
    enterTree();
    press("get");
    ASSERT_EQ(panel().SSTabPanel->Tab(), 0);
    ButtonBar &bar = *panel().Toolbar;
    const struct {
        const char *key;
        bool visible;
    } buttons[] = {
        {"Prop", false}, {"GetDir", false}, {"dub", false},
        {"upFolder", true}, {"FullScreen", true}, {"pict", true}, {"Copy", true}, {"Paset", true}, {"Delete", true},
        {"Insert", true}, {"Front", true}, {"Next", true},
    };
    for (const auto &b : buttons)
        EXPECT_EQ(bar.isButtonVisible(bar.position(QLatin1String(b.key))), b.visible) << b.key;
    EXPECT_FALSE(bar.isButtonEnabled(bar.position(QStringLiteral("Front"))));   // nothing marked yet
    EXPECT_FALSE(panel().mnu(QStringLiteral("mnuAlbum"))->isEnabled());
    EXPECT_FALSE(panel().mnu(QStringLiteral("mnuSearchPat"))->isEnabled());
}

TEST_F(SearchAlbum, AMarkedFolderTakesItsBranchButNotASiblingThatBeginsWithItsName)
{
    press("selected");
    click("pics");
    click("o2.bmp");
    EXPECT_TRUE(app().tree.Nodes[node("pics ★")].marked);
    press("get");
    EXPECT_EQ(listed(), (QStringList{"other/o2.bmp", "pics/inner/i.bmp", "pics/p.bmp"}));
}

TEST_F(SearchAlbum, ReleasingSelectedClearsTheMarksAndClicksNoLongerMark)
{
    press("selected");
    click("pics");
    press("selected");
    EXPECT_FALSE(outline().join(u'\n').contains(TreeMark));
    click("other");
    EXPECT_FALSE(outline().join(u'\n').contains(TreeMark));
}

TEST_F(SearchAlbum, UnderDirTakesTheSelectedFoldersWholeBranch)
{
    press("UnderDir");
    tree().setCurrentItem(item("pics"));
    EXPECT_EQ(app().tree.SelectedNode, node("pics"));
    press("get");
    EXPECT_EQ(listed(), (QStringList{"pics/inner/i.bmp", "pics/p.bmp"}));
}

TEST_F(SearchAlbum, AnAlbumThatCannotBeWrittenJoinsNoList)
{
    kit.fs().failures = {{"write", "NEW.tmp", 76, 1}};
    // Counted before the attempt, since the start has already filled both lists. The failed write
    // must leave them unchanged and ask a single question.
    const int places = app().navigator().placeCount();
    const auto titles = app().cat.LstTitleList.size();
    press("get");
    EXPECT_EQ(app().navigator().placeCount(), places);
    EXPECT_EQ(app().cat.LstTitleList.size(), titles);
    EXPECT_EQ(kit.dialogs().asked.size(), 1);
}

// A folder's LZH archives, when their type is selected, show their picture members as nodes, and
// a marked member reaches the album as "archive|member".
class ArchiveTree : public FolderTreeTest
{
protected:
    ArchiveTree() : FolderTreeTest(true) {}
};

TEST_F(ArchiveTree, MembersOfSelectedArchivesAreNodesAndMarkedOnesJoinTheAlbum)
{
    putPictures(kit.path("pics/zip"), {"own.bmp"});
    // lh5.lzh holds red.bmp and note.txt; names.lzh holds PHOTO.BMP and info.pcd.
    for (const char *archive : {"lh5.lzh", "names.lzh"})
        ASSERT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("lzh/") + QLatin1String(archive)),
                                kit.path(QStringLiteral("pics/zip/") + QLatin1String(archive))));
    kit.start();
    ASSERT_TRUE(app().core.LhaReady) << "unlha32.so was not built";
    for (int row = 0; row <= app().types.TypeLast; ++row)
        if (app().types.TypeTable[row].Kind == TypeKind::Lzh)
            app().types.TypeTable[row].Selected = -1;
    app().navigator().selectPlace(DriveRow);
    enterTree();
    EXPECT_EQ(outline(), (QStringList{"<root>", "  pics", "    zip", "      own.bmp", "      lh5.lzh|red.bmp",
                                      "      names.lzh|PHOTO.BMP"}));
    const QString memberKey = key("lh5.lzh|red.bmp");
    EXPECT_TRUE(FolderTree::isPictureKey(memberKey));
    EXPECT_TRUE(memberKey.endsWith(u'.' + kit.path("pics/zip/lh5.lzh|red.bmp")));

    press("selected");
    click("lh5.lzh|red.bmp");
    press("get");
    EXPECT_EQ(listed(), QStringList{"pics/zip/lh5.lzh|red.bmp"});
    EXPECT_EQ(app().list.PictList[0].Folder, kit.path("pics/zip/"));
    EXPECT_EQ(app().list.PictList[0].FileName, QStringLiteral("lh5.lzh|red.bmp"));
    EXPECT_EQ(app().list.PictList[0].TypeNo, 100);   // the bitmap row plus one hundred, as listed
    // The album file keeps the member's path, and reading it back gives the member again.
    app().albumFile().GetPictList(app().core.TempDir + QStringLiteral("/NEW.tmp"));
    EXPECT_EQ(listed(), QStringList{"pics/zip/lh5.lzh|red.bmp"});
}

} // namespace
