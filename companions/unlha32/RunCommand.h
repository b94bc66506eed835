#pragma once
// One Unlha() call: parse the command line, run it, report into the caller's buffer.
#include "Result.h"

#include <cstddef>

namespace unlha {

// Our own version times 100.
inline constexpr unsigned short version = 100;

// `output` receives the listing for "l"; after a failure it ends with one line naming the
// problem; it is always NUL-terminated within `outputSize` (unless that is 0).
Result runCommand(const char *commandLine, char *output, size_t outputSize);

} // namespace unlha
