/*
 * Walks the folders below the current place into a tree of numbered nodes, and turns a branch or
 * marked nodes of it into a temporary album. BuildTree guards against running twice at once and
 * calls buildOnce, which resets the walk's records and starts ReGetTVdir at the root. ReGetTVdir
 * handles events at every folder, so a tab change or a stop can arrive in mid-walk; it then
 * unwinds through walkEnds. Nodes are kept in step in app_.tree and in the places window, and both
 * use the same numbers. SearchTree later reads file names, folders and type rows back out of the
 * node keys.
 */
#include "browser/FolderTree.h"

#include "albums/AlbumEditor.h"
#include "albums/AlbumFile.h"
#include "albums/CatalogueState.h"
#include "browser/FolderLister.h"
#include "browser/ListGrowth.h"
#include "browser/NamePatterns.h"
#include "browser/Navigator.h"
#include "browser/PlacesWindow.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/MemoryRelease.h"
#include "platform/VbError.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QHash>

#include <algorithm>

namespace lv {

namespace {

TreeNode makeNode(const QString &key, const QString &text)
{
    TreeNode node;
    node.key = key;
    node.text = text;
    return node;
}

// The last extension of a folded name ("" without a dot), for matching "*.ext" by lookup.
QStringView extensionOf(QStringView foldedName)
{
    const qsizetype dot = foldedName.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : foldedName.mid(dot + 1);
}

// Only such an extension can be looked up by a name's last extension. "jpg" qualifies; "jp*" needs
// matching, and "tar.gz" would never equal the "gz" that extensionOf gives.
bool isPlainExtension(const QString &ext)
{
    return !ext.contains(u'*') && !ext.contains(u'?') && !ext.contains(u'.');
}

} // namespace

// At least one digit must come directly before the dot: "12./pics/a.jpg" passes, while the root's
// key "r" and ".5" fail.
bool FolderTree::isPictureKey(const QString &key)
{
    qsizetype i = 0;
    while (i < key.size() && key[i].isDigit())
        ++i;
    return i > 0 && i < key.size() && key[i] == u'.';
}

FolderTree::FolderTree(App &app) : app_(app), afterBuild_([this] { return app_.tree.TreeBusy; }) {}

bool FolderTree::treeTabShowing() const { return app_.window.Tab == tab::Tree; }

// TreeStopAsked stays set until BuildTree resets it, so each level of the recursion sees the same
// answer while unwinding.
bool FolderTree::walkEnds() const { return !treeTabShowing() || app_.tree.TreeStopAsked; }

// ---- The nodes -------------------------------------------------------------------------

int FolderTree::addNodes(int parent, const QVector<TreeNode> &nodes)
{
    // Parents and children are held as indexes, not pointers, so they stay valid when the vector
    // grows. With 5 nodes present, two new ones become 5 and 6, and 5 is returned.
    QVector<TreeNode> &all = app_.tree.Nodes;
    const int first = int(all.size());
    QStringList texts;
    texts.reserve(nodes.size());
    for (const TreeNode &n : nodes) {
        all.append(n);
        all.last().parent = parent;
        if (parent >= 0)
            all[parent].children.append(int(all.size()) - 1);
        texts.append(n.text);
    }
    app_.mainWindow().places().addTreeNodes(parent, first, texts);
    return first;
}

// The last node in the vector is also the last child of its parent, so dropping both ends keeps
// the two lists in step. The vector must not be empty.
void FolderTree::removeLastNode()
{
    TreeState &t = app_.tree;
    const int node = int(t.Nodes.size()) - 1;
    if (const int parent = t.Nodes[node].parent; parent >= 0)
        t.Nodes[parent].children.removeLast();
    t.Nodes.removeLast();
    if (t.SelectedNode == node)
        t.SelectedNode = -1;
    app_.mainWindow().places().removeLastTreeNode();
}

void FolderTree::clearNodes()
{
    app_.tree.Nodes = {};
    app_.tree.SelectedNode = -1;
    app_.mainWindow().places().clearTree();
}

void FolderTree::showNodeText(int node)
{
    const TreeNode &n = app_.tree.Nodes[node];
    // The mark goes only into the shown text. collect cuts the key by the length of n.text, so the
    // stored text must stay the bare name.
    app_.mainWindow().places().setTreeNodeText(node, n.marked ? n.text + TreeMark : n.text);
}

void FolderTree::stop()
{
    if (app_.tree.TreeBusy)
        app_.tree.TreeStopAsked = true;
}

void FolderTree::whenIdle(std::function<void()> work)
{
    // A true result is what asks the build to stop; the waiting work is then run at the end of
    // BuildTree.
    if (afterBuild_.whenIdle(std::move(work)))
        app_.tree.TreeStopAsked = true;
}

// ---- Building --------------------------------------------------------------------------

void FolderTree::BuildTree(int force)
{
    App &a = app_;
    TreeState &t = a.tree;
    Navigator &nav = a.navigator();
    const int row = nav.currentPlace();
    if (row < 0)
        return;
    const int code = nav.placeCode(row);
    if (code != PlaceDrive && code != PlaceFolder)
        return;
    const QString path = nav.placePath(row);
    if (t.TreeBusy) {
        // A build runs below this call: it ends first, then the tree is built afresh.
        t.TreeStopAsked = true;
        t.TreeRestartAsked = true;
        return;
    }
    // TreeRoot names the tree that is held. buildOnce clears it after a walk that ended early, so
    // a part-built tree does not count as current here.
    if (path == t.TreeRoot && force == 0)
        return;

    t.TreeBusy = true;
    // A restart asked for during the walk is served here rather than by nesting. It is dropped
    // when work waits for the build to end or the tab has been left.
    for (;;) {
        t.TreeStopAsked = false;
        t.TreeRestartAsked = false;
        buildOnce(path);
        if (!(t.TreeRestartAsked && !afterBuild_.isWaiting() && treeTabShowing()))
            break;
    }
    // The flags are reset before the waiting work runs, so that a BuildTree called from that work
    // starts a build instead of taking itself for a nested call.
    t.TreeBusy = false;
    t.TreeStopAsked = false;
    t.TreeRestartAsked = false;

    // What waited for the walk to end runs now, outside it.
    afterBuild_.runWaiting();
}

void FolderTree::buildOnce(const QString &path)
{
    App &a = app_;
    BusyPointer hourglass(a.dialogs());
    a.tree.TreeRoot = path;
    clearNodes();
    const int root = addNodes(-1, {makeNode(QStringLiteral("r"), path)});
    StatusWindow &w = a.mainWindow().status();
    w.setProgressMaximum(1);
    w.setProgressValue(0);
    w.showProgressBar();

    // The walk stays on the drives the place list shows (and on the volume it starts on).
    drivesDevices_.clear();
    FileIdentity id;
    // A drive whose identity cannot be read adds no device, so its folders are not entered unless
    // the walk starts on that volume.
    for (const DriveInfo &d : a.drives().list())
        if (a.fs().identity(d.root, id))
            drivesDevices_.append(id.device);
    path_.clear();
    walkedByPath_.clear();
    walked_.clear();
    linksOnPath_ = 0;
    // The root counts as walked from the start, so a link back to it is refused at any depth.
    if (a.fs().identity(path, id)) {
        drivesDevices_.append(id.device);
        path_.append(id);
        walkedByPath_.insert(id);
        walked_.insert(id);
    }

    // ReGetTVdir joins folder and name directly, so the slash must be there, and "/" must not
    // become "//".
    const QString folder = path.endsWith(u'/') ? path : path + u'/';
    rootInside_ = a.fs().canonicalPath(folder);
    if (!rootInside_.endsWith(u'/'))
        rootInside_ += u'/';
    if (ReGetTVdir(root, folder))
        a.mainWindow().places().expandTreeNode(root);

    w.showStatusBar();
    // What the build held goes with it; a tree left behind the tab is built again anyway.
    walkedByPath_ = {};
    walked_ = {};
    path_ = {};
    // The stop flag is still set at this point, because BuildTree resets it only after this method
    // returns. An empty TreeRoot makes the next call build again even with force 0.
    if (walkEnds())
        a.tree.TreeRoot.clear();
    if (!treeTabShowing()) {
        clearNodes();
        releaseFreeMemory();
    }
}

// A folder is walked once by its own path and at most once more through links: a link leads
// only into the root (a link to "/" or to a sibling of the root is not followed) and only to a
// folder no link has led to yet, so links that branch and join cost no more than the folders.
// A link back up the walk, or a volume that is no drive, is not entered.
bool FolderTree::entered(const QString &sub, bool link, FileIdentity &id) const
{
    // Fills `id` as well, which the caller records when the folder is entered. path_ holds only
    // the folders open right now, so this test catches loops.
    if (!app_.fs().identity(sub, id) || path_.contains(id) || !drivesDevices_.contains(id.device))
        return false;
    // The added slash keeps names that merely begin alike apart: with the root "/pics/", a link to
    // "/pics2" is refused and one to "/pics/old" passes.
    if (link && !(app_.fs().canonicalPath(sub) + u'/').startsWith(rootInside_))
        return false;
    // Anything reached through a link is checked against walked_, the rest against walkedByPath_
    // alone. A folder first met through a link is therefore still entered by its own path later,
    // but not the other way round.
    return link || linksOnPath_ > 0 ? !walked_.contains(id) : !walkedByPath_.contains(id);
}

// Loops only while the drive is not ready and the user chooses to retry. Each other error ends
// this level, with a message except when permission is denied.
bool FolderTree::readLevel(const QString &folder, QList<FsEntry> &entries)
{
    Dialogs &d = app_.dialogs();
    for (;;) {
        try {
            entries = app_.fs().scanFolder(folder);
            return true;
        } catch (const VbError &e) {
            if (e.is(ErrNo::PermissionDenied))
                return false;   // a folder that cannot be read holds nothing
            if (e.isDriveNotReady()) {
                if (d.retryCancel(QStringLiteral("ﾄﾞﾗｲﾌﾞが準備されていません。")))
                    continue;
                return false;
            }
            if (e.is(ErrNo::PathFileAccess) || e.is(ErrNo::PathNotFound)) {
                d.ok(QStringLiteral("見つからないか無効なﾊﾟｽです。"));
                return false;
            }
            d.ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬReGetTVdirでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                 QStringLiteral(" ｴﾗｰ行:0"));
            return false;
        }
    }
}

// Goes depth first: a node is added before its folder is read, and taken away again if nothing was
// found below. Sub-folders come before the pictures of the same folder. False means either nothing
// found or the walk ended, and callers tell these apart with walkEnds.
bool FolderTree::ReGetTVdir(int parent, const QString &folder)
{
    App &a = app_;
    a.processEvents();
    if (walkEnds())
        return false;

    QList<FsEntry> entries;
    if (!readLevel(folder, entries))
        return false;
    QStringList folders;
    QVector<bool> links;
    // The attributes are compared as a number, not bit by bit: a folder whose value lies above
    // directory, read-only and hidden together is left out.
    for (const FsEntry &e : std::as_const(entries))
        if (e.attributes >= AttrDirectory && e.attributes <= (AttrDirectory | AttrReadOnly | AttrHidden)) {
            folders.append(e.name);
            links.append(e.link);
        }
    StatusWindow &progress = a.mainWindow().status();
    // The maximum grows as folders are discovered, since their total is not known beforehand.
    progress.setProgressMaximum(progress.progressMaximum() + int(folders.size()));

    bool found = false;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString &name = folders[i];
        const QString sub = folder + name;
        FileIdentity id;
        if (entered(sub, links[i], id)) {
            const int node = addNodes(parent, {makeNode(sub, name)});
            // path_ and linksOnPath_ describe the current descent and are undone after the
            // recursive call; the walked sets keep their entries for the whole build.
            path_.append(id);
            walked_.insert(id);
            // Under a link the path is not the folder's own, so only walked_ records it and the
            // later visit by its own path stays possible.
            if (!links[i] && linksOnPath_ == 0)
                walkedByPath_.insert(id);
            linksOnPath_ += links[i] ? 1 : 0;
            const bool below = ReGetTVdir(node, sub + u'/');
            linksOnPath_ -= links[i] ? 1 : 0;
            path_.removeLast();
            if (below) {
                a.mainWindow().places().expandTreeNode(node);
                found = true;
            } else if (walkEnds()) {
                // The node stays here. Branches already found below it may remain, so it need not
                // be the last node, which is the only one removeLastNode can take.
                return false;
            } else {
                // Nothing was found, so every node added below has been removed again and this one
                // is last.
                removeLastNode();
            }
        } else if (walkEnds()) {
            return false;
        }
        progress.setProgressValue(std::min(progress.progressValue() + 1, progress.progressMaximum()));
    }

    addPictures(parent, folder, entries, found);
    return found;
}

void FolderTree::addPictures(int parent, const QString &folder, const QList<FsEntry> &entries, bool &found)
{
    App &a = app_;
    // The files of the one listing, by their folded extension.
    QVector<int> files;
    QVector<QString> folded;
    // The keys are views into the strings of `folded`, which must therefore stay unchanged for as
    // long as this table is used.
    QHash<QStringView, QVector<int>> byExtension;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].isDirectory())
            continue;
        files.append(i);
        folded.append(entries[i].name.toCaseFolded());
    }
    for (int f = 0; f < files.size(); ++f)
        byExtension[extensionOf(folded[f])].append(f);

    QVector<TreeNode> nodes;
    const TypeTableState &t = a.types;
    // TypeLast is itself a valid row. A file that matches two selected rows gets two nodes, with
    // keys such as "1./pics/a.jpg" and "4./pics/a.jpg".
    for (int row = 0; row <= t.TypeLast; ++row) {
        const TypeEntry &type = t.TypeTable[row];
        if (!type.Selected)
            continue;
        QVector<int> matching;
        const QString ext = type.Ext.toCaseFolded();
        if (isPlainExtension(ext)) {
            matching = byExtension.value(QStringView(ext));
        } else {
            const FoldedWildcard pattern(QStringLiteral("*.") + type.Ext);
            for (int f = 0; f < files.size(); ++f)
                if (pattern.matches(folded[f]))
                    matching.append(f);
        }
        for (int f : std::as_const(matching)) {
            const QString &name = entries[files[f]].name;
            if (type.Kind == TypeKind::Lzh) {
                QVector<PictEntry> members;
                a.lister().ListArchive(folder, name, members);
                // The key is type number, dot, folder and name, and it must end with the node's
                // text, because collect takes it apart that way.
                for (const PictEntry &p : std::as_const(members))
                    nodes.append(makeNode(QString::number(p.TypeNo) + u'.' + folder + p.FileName, p.FileName));
            } else if (!isPhotoCdIndex(folded[f])) {
                nodes.append(makeNode(QString::number(row) + u'.' + folder + name, name));
            }
        }
    }
    if (!nodes.isEmpty()) {
        addNodes(parent, nodes);
        found = true;
    }
}

// ---- Marking ---------------------------------------------------------------------------

void FolderTree::NodeClicked(int node)
{
    TreeState &t = app_.tree;
    if (node < 0 || node >= t.Nodes.size() || !app_.mainWindow().commands().buttonPressed(Toolbar::Browser, QStringLiteral("selected")))
        return;
    t.Nodes[node].marked = !t.Nodes[node].marked;
    showNodeText(node);
}

void FolderTree::SelectedClicked()
{
    TreeState &t = app_.tree;
    if (app_.mainWindow().commands().buttonPressed(Toolbar::Browser, QStringLiteral("selected")))
        return;
    for (int node = 0; node < t.Nodes.size(); ++node) {
        if (t.Nodes[node].marked) {
            t.Nodes[node].marked = false;
            showNodeText(node);
        }
    }
}

// ---- The search album ------------------------------------------------------------------

void FolderTree::collect(int node, bool inTakenBranch, bool underDir, bool marking, int selected, bool takeAll, int &progress)
{
    // Walks a branch and appends its taken pictures to the list. `inTakenBranch` is passed by
    // value, so a taken folder affects what lies below it but not its siblings; `progress` is
    // shared by the whole walk.
    ListState &l = app_.list;
    const TreeNode &n = app_.tree.Nodes[node];
    const QString &k = n.key;
    if (isPictureKey(k)) {
        // A picture is taken when everything is, when a folder above it is, or on its own account
        // as the selected or a marked node.
        const bool taken = takeAll || inTakenBranch || (underDir && node == selected) || (marking && n.marked);
        if (taken) {
            PictEntry p;
            const QString &text = n.text;
            p.FileName = text;
            // For the key "2./pics/a.jpg" with the text "a.jpg", this leaves "2./pics/". The first
            // dot then splits it into type 2 and the folder "/pics/"; later dots in the folder
            // name do no harm.
            const QString rest = k.left(k.size() - text.size());
            const qsizetype dot = rest.indexOf(u'.');
            p.TypeNo = rest.left(dot).toInt();
            p.Folder = rest.mid(dot + 1);
            appendPict(l, std::move(p));
        }
    } else {
        // A collected folder takes everything below it: its key followed by '/' begins theirs.
        bool collected = false;
        if (underDir && node == selected)
            collected = !n.children.isEmpty();
        else if (marking && n.marked)
            collected = true;
        inTakenBranch = inTakenBranch || collected;
    }
    StatusWindow &w = app_.mainWindow().status();
    w.setProgressValue(std::min(++progress, w.progressMaximum()));
    for (const int child : n.children)
        collect(child, inTakenBranch, underDir, marking, selected, takeAll, progress);
}

void FolderTree::SearchTree()
{
    App &a = app_;
    const TreeState &t = a.tree;
    ListState &l = a.list;
    Navigator &nav = a.navigator();
    // Remembered before the tab changes, to go back to if the album cannot be saved.
    const int treePlace = nav.currentPlace();

    emptyLists(l);
    a.sheet().EmptySheet();
    BusyPointer hourglass(a.dialogs());
    a.mainWindow().places().showTab(tab::Browser);

    const QString title = nav.UniqueTitle(QStringLiteral("NEW"));
    const QString path = a.core.TempDir + u'/' + title + QStringLiteral(".tmp");

    const int nodeCount = int(t.Nodes.size());
    StatusWindow &w = a.mainWindow().status();
    // At least 1, so that an empty tree does not give the bar a range of zero.
    w.setProgressMaximum(std::max(1, nodeCount));
    w.setProgressValue(0);
    w.showProgressBar();

    const CommandWindow &commands = a.mainWindow().commands();
    const bool underDir = commands.buttonPressed(Toolbar::Browser, QStringLiteral("UnderDir"));
    const bool marking = commands.buttonPressed(Toolbar::Browser, QStringLiteral("selected"));
    int progress = 0;
    try {
        // collect descends by itself, so it is started only at nodes without a parent. With
        // neither button down, every picture is taken.
        for (int node = 0; node < t.Nodes.size(); ++node)
            if (t.Nodes[node].parent < 0)
                collect(node, false, underDir, marking, t.SelectedNode, !underDir && !marking, progress);
    } catch (const VbError &e) {
        // More pictures than a list holds: the album keeps those taken so far.
        a.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬSearchTreeでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()));
    }
    w.showStatusBar();

    // The list holds no sub-folders now, so its pictures start at the first cell.
    l.DirCount = 0;
    a.lister().SortList();
    emptySelection(l);
    const bool saved = a.albumFile().SaveList(path);
    l.CurPict = -1;
    if (!saved) {
        // Without its file there is no album: the place of the tree is shown again.
        nav.selectPlace(treePlace);
        return;
    }

    // The album joins the catalogue and the place list only once its file exists.
    a.albumEditor().MakeTempAlbum(title);

    l.ViewKind = int(ViewKindCode::Album);
    // The browser tab was shown before the list became an album: its buttons and menus are
    // still those of the folder.
    a.layout().TooBarDisp();
    a.layout().UpdateCommands();
    if (a.cfg.AutoSearch == 1)
        a.player().StartOnPictureTab();
    nav.drawBrowser();
}

} // namespace lv
