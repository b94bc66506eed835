#pragma once
// One window's picture view as the display routines see it: the viewport, the picture surface
// and the two scroll bars, read and set in twips. The main window has one; the full-screen
// window brings its own.
#include "viewer/PictureLayout.h"

#include <Qt>

class QImage;

namespace lv {

class PictureView
{
public:
    virtual ~PictureView() = default;

    virtual bool isFullScreen() const = 0;
    virtual PictureViewFrame frame() const = 0;
    virtual PictureViewGeometry geometry() const = 0;
    // Moves and sizes viewport, surface and bars; the bars' values come last, so that their
    // Change events find the new layout in place.
    virtual void apply(const PictureViewGeometry &g) = 0;
    // Moves the surface alone (a scroll).
    virtual void moveSurface(double left, double top) = 0;
    // The surface without a picture, hidden.
    virtual void clearSurface() = 0;
    // The whole picture stretched over the whole surface, then shown.
    virtual void showPicture(const QImage &picture) = 0;

    // Which bars changed their value since the last call; the bars' Change events ask.
    struct BarChanges {
        bool horizontal = false;
        bool vertical = false;
    };
    virtual BarChanges takeBarChanges() = 0;

    // A bar as the scroll keys move it: its value, largest value and small and large steps.
    struct KeyBar {
        bool shown = false;
        int value = 0;
        int maximum = 0;
        int smallChange = 0;
        int largeChange = 0;
    };
    virtual KeyBar keyBar(Qt::Orientation which) const = 0;
    // Moves a bar as the user's scroll does: its Change event follows.
    virtual void setBarValue(Qt::Orientation which, int value) = 0;
};

} // namespace lv
