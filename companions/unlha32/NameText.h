#pragma once
// Turns a stored member name into UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace unlha {

// `text` converted from `encoding` (an iconv name) to UTF-8; nullopt when it is not valid there.
std::optional<std::string> toUtf8(std::string_view text, const char *encoding);

// A name that is valid UTF-8 stays; otherwise it is read as CP932 (Shift_JIS as Japanese
// Windows writes it, where 0x5C is the backslash and not the yen sign); bytes that neither
// explains become '_'.
std::string nameToUtf8(std::string_view stored);

} // namespace unlha
