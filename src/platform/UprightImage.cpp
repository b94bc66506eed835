/*
 * Undoes an Exif orientation with at most one mirroring followed by one clockwise turn; a number
 * outside 2 to 8 returns the picture as stored.
 */
#include "platform/UprightImage.h"

#include <QTransform>

namespace lv {

namespace {
QImage turned(const QImage &image, int degrees) { return image.transformed(QTransform().rotate(degrees)); }
} // namespace

QImage uprightImage(const QImage &stored, int orientation)
{
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    // Mirroring both ways equals a half turn.
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    case 5: return turned(stored.mirrored(true, false), 270);
    case 6: return turned(stored, 90);
    case 7: return turned(stored.mirrored(false, true), 270);
    case 8: return turned(stored, 270);
    default: return stored;
    }
}

} // namespace lv
