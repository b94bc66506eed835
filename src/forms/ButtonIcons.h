#pragma once
// The pictures of the main window's button image list, by position. The desktop's icon theme
// serves where it has a fitting icon; the rest are small drawings of our own.
#include <QIcon>

namespace lv {

QIcon mainButtonIcon(int image);
// The full-screen window's list: the player's pictures, then "戻る" (18), the two turns (19, 20)
// and the mark (21).
QIcon screenButtonIcon(int image);

} // namespace lv
