#pragma once
// A symbolic link moved to the desktop's trash (the freedesktop.org layout): the trash of the
// volume the link itself lies on (the home trash when that is the home's volume, else the
// volume's ".Trash/<uid>" or ".Trash-<uid>"), its target never looked at. Qt's own move picks
// the trash by the target, so a link to a file on another volume left that volume an empty
// trash folder and was deleted for good.
#include <QString>

namespace lv {

// True when the link went into a trash; false when its volume has none that can be used.
// Throws VbError when a trash was found but the link could not be moved into it.
bool moveLinkToTrash(const QString &path);

} // namespace lv
