#pragma once
// Of the main window: the place list, the tabs, the folder tree and the file-type filter panel.
// The place list shows the catalogue's place rows, the tab control the active tab of the window's
// state, and the tree the nodes of the tree's state; they change only when the program says so.
#include <QString>
#include <QStringList>

namespace lv {

class PlacesWindow
{
public:
    virtual ~PlacesWindow() = default;

    // The place list's rows: a text and its place code, as CatalogueState::PlaceRows holds them.
    virtual void insertPlaceRow(int row, const QString &text, int code) = 0;
    virtual void removePlaceRow(int row) = 0;
    virtual void clearPlaceRows() = 0;
    // The row shown chosen; -1 none.
    virtual void showPlaceRow(int row) = 0;

    // Brings a tab to the front as the user's click would: it becomes WindowState::Tab and the
    // change is answered as the user's.
    virtual void showTab(int tab) = 0;

    // The folder tree's nodes by their numbers in TreeState::Nodes: added under a node (-1: at
    // the top) with consecutive numbers from `first`, the last one taken away, all taken away.
    virtual void addTreeNodes(int parent, int first, const QStringList &texts) = 0;
    virtual void removeLastTreeNode() = 0;
    virtual void clearTree() = 0;
    virtual void expandTreeNode(int node) = 0;
    virtual void setTreeNodeText(int node, const QString &text) = 0;

    // The file-type filter panel, shown in the tab control's place (the tab control hidden).
    virtual void showFilterPanel(bool shown) = 0;
    // Its rows, all afresh; then one row's text and whether it is on.
    virtual void setFilterRows(const QStringList &texts) = 0;
    virtual void setFilterRow(int row, const QString &text, bool on) = 0;
    // The row the user stands on in the list; -1 none.
    virtual int filterCurrentRow() const = 0;
    virtual void setFilterCurrentRow(int row) = 0;
    // The name pattern as the user has typed it.
    virtual void setFilterPattern(const QString &pattern) = 0;
    virtual QString filterPattern() const = 0;
};

} // namespace lv
