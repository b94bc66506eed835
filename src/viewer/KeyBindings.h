#pragma once
// The fourteen bindable commands, their default keys and the names under which key codes are shown.
#include "viewer/ViewerState.h"

#include <QString>
#include <QVector>

namespace lv {

// What a bound key does: runs its word as the player toolbar would, moves the scroll bar by a
// page, or marks the current picture.
enum class Binding { Command, Scroll, Mark };

struct BindableCommand {
    const char *word;   // the command word ("PageUp", "PageDown" and "Mark" for the last three)
    const char *name;   // the name shown for binding
    int defaultCode;    // Windows virtual-key code
    Binding binding;
};

namespace keys {
// Entries 0 to 13 in the order of the stored keys Key0 to Key13.
const BindableCommand &command(int index);
// The entry of a word; -1 when no entry has it.
int entryOf(QStringView word);
// The key bound to a word's entry; 0 (no key) when no entry has it.
int keyOf(const KeyState &state, QStringView word);
// The first command entry whose key is `code`; null when none is (a code of 0 matches none).
const BindableCommand *commandOfKey(const KeyState &state, int code);
// The named keys; digits and letters have no entry.
const QVector<KeyNameEntry> &KeyNameTable();
// The default command keys.
void FillKeyTables(KeyState &state);

// How far a key moves a scroll bar of `small` and `large` steps, signed; 0 when it does not.
// The keys of "PageUp" and "PageDown" move by a page; Up and Down with Shift, Ctrl or Alt held
// move by a page too.
int verticalScroll(int code, bool shiftCtrlOrAlt, const KeyState &keys, int small, int large);
int horizontalScroll(int code, bool shiftCtrlOrAlt, int small, int large);
} // namespace keys

} // namespace lv
