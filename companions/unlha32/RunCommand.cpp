/*
 * Runs one command from start to finish: the line is parsed, the action picks listing or
 * extraction, and the Result is both returned and, on failure, put into words. The listing and the
 * failure line share one LineBuffer, so a failure is reported after the members already listed.
 */
#include "RunCommand.h"

#include "Command.h"
#include "ExtractMembers.h"
#include "LineBuffer.h"
#include "ListArchive.h"

#include <string>

namespace unlha {

namespace {

const char *describe(Result result)
{
    switch (result) {
    case Success:
        return "ok";
    case BadCommand:
        return "bad command";
    case ArchiveUnreadable:
        return "cannot open the archive";
    case ArchiveDamaged:
        return "the archive is damaged or not an LZH archive";
    case MemberNotFound:
        return "no such member";
    case FolderUnusable:
        return "cannot write into the folder";
    case DecodeFailed:
        return "the member does not decode or cannot be written";
    case MemberTooLarge:
        return "the member is larger than any picture";
    }
    // Reached only for a value outside the enumerators above. A new Result needs its own case, or
    // it is reported with this text.
    return "failed";
}

void reportFailure(LineBuffer &output, Result result, const std::string &detail)
{
    std::string line = std::string("unlha32: ") + describe(result);
    if (!detail.empty())
        line += ": " + detail;
    // Kept short of 70 characters so that it never reads as a member line.
    if (line.size() > 68)
        line.resize(68);
    // Once a listing has overflowed the buffer, this line is refused too, and the return value
    // alone tells of the failure.
    output.append(line + '\n');
}

} // namespace

Result runCommand(const char *commandLine, char *output, size_t outputSize)
{
    // Created before the null check, so that the output is terminated on each path.
    LineBuffer text(output, outputSize);
    if (commandLine == nullptr) {
        reportFailure(text, BadCommand, {});
        return BadCommand;
    }
    std::string error;
    const auto command = parseCommand(commandLine, error);
    if (!command) {
        reportFailure(text, BadCommand, error);
        return BadCommand;
    }
    const Result result = command->action == Action::List
                              ? listArchive(command->archive, text)
                              : extractMembers(command->archive, command->folder, command->members);
    if (result != Success)
        reportFailure(text, result, {});
    return result;
}

} // namespace unlha
