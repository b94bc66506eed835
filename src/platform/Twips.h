#pragma once
// Twips (1/1440 inch) in the layout arithmetic, pixels on widgets.
#include <QRect>

class QScreen;

namespace lv {

struct Twips {
    int perPixelX = 15;
    int perPixelY = 15;

    // 1440 divided by the screen's logical DPI, rounded.
    static Twips forScreen(const QScreen *screen);

    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    double fromPixelsX(int px) const { return double(px) * perPixelX; }
    double fromPixelsY(int px) const { return double(px) * perPixelY; }
    QRect toPixels(double left, double top, double width, double height) const;
    QRectF fromPixels(const QRect &r) const
    {
        return QRectF(fromPixelsX(r.x()), fromPixelsY(r.y()), fromPixelsX(r.width()), fromPixelsY(r.height()));
    }
};

} // namespace lv
