#pragma once
// The arithmetic that sizes a picture into a grid cell and into the thumbnail sheet, and the
// scaling itself: shared by the interface thread and the workers that decode ahead of it, so
// that both make the same pixels.
#include "browser/SheetGeometry.h"

#include <QImage>
#include <QSize>

namespace lv::cellfit {

// The room a picture has inside a cell of w by h whose caption is `captionHeight` tall.
inline QSize room(int w, int h, int captionHeight) { return {w - 13, h - captionHeight - 13}; }

// The size of a picture of `source` pixels shrunk to fit `room` (never enlarged, at least 1).
QSize inCell(QSize source, QSize room);

// The size of its thumbnail in the sheet: at most `limit` pixels on each side
// (sheet::thumbLimit of the cell size); may be empty.
QSize inSheet(QSize source, int limit = sheet::MaxThumb);

// A downscale that averages the source's pixels, as a thumbnail should look.
QImage shrunk(const QImage &source, QSize size);

} // namespace lv::cellfit
