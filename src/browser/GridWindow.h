#pragma once
// Of the main window: the thumbnail grid's surface and its scroll bars. The surface is a picture
// with a persistent image: the grid draws into the image, and the window shows it at the
// surface's place inside the viewport, which the bars move. Places and sizes are in pixels, or in
// twips where the layout measures in twips.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <memory>

namespace lv {

enum class GridBar { Vertical, Horizontal };

// Held while a long drawing lets events run after every cell: meanwhile the window paints at
// most once a frame what was marked for repainting.
class PaintPacing
{
public:
    virtual ~PaintPacing() = default;
};

class GridWindow
{
public:
    virtual ~GridWindow() = default;

    // The image drawn into, in logical pixels at scale() device pixels each.
    virtual QImage &image() = 0;
    virtual const QImage &image() const = 0;
    // A fresh image of `size` logical pixels at the surface's resolution.
    virtual QImage makeImage(QSize size) const = 0;
    // Device pixels a logical pixel of the surface takes (a whole number: 1 but on HiDPI).
    virtual int scale() const = 0;
    // The surface row where the image's first row lies: 0 but for a grid taller than any one
    // image, whose image holds a band of rows and the rest of the surface shows the background.
    virtual int imageTop() const = 0;
    virtual void setImageTop(int top) = 0;
    // The font the captions are written in.
    virtual QFont font() const = 0;
    // Shows again what was drawn into the image: all of it, or a rectangle of the surface.
    virtual void repaint() = 0;
    virtual void repaint(const QRect &rect) = 0;
    // Paints are paced for as long as what this returns lives.
    virtual std::unique_ptr<PaintPacing> pacePaints() = 0;

    // The surface's place in the viewport (negative when scrolled) and its size.
    virtual QPoint surfacePos() const = 0;
    virtual void moveSurface(QPoint pos) = 0;
    virtual QSize surfaceSize() const = 0;
    virtual void resizeSurface(QSize size) = 0;
    virtual QRectF surfaceTw() const = 0;

    // The viewport the surface shows through, and the tab control it is fitted into.
    virtual QSize viewportSize() const = 0;
    virtual QRectF viewportTw() const = 0;
    virtual void placeViewportTw(const QRectF &place) = 0;
    virtual QRectF tabTw() const = 0;

    // The scroll bars. A value set moves the surface as the user's scroll does.
    virtual void setBarShown(GridBar bar, bool shown) = 0;
    virtual bool barShown(GridBar bar) const = 0;
    virtual int barValue(GridBar bar) const = 0;
    virtual void setBarValue(GridBar bar, int value) = 0;
    virtual int barMaximum(GridBar bar) const = 0;
    virtual void setBarRange(GridBar bar, int minimum, int maximum) = 0;
    virtual void setBarPageStep(GridBar bar, int step) = 0;
    virtual QRectF barTw(GridBar bar) const = 0;
    virtual void placeBarTw(GridBar bar, const QRectF &place) = 0;
    // The lines a notch of the wheel scrolls, as the desktop sets it.
    virtual int wheelLines() const = 0;
    // A bar's small and large steps, as the scroll keys move it.
    virtual int barSingleStep(GridBar bar) const = 0;
    virtual int barPageStep(GridBar bar) const = 0;

    // The image's size in logical pixels.
    QSize imageSize() const
    {
        const QImage &i = image();
        return i.size() / std::max(1, int(i.devicePixelRatio()));
    }
};

} // namespace lv
