#pragma once
// The main window's layout on every resize, the toolbar shown for the active tab and view,
// and the menu items and buttons that the current tab, view and selection allow.
#include "viewer/CommandStates.h"

#include <QRectF>

namespace lv {

class App;

class WindowLayout
{
public:
    explicit WindowLayout(App &app) : app_(app) {}

    void LayoutMain();
    void LayoutTabs();
    void TooBarDisp();
    void UpdateCommands();
    // Resize of the main window.
    void Resized();

private:
    // The states that the rules give for the tab, the view and the selection, shown by the window.
    void showCommands(CommandRefresh refresh);
    void layoutFilterPanel(const QRectF &tab);
    // Draws the grid or the shelf again when the viewport now fits another number of columns.
    void reflowGrid();

    App &app_;
};

} // namespace lv
