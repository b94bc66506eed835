#pragma once
// What the main window passes on: every widget event that the program reacts to, as a call.
// The window itself decides nothing.
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace lv {

class PanelEvents
{
public:
    virtual ~PanelEvents() = default;
    virtual void menuClicked(const QString &name) = 0;
    virtual void toolbarClicked(const QString &key) = 0;      // the browser toolbar
    virtual void toolbarCmdClicked(const QString &key) = 0;   // the player toolbar
    // A check button of the browser toolbar went down or up, before the click (if any) arrives.
    virtual void toolbarValueSet(const QString &key, bool pressed) = 0;
    virtual void placeListClicked() = 0;
    // The place list's current row is now `row` (-1 none), chosen by the user or set by the program.
    virtual void placeRowSet(int row) = 0;
    // The active tab is now `tab`; its page is not shown yet.
    virtual void tabSet(int tab) = 0;
    virtual void tabChanged(int previousTab) = 0;
    virtual void resized() = 0;
    // True when the key was consumed.
    virtual bool keyDown(QKeyEvent *event) = 0;
    virtual void browserMouseDown(QMouseEvent *event) = 0;
    virtual void browserDoubleClick() = 0;
    virtual void pictureMouseDown(QMouseEvent *event) = 0;
    virtual void browserScrolled() = 0;
    // The wheel over the grid; true when it scrolled the grid.
    virtual bool browserWheel(QWheelEvent *event) = 0;
    virtual void pictureScrolled() = 0;
    // A click on a node of the folder tree, by its number; the node selected in it (-1 none).
    virtual void treeNodeClicked(int node) = 0;
    virtual void treeNodeSelected(int node) = 0;
    // The file-type filter panel: a row flipped (double click, Space, Enter), OK, Cancel, "全て".
    virtual void filterRowFlipped() = 0;
    virtual void filterOk() = 0;
    virtual void filterCancel() = 0;
    virtual void filterAll() = 0;
    // False holds the close back.
    virtual bool queryUnload() = 0;
    virtual void unload() = 0;
};

} // namespace lv
