#pragma once
// The folder tree's program-wide state: its nodes, which the tree tab shows, the place it was
// last built for and its own busy protocol, since a build lets events run and can be re-entered.
#include <QString>
#include <QVector>

namespace lv {

// A node of the folder tree.
struct TreeNode {
    QString key;            // "r" for the root, a folder path, or a row number, '.' and a picture path
    QString text;           // its name (the root: the path), without the mark
    int parent = -1;        // -1 for the root
    QVector<int> children;  // in the order shown
    bool marked = false;    // marked by a click while the button "selected" is down
};

struct TreeState {
    QString TreeRoot;          // the path the tree was last built for completely; "" builds again
    bool TreeBusy = false;     // a build is running
    bool TreeStopAsked = false;    // the running build ends at its next folder
    bool TreeRestartAsked = false; // ... and starts again (the button find)
    QVector<TreeNode> Nodes;   // by number, the root first; a node comes after its parent
    int SelectedNode = -1;     // the node the user selected; -1 none
};

} // namespace lv
