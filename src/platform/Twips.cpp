/*
 * Turns layout lengths into whole pixels with one factor per axis; without a screen or a positive
 * DPI the factor keeps its default.
 */
#include "platform/Twips.h"

#include "platform/VbMath.h"

#include <QScreen>

namespace lv {

Twips Twips::forScreen(const QScreen *screen)
{
    Twips t;
    if (!screen)
        return t;
    const double dx = screen->logicalDotsPerInchX();
    const double dy = screen->logicalDotsPerInchY();
    // 96 dpi gives 15 and 144 dpi gives 10; the lower bound of 1 keeps toPixelsX from dividing by
    // zero.
    if (dx > 0)
        t.perPixelX = std::max(1, int(vb::roundHalfEven(1440.0 / dx)));
    if (dy > 0)
        t.perPixelY = std::max(1, int(vb::roundHalfEven(1440.0 / dy)));
    return t;
}

int Twips::toPixelsX(double twips) const { return int(vb::roundHalfEven(twips / perPixelX)); }
int Twips::toPixelsY(double twips) const { return int(vb::roundHalfEven(twips / perPixelY)); }

QRect Twips::toPixels(double left, double top, double width, double height) const
{
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

} // namespace lv
