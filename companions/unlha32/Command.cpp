/*
 * Turns a command line into a Command that either lists an archive or extracts from it. Recognised
 * switches are dropped without effect, and the remaining words are read by position: verb,
 * archive, folder, then member names. A failure returns nullopt with the reason in error, which is
 * left alone on success.
 */
#include "Command.h"

#include "CommandLine.h"

namespace unlha {

namespace {

// Plain range checks do not depend on the locale and accept bytes of any value, including negative
// chars from non-ASCII names.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// "-n", "-gm", "-a1", "-jf0": a dash, a letter, then letters, digits or '+'/'-'.
bool isSwitch(const Argument &argument)
{
    const std::string &t = argument.text;
    // Quoting lets a name that begins with a dash through as an ordinary word.
    if (argument.quoted || t.size() < 2 || t[0] != '-' || !isAsciiLetter(t[1]))
        return false;
    for (size_t i = 2; i < t.size(); ++i) {
        const char c = t[i];
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-')
            return false;
    }
    return true;
}

std::string asFolder(std::string folder)
{
    // Without this case an empty folder would become "/", the root directory.
    if (folder.empty())
        return "./";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::optional<Command> parseCommand(std::string_view line, std::string &error)
{
    const auto arguments = splitCommandLine(line);
    if (!arguments) {
        error = "unterminated quote";
        return std::nullopt;
    }
    std::vector<std::string> words;
    for (const Argument &argument : *arguments) {
        if (isSwitch(argument))
            continue;
        // Catches what has a dash but not the form of a switch, such as "-" or "-1".
        if (!argument.quoted && !argument.text.empty() && argument.text[0] == '-') {
            error = "unknown switch " + argument.text;
            return std::nullopt;
        }
        words.push_back(argument.text);
    }
    if (words.empty()) {
        error = "no command";
        return std::nullopt;
    }
    Command command;
    const std::string &verb = words[0];
    if (verb == "l" || verb == "L") {
        if (words.size() != 2) {
            error = "l takes exactly one archive";
            return std::nullopt;
        }
        command.action = Action::List;
        command.archive = words[1];
        return command;
    }
    if (verb == "e" || verb == "E") {
        if (words.size() < 3) {
            error = "e needs an archive and a folder";
            return std::nullopt;
        }
        command.action = Action::Extract;
        command.archive = words[1];
        command.folder = asFolder(words[2]);
        // Three words leave this list empty; "e a.lzh out x.txt" puts just x.txt in it.
        command.members.assign(words.begin() + 3, words.end());
        return command;
    }
    error = "unknown command " + verb;
    return std::nullopt;
}

} // namespace unlha
