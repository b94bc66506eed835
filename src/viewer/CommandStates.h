#pragma once
// Which commands of the main window show and may run, from the program's state alone: the tab,
// the view kind, the selection, the list and the copy buffer. The toolbar layout of a tab or view
// (`TooBarDisp`) and the enabling that follows the selection (`UpdateCommands`) are both asked
// here, and the window shows the answer; what an answer leaves out stays as it is.
#include "viewer/BrowserToolbarItems.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace lv {

class App;

struct CommandContext {
    int tab = 0;
    int viewKind = 0;
    bool marked = false;            // at least one cell marked; the anchor is the last
    bool anchorIsPicture = false;   // a folder or album view: the anchor is a picture cell
    bool anchorIsAlbum = false;     // the shelf: the anchor is a saved or temporary album
    bool hasPictures = false;
    bool canPaste = false;          // the copy buffer holds entries
    bool fewColours = false;        // a display of 256 colours or fewer

    static CommandContext of(const App &app);
};

struct ItemShown {
    std::optional<bool> visible;
    std::optional<bool> enabled;
};

struct CommandStates {
    // The browser toolbar's items by position (index 0 is position 1).
    std::array<ItemShown, browserbar::Count> items;
    // Menu items by name: enabled or not.
    std::map<std::string_view, bool> menus;

    // A command of the table: its menu item and its buttons.
    void enable(std::string_view word, bool enabled);
    void enableMenu(std::string_view word, bool enabled);
    void enableButtons(std::string_view word, bool enabled);
    void item(std::string_view itemWord, std::optional<bool> visible, std::optional<bool> enabled);
};

// What a tab or view shows when it is laid out, and what the selection allows.
enum class CommandRefresh { Layout, Selection };

CommandStates commandStates(const CommandContext &context, CommandRefresh refresh);

} // namespace lv
