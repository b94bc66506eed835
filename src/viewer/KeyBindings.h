#pragma once
// The fourteen bindable commands, their default keys and the names under which key codes are shown.
#include "viewer/ViewerState.h"

#include <QString>
#include <QVector>

namespace lv {

struct BindableCommand {
    const char *word;   // the command word; "" for the scroll and mark entries
    const char *name;   // the name shown for binding
    int defaultCode;    // Windows virtual-key code
};

namespace keys {
// Entries 0 to 13 in index order.
const BindableCommand &command(int index);
// The named keys; digits and letters have no entry.
const QVector<KeyNameEntry> &KeyNameTable();
// The default command keys.
void FillKeyTables(KeyState &state);
} // namespace keys

} // namespace lv
