#pragma once
// The "e" command.
#include "ArchiveReader.h"
#include "Result.h"

#include <cstddef>
#include <string>
#include <vector>

namespace unlha {

// Extracts from `archive` into `folder` (which must exist) each member named in `members`, or
// every member when `members` is empty. A member is written under its file name alone (see
// memberFileName()), first to a temporary file in `folder` that is renamed into place only
// after its length and CRC were checked, so a failure never leaves a file under the
// member's name. A requested name matches a member of exactly that name, or failing that one
// that differs only in ASCII case; the first such member is taken.
// A member whose header claims more than this is refused before anything is written
// (MemberTooLarge): the program reads no picture file larger, and a few kilobytes of archive can
// claim gigabytes.
inline constexpr std::size_t MaxMemberBytes = std::size_t(512) << 20;

// The data is written by our own checked writes (`write`, the system's unless a test fakes a
// full disk): the first write that fails ends the extraction with DecodeFailed, nothing more is
// written, and the temporary file is removed.
Result extractMembers(const std::string &archive, const std::string &folder, const std::vector<std::string> &members,
                      WriteFunction write = systemWrite);

} // namespace unlha
