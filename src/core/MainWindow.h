#pragma once
// What the subsystems show in the main window and ask of it. The core declares it; the window
// code implements it over its widgets, and tests fake it. It comes in parts, one for each group
// of subsystems, so that a subsystem sees only what it shows and a test fakes only that.
namespace lv {

class AboutWindow;
class CommandWindow;
class CopyWindow;
class ControlsWindow;
class FrameWindow;
class HelpWindow;
class GridWindow;
class OptionsWindow;
class PlacesWindow;
class StatusWindow;
class ViewerWindow;

class MainWindow
{
public:
    virtual ~MainWindow() = default;

    // The status bar and the progress bar below the tabs.
    virtual StatusWindow &status() = 0;
    // The menu items and the buttons of both toolbars.
    virtual CommandWindow &commands() = 0;
    // The controls by name, measured and placed in twips, for the layout.
    virtual ControlsWindow &controls() = 0;
    // The window's frame: its place and size, showing and closing it, the busy cursor.
    virtual FrameWindow &frame() = 0;
    // The thumbnail grid's surface and scroll bars.
    virtual GridWindow &grid() = 0;
    // The place list, the tabs, the tree and the file-type filter panel.
    virtual PlacesWindow &places() = 0;
    // The picture tab's view and the player toolbar.
    virtual ViewerWindow &viewer() = 0;
    // The About box over the window.
    virtual AboutWindow &about() = 0;
    // The progress form of a copy.
    virtual CopyWindow &copy() = 0;
    // The help window beside it.
    virtual HelpWindow &help() = 0;
    // The options dialog, shown modally.
    virtual OptionsWindow &options() = 0;
};

} // namespace lv
