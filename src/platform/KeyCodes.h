#pragma once
// Key presses as the Windows virtual-key codes that the settings store and the key rules
// compare: letters and digits their character codes, the named keys their codes, and the
// punctuation keys by where they sit on the keyboard layout in use.
#include <Qt>

class QKeyEvent;

namespace lv {

enum class KeyboardLayout { Us, Japanese };

namespace keycodes {

// The layout that the user types on: the Japanese one for a Japanese input locale.
KeyboardLayout currentLayout();

// The code of a press, 0 for a key that has none. `scanCode` is the native key code (X11's),
// 0 when unknown; it only tells the two backslash keys of the Japanese layout apart.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, KeyboardLayout layout, quint32 scanCode = 0);
int windowsKeyCode(const QKeyEvent &event);

// Whether Shift, Ctrl or Alt is held.
bool shiftCtrlOrAlt(Qt::KeyboardModifiers modifiers);

} // namespace keycodes
} // namespace lv
