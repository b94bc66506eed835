#pragma once
// Splits an Unlha() command line into arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unlha {

struct Argument {
    std::string text;
    bool quoted = false; // some part was inside quotes, so it is never a switch
};

// Arguments end at an unquoted blank (space or tab). Inside quotes a blank is kept and a doubled
// quote stands for one quote; quoted and unquoted parts next to each other form one argument.
// nullopt when a quote is left open.
std::optional<std::vector<Argument>> splitCommandLine(std::string_view line);

} // namespace unlha
