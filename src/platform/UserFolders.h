#pragma once
// The user's own folders that dialogs start in when the program has no folder of its own to offer.
#include <QString>

namespace lv::userfolders {

// The user's pictures folder ($XDG_PICTURES_DIR, else the desktop's pictures folder of
// user-dirs.dirs) while it exists, else the home folder; it ends with '/'.
QString picturesOrHome();

} // namespace lv::userfolders
