#pragma once
// The pictures of the main window's button image list, by position. The desktop's icon theme
// serves where it has a fitting icon; the rest are small drawings of our own.
#include <QIcon>

namespace lv {

QIcon mainButtonIcon(int image);

} // namespace lv
