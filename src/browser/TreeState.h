#pragma once
// The folder tree's program-wide state: the place it was last built for and its own busy
// protocol, since a build lets events run and can be re-entered.
#include <QString>

namespace lv {

struct TreeState {
    QString TreeRoot;          // the path the tree was last built for completely; "" builds again
    bool TreeBusy = false;     // a build is running
    bool TreeStopAsked = false;    // the running build ends at its next folder
    bool TreeRestartAsked = false; // ... and starts again (the button find)
};

} // namespace lv
