#pragma once
// The main window's layout on every resize, the toolbar shown for the active tab and view,
// and the menu items that the current tab allows.
namespace lv {

class App;

class WindowLayout
{
public:
    explicit WindowLayout(App &app) : app_(app) {}

    void LayoutMain();
    void LayoutTabs();
    void TooBarDisp();
    void DisableEditMenus();
    // Resize of the main window.
    void Resized();

private:
    App &app_;
};

} // namespace lv
