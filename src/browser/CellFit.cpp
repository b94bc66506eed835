/*
 * Shrinks pictures in two steps: a size comes from the smaller of the two sides' factors, at most
 * 1, and the scaling then fills exactly the size it is given.
 */
#include "browser/CellFit.h"

#include "browser/SheetGeometry.h"
#include "platform/VbMath.h"

#include <algorithm>

namespace lv::cellfit {

QSize inCell(QSize source, QSize room)
{
    const int sw = source.width(), sh = source.height();
    const double scaleX = room.width() < sw ? double(room.width()) / sw : 1.0;
    const double scaleY = room.height() < sh ? double(room.height()) / sh : 1.0;
    // 400 by 300 in a room of 87 by 60 takes 0.2, not 0.2175, and becomes 80 by 60.
    const double scale = std::min(scaleX, scaleY);
    return {std::max(1, int(vb::roundHalfEven(sw * scale))), std::max(1, int(vb::roundHalfEven(sh * scale)))};
}

QSize inSheet(QSize source, int limit)
{
    const int sw = source.width(), sh = source.height();
    if (sw < 1 || sh < 1)
        return {};
    const double scaleX = sw >= limit + 1 ? double(limit) / sw : 1.0;
    const double scaleY = sh >= limit + 1 ? double(limit) / sh : 1.0;
    const double scale = std::min(scaleX, scaleY);
    // Without inCell's minimum of 1, a thin picture can vanish: 1000 by 2 at limit 100 gives 100
    // by 0.
    return {int(vb::roundHalfEven(sw * scale)), int(vb::roundHalfEven(sh * scale))};
}

QImage shrunk(const QImage &source, QSize size)
{
    // An equal size shares the source's pixels instead of resampling them.
    if (source.size() == size)
        return source;
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace lv::cellfit
