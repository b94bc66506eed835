#pragma once
// The "l" command.
#include "LineBuffer.h"
#include "Result.h"

#include <string>

namespace unlha {

// Lists every member of `archive` into `output`. On a damaged archive the members read so far
// are listed and ArchiveDamaged returned.
Result listArchive(const std::string &archive, LineBuffer &output);

} // namespace unlha
