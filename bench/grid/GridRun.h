#pragma once
// One measured drawing in a process of its own: the folder listed, its cache read, the grid
// drawn; prints "ms=<time> gap=<longest event-loop gap in ms> pictures=<n> cached=<n>".
#include <string>

namespace gridbench {

// `cold`: the folder's cache pair is removed first.
int runGrid(const std::string &folder, bool cold);

} // namespace gridbench
