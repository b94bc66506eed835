#pragma once
// The cold grid against djpeg -scale 1/4 on the same cores: both pinned with taskset to two of
// the cores this bench may use, then to all of them, taking turns so that the load the machine
// carries meanwhile falls on both alike.
#include <string>

namespace gridbench {

// Prints the medians of `repeats` turns and their ratio for each set of cores.
void comparePinned(const std::string &self, const std::string &pictures, int count, int repeats);

} // namespace gridbench
