#pragma once
// The main window's commands that the tab, the view and the selection enable, each declared once
// by word with its menu item and its buttons on the browser toolbar (either may be missing). The
// rules of CommandStates speak these words; the window shows each on its item and buttons.
#include <array>
#include <string_view>

namespace lv::commands {

struct Command {
    std::string_view word;
    std::string_view menu;                    // "" = no menu item
    std::array<std::string_view, 2> buttons;  // browser toolbar keys; "" = none
};

inline constexpr Command Table[] = {
    {"Turn", "mnuRoteto", {"LeftTurn", "RightTurn"}},
    {"Copy", "mnuCopy", {"Copy"}},
    {"Paste", "mnuPaset", {"Paset"}},
    {"Delete", "mnuDel", {"Delete"}},
    {"Insert", "mnuInsert", {"Insert"}},
    {"ToFront", "mnuBack", {"Front"}},
    {"ToEnd", "mnuFwd", {"Next"}},
    {"CopyFiles", "mnuFileCopy", {"dub"}},
    {"RunProgram", "mnuExec", {}},
    {"MakeAlbum", "mnuAlbum", {"GetDir"}},
    {"TypeFilter", "mnuSearchPat", {"Prop"}},
    {"FullScreen", "mnuFullScreen", {"FullScreen"}},
};

// The row of a word; a word the table lacks does not compile.
consteval const Command &of(std::string_view word)
{
    for (const Command &c : Table)
        if (c.word == word)
            return c;
    throw "no such command";
}

} // namespace lv::commands
