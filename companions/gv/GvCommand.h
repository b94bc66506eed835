#pragma once
// The commands GV runs, read from the text of an EXECUTE line.
#include <QString>

namespace gv {

struct Command {
    enum Kind {
        Unknown,
        FileOpen,     // FileOpen("path") and FileOpenEx("path",R|L)
        ClipCopy,     // the current picture into the exchange
        ClipPaste,    // the exchange's picture becomes the current one
        Rotate,       // Rotate(L) / Rotate(R)
        ShowWindow,   // ShowGV(ON) / ShowGV(OFF)
        Exit,         // ExitGV()
    };
    Kind kind = Unknown;
    QString path;        // FileOpen: the path, its doubled quotes made single
    char turn = 0;       // FileOpen, Rotate: 'L', 'R' or 0 for none
    bool show = false;   // ShowWindow
};

// Reads one command; anything that is not exactly a command of the conversation, a path that
// holds CR, LF or NUL included, is Unknown.
Command parseCommand(const QString &text);

} // namespace gv
