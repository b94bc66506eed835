/*
 * Splits the line in a single pass: blanks are skipped, then one argument is collected up to the
 * next unquoted blank, and a CR or LF ends it just as a space does.
 */
#include "CommandLine.h"

namespace unlha {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}

std::optional<std::vector<Argument>> splitCommandLine(std::string_view line)
{
    std::vector<Argument> arguments;
    size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            return arguments;
        Argument argument;
        while (i < line.size() && !isBlank(line[i])) {
            if (line[i] != '"') {
                argument.text += line[i++];
                continue;
            }
            argument.quoted = true;
            ++i;
            while (true) {
                if (i == line.size())
                    return std::nullopt;
                if (line[i] == '"') {
                    // Inside quotes, "a""b" gives a"b. A pair standing alone, "", opens and closes
                    // at once, so it yields an empty argument that is still marked quoted.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        argument.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                argument.text += line[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

} // namespace unlha
