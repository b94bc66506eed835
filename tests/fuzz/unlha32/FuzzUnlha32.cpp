// Feeds arbitrary bytes to unlha32 as an archive file: lists it, then extracts the first listed
// member into a fresh folder, as the program would.
#include "ListingFormat.h"
#include "RunCommand.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Writes each input as an archive into a temporary folder, lists it, cuts the first member's name
// out of the listing and passes it to the extract command. Names travel as text both ways, so
// quoted() doubles inner quotes: a"b becomes "a""b".
std::string quoted(const std::string &text)
{
    std::string result = "\"";
    for (char c : text) {
        result += c;
        if (c == '"')
            result += '"';
    }
    return result + "\"";
}

std::string firstMemberName(const std::string &listing)
{
    size_t start = 0;
    // Only text closed by a line feed counts as a line; a cut-off last line is ignored.
    for (size_t feed = listing.find('\n'); feed != std::string::npos; start = feed + 1, feed = listing.find('\n', start)) {
        if (feed - start <= 70)
            continue;
        // What comes before the fixed-width columns, less the padding, is the name.
        std::string name = listing.substr(start + 2, feed - start - 2 - unlha::memberColumnsWidth);
        // A name of nothing but blanks ends up empty, and the caller then skips the extraction.
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        return name;
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
    char folderTemplate[] = "/tmp/fuzz-unlha32-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr)
        return 0;
    const std::filesystem::path folder = folderTemplate;
    const std::string archive = (folder / "input.lzh").string();
    if (FILE *file = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        char output[8000];
        unlha::runCommand(("l " + quoted(archive)).c_str(), output, sizeof output);
        const std::string name = firstMemberName(output);
        if (!name.empty()) {
            const std::string into = (folder / "out").string();
            std::filesystem::create_directory(into);
            const std::string command = "e -n " + quoted(archive) + " " + quoted(into + "/") + " " + quoted(name);
            // The listing in output may be overwritten now, since name holds its own copy.
            unlha::runCommand(command.c_str(), output, sizeof output);
        }
    }
    // With an error code, remove_all() reports a failed removal without throwing, which the fuzzer
    // would take for a crash.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
