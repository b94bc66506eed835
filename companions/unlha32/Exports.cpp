// The entries the program binds by name; everything else in unlha32.so stays hidden.
#include "Modes.h"
#include "RunCommand.h"

#define UNLHA_EXPORT extern "C" __attribute__((visibility("default")))

UNLHA_EXPORT unsigned short UnlhaGetVersion(void) { return unlha::version; }

UNLHA_EXPORT int UnlhaSetCursorMode(int mode)
{
    unlha::setCursorMode(mode);
    return 0;
}

UNLHA_EXPORT int UnlhaSetBackGroundMode(int mode)
{
    unlha::setBackgroundMode(mode);
    return 0;
}

// The window handle is for message boxes, which this library never shows.
UNLHA_EXPORT int Unlha(void * /*hwnd*/, const char *commandLine, char *output, unsigned int outputSize)
{
    return unlha::runCommand(commandLine, output, outputSize);
}
