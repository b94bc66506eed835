#pragma once
// One measured drawing in a process of its own: the folder listed, its cache read, the grid
// drawn; prints "ms=<time> gap=<longest event-loop gap in ms> pictures=<n> cached=<n>".
#include <string>

namespace gridbench {

// `cold`: the folder's cache pair is removed first. `workers`: threads decoding ahead of the
// drawing, -1 for the program's own choice (one per core).
// `onDisplay`: the window shown on the X display named by DISPLAY, as users see it.
// `picture`: not the folder but one of its pictures is opened, as from the command line (a double
// click in a file manager): the picture tab shows while the folder's grid is drawn behind it.
int runGrid(const std::string &folder, bool cold, int workers = -1, bool onDisplay = false, const std::string &picture = {});

// A cold drawing stopped (as another place chosen would stop it) after `afterMs`, once after
// nine redraws asked in quick succession: prints "stop=<ms from the request to the return>
// busy=<workers still decoding 200 ms later>".
int runStop(const std::string &folder, int afterMs);

} // namespace gridbench
