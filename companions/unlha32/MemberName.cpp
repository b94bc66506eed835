/*
 * Reduces a stored name to a plain file name in UTF-8 and compares such names without regard to
 * ASCII case.
 */
#include "MemberName.h"

#include "NameText.h"

#include <algorithm>

namespace unlha {

std::optional<std::string> memberFileName(std::string_view stored)
{
    stored = stored.substr(0, stored.find('\0'));
    // Converted before the separators are searched: in CP932 the second byte of 表 is 0x5C and
    // would be taken for a backslash.
    std::string name = nameToUtf8(stored);
    const size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos)
        name.erase(0, separator + 1);
    for (char &c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    // Trimmed before the check below, so that ".. " is refused like "..".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return name;
}

namespace {
// Not std::tolower: the host program's locale must not change how names match.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace unlha
