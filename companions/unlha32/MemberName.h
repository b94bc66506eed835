#pragma once
// The one name a member is listed, matched and extracted under.
#include <optional>
#include <string>
#include <string_view>

namespace unlha {

// From the stored name bytes: cut at a NUL, converted to UTF-8, only the part after the last
// '/' or '\', control characters replaced by '_' (a line feed would split the listing line),
// trailing blanks dropped. nullopt when nothing usable is left: empty, "." or "..".
std::optional<std::string> memberFileName(std::string_view stored);

// ASCII letters compared without case; other bytes exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace unlha
