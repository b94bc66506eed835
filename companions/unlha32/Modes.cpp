/*
 * Keeps both mode values in process-wide variables, which are 0 until first set.
 */
#include "Modes.h"

namespace unlha {

namespace {
int cursor = 0;
int background = 0;
}

void setCursorMode(int mode) { cursor = mode; }
int cursorMode() { return cursor; }
void setBackgroundMode(int mode) { background = mode; }
int backgroundMode() { return background; }

} // namespace unlha
