#pragma once
// One measured drawing in a process of its own: the folder listed, its cache read, the grid
// drawn; prints "ms=<time> gap=<longest event-loop gap in ms> pictures=<n> cached=<n>".
#include <string>

namespace gridbench {

// `cold`: the folder's cache pair is removed first. `workers`: threads decoding ahead of the
// drawing, -1 for the program's own choice (one per core but one).
// `onDisplay`: the window shown on the X display named by DISPLAY, as users see it.
int runGrid(const std::string &folder, bool cold, int workers = -1, bool onDisplay = false);

} // namespace gridbench
