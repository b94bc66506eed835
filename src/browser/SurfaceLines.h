#pragma once
// Lines on the grid surface as the program draws them: a line from (x1, y) to (x2, y) covers
// x1 up to but not including x2; a box covers both corners.
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace lv::lines {

inline void horizontal(QPainter &p, int x1, int x2, int y, const QColor &c)
{
    if (x1 == x2)
        return;
    const int from = std::min(x1, x2) + (x1 > x2 ? 1 : 0);
    p.fillRect(from, y, std::abs(x2 - x1), 1, c);
}

inline void vertical(QPainter &p, int x, int y1, int y2, const QColor &c)
{
    if (y1 == y2)
        return;
    const int from = std::min(y1, y2) + (y1 > y2 ? 1 : 0);
    p.fillRect(x, from, 1, std::abs(y2 - y1), c);
}

inline void box(QPainter &p, int x1, int y1, int x2, int y2, const QColor &c)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    p.fillRect(l, t, r - l + 1, 1, c);
    p.fillRect(l, b, r - l + 1, 1, c);
    p.fillRect(l, t, 1, b - t + 1, c);
    p.fillRect(r, t, 1, b - t + 1, c);
}

inline const QColor GridGrey{0xC0, 0xC0, 0xC0};
inline const QColor DarkGrey{0x80, 0x80, 0x80};

} // namespace lv::lines
