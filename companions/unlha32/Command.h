#pragma once
// What an Unlha() command line asks for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unlha {

enum class Action { List, Extract };

struct Command {
    Action action = Action::List;
    std::string archive;
    std::string folder;               // Extract only; ends with '/'
    std::vector<std::string> members; // Extract only; empty means every member
};

// "l archive" or "e archive folder [member...]", with switches ("-n", "-a1", ...) anywhere;
// switches are accepted and have no effect. nullopt with `error` set for anything else.
std::optional<Command> parseCommand(std::string_view line, std::string &error);

} // namespace unlha
