#pragma once
// The main window's layout on every resize, the toolbar shown for the active tab and view,
// and the menu items and buttons that the current tab, view and selection allow.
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
    void DisableEditMenus();
    // Resize of the main window.
    void Resized();

private:
    // Draws the grid or the shelf again when the viewport now fits another number of columns.
    void reflowGrid();

    App &app_;
};

} // namespace lv
