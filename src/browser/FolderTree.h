#pragma once
// The folder tree of the "Search" tab: the folders of a drive or folder that hold pictures
// somewhere below them, with the pictures themselves and those inside LZH archives; marking
// nodes, and the search album made from the marked or selected branch.
#include "browser/TreeState.h"
#include "core/WaitingWork.h"
#include "platform/FileSystem.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

namespace lv {

class App;

// What a marked node's text shows after its name.
inline const QString TreeMark = QStringLiteral(" ★");

class FolderTree
{
public:
    explicit FolderTree(App &app);

    // Builds the tree for the current place row; force 0 keeps a tree that is current.
    void BuildTree(int force);
    // Adds the sub-tree of `folder` (ending with '/') under the node `parent`; true when anything
    // was found.
    bool ReGetTVdir(int parent, const QString &folder);
    // A click on a node (by number): toggles its mark while the button "selected" is down.
    void NodeClicked(int node);
    // The button "selected" was clicked: released, it clears every mark.
    void SelectedClicked();
    // The button "get": the search album.
    void SearchTree();

    // Runs `work` now when no build runs; otherwise ends the build and runs it once the build
    // has returned, so that nothing changes the type table or the window under a walk.
    void whenIdle(std::function<void()> work);
    // Ends a running build at its next folder.
    void stop();

    // True for picture and archive member nodes: their keys begin with a row number and a dot.
    static bool isPictureKey(const QString &key);

private:
    bool treeTabShowing() const;
    bool walkEnds() const;
    // Reads one folder under the error table; false ends this folder's level.
    bool readLevel(const QString &folder, QList<FsEntry> &entries);
    void addPictures(int parent, const QString &folder, const QList<FsEntry> &entries, bool &found);
    // Adds nodes under `parent` (-1: the root), in the state and in the window; returns the first's number.
    int addNodes(int parent, const QVector<TreeNode> &nodes);
    // Takes away the last node added, which has nothing below it.
    void removeLastNode();
    void clearNodes();
    void showNodeText(int node);
    void collect(int node, bool inTakenBranch, bool underDir, bool marking, int selected, bool takeAll, int &progress);
    void buildOnce(const QString &path);
    // Whether the sub-folder `sub` of the walk is entered (see ReGetTVdir).
    bool entered(const QString &sub, bool link, FileIdentity &id) const;

    App &app_;
    QVector<FileIdentity> path_;          // the folders being walked, root first
    QVector<quint64> drivesDevices_;      // the devices of the drives the place list shows
    QString rootInside_;                  // the root with its links resolved, ending with '/'
    // The folders walked in this build, by their own paths and at all (through links too).
    QSet<FileIdentity> walkedByPath_, walked_;
    int linksOnPath_ = 0;                 // links among the folders being walked
    WaitingWork afterBuild_;
};

} // namespace lv
