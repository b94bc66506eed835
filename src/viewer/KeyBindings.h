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
// Entries 0 to 10 hold the command words; then the page keys and the mark key.
inline constexpr int FirstScrollEntry = 11;
inline constexpr int PageUpEntry = 11;
inline constexpr int PageDownEntry = 12;
inline constexpr int MarkEntry = 13;

// Entries 0 to 13 in index order.
const BindableCommand &command(int index);
// The named keys; digits and letters have no entry.
const QVector<KeyNameEntry> &KeyNameTable();
// The default command keys.
void FillKeyTables(KeyState &state);

// How far a key moves a scroll bar of `small` and `large` steps, signed; 0 when it does not.
// Page Up and Page Down are the keys of entries 11 and 12; Up and Down with Shift, Ctrl or Alt
// held move by a page too.
int verticalScroll(int code, bool shiftCtrlOrAlt, const KeyState &keys, int small, int large);
int horizontalScroll(int code, bool shiftCtrlOrAlt, int small, int large);
} // namespace keys

} // namespace lv
