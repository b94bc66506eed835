#pragma once
// The two modes a caller may set. They change nothing on Linux (there is no busy cursor or
// background priority to switch) but are kept, so that a caller reading them back sees its value.
namespace unlha {

void setCursorMode(int mode);
int cursorMode();
void setBackgroundMode(int mode);
int backgroundMode();

} // namespace unlha
