#pragma once
// The folder tree of the "Search" tab: the folders of a drive or folder that hold pictures
// somewhere below them, with the pictures themselves and those inside LZH archives; marking
// nodes, and the search album made from the marked or selected branch.
#include "core/WaitingWork.h"
#include "platform/FileSystem.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class QTreeWidgetItem;

namespace lv {

class App;

// Nodes carry their key in this role of column 0.
inline constexpr int TreeKeyRole = 0x0100; // Qt::UserRole
inline const QString TreeMark = QStringLiteral(" ★");

class FolderTree
{
public:
    explicit FolderTree(App &app);

    // Builds the tree for the current place row; force 0 keeps a tree that is current.
    void BuildTree(int force);
    // Adds the sub-tree of `folder` (ending with '/') under `parent`; true when anything was found.
    bool ReGetTVdir(QTreeWidgetItem *parent, const QString &folder);
    // A click on a node: toggles its mark while the button "selected" is down.
    void NodeClicked(QTreeWidgetItem *node);
    // The button "selected" was clicked: released, it clears every mark.
    void SelectedClicked();
    // The button "get": the search album.
    void SearchTree();

    // Runs `work` now when no build runs; otherwise ends the build and runs it once the build
    // has returned, so that nothing changes the type table or the window under a walk.
    void whenIdle(std::function<void()> work);
    // Ends a running build at its next folder.
    void stop();

    // A node's key ("r", a folder path, or a row number, '.' and a picture path).
    static QString key(const QTreeWidgetItem *node);
    // True for picture and archive member nodes: their keys begin with a row number and a dot.
    static bool isPictureKey(const QString &key);

private:
    bool treeTabShowing() const;
    bool walkEnds() const;
    // Reads one folder under the error table; false ends this folder's level.
    bool readLevel(const QString &folder, QList<FsEntry> &entries);
    void addPictures(QTreeWidgetItem *parent, const QString &folder, const QList<FsEntry> &entries, bool &found);
    void collect(QTreeWidgetItem *node, bool inTakenBranch, bool underDir, bool marking, QTreeWidgetItem *selected,
                 bool takeAll, int &progress);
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
