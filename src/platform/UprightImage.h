#pragma once
// A picture stored on its side or mirrored, put upright as its Exif orientation says.
#include <QImage>

namespace lv {

// The stored picture turned and mirrored as the orientation (1 to 8) says; 1 leaves it.
QImage uprightImage(const QImage &stored, int orientation);

} // namespace lv
