#pragma once
// Where a WebP file says its picture is stored on its side or mirrored (an Exif orientation, as
// cameras and phones write it); lv::uprightImage puts it upright.
#include <QByteArray>

namespace gv {

// The orientation in a WebP file's EXIF chunk; 1 without one.
int webpOrientation(const QByteArray &file);

} // namespace gv
