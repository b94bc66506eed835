/*
 * Records what the program gives the picture view and the full-screen window; the scroll bars also
 * react, clamping their values and calling `scrolled` on a real change. A screen window enters
 * itself in the viewer's `screen` when built, takes itself out when destroyed, and sets
 * `mainHidden` there when it hides the main window or closes. The viewer must therefore outlive
 * the screen windows it makes.
 */
#include "FakeViewerWindow.h"

#include <algorithm>

namespace lv::test {

namespace {
// The bars run from 0 to 1000 in steps of 10, as the windows make them.
constexpr int BarMaximum = 1000;
constexpr int BarStep = 10;
} // namespace

// The viewport starts as large as the frame. At 15 twips a pixel, 1366 x 768 pixels make 20490 x
// 11520 twips.
FakePictureView::FakePictureView(bool fullScreen) : fullScreen_(fullScreen)
{
    // A picture tab of 9000 x 6000 twips, or a screen of 1366 x 768 pixels.
    const double width = fullScreen ? 20490 : 9000, height = fullScreen ? 11520 : 6000;
    viewFrame = {fullScreen, width, height, width, height, width, height, 255, 255};
    placed.viewportWidth = width;
    placed.viewportHeight = height;
    placed.hBar.length = width;
    placed.vBar.length = height;
}

void FakePictureView::apply(const PictureViewGeometry &geometry)
{
    // The old values go back in after the copy, or setBarValue would find nothing changed and stay
    // silent. With a bar at 100 and a new value of 250, it returns to 100, then moves to 250 and
    // tells `scrolled`.
    const int h = placed.hBar.value, v = placed.vBar.value;
    placed = geometry;
    placed.hBar.value = h;
    placed.vBar.value = v;
    setBarValue(Qt::Horizontal, geometry.hBar.value);
    setBarValue(Qt::Vertical, geometry.vBar.value);
}

void FakePictureView::moveSurface(double left, double top)
{
    placed.left = left;
    placed.top = top;
}

void FakePictureView::clearSurface()
{
    picture = QImage();
    surfaceShown = false;
}

void FakePictureView::showPicture(const QImage &p)
{
    picture = p;
    surfaceShown = true;
}

// Compares with the values at the previous call, so a bar moved from 0 to 50 and back in between
// counts as unchanged.
PictureView::BarChanges FakePictureView::takeBarChanges()
{
    const BarChanges changes{placed.hBar.value != lastH_, placed.vBar.value != lastV_};
    lastH_ = placed.hBar.value;
    lastV_ = placed.vBar.value;
    return changes;
}

PictureView::KeyBar FakePictureView::keyBar(Qt::Orientation which) const
{
    const ScrollBarTw &b = which == Qt::Horizontal ? placed.hBar : placed.vBar;
    return {b.visible, b.value, BarMaximum, BarStep, std::max(1, b.largeChange)};
}

void FakePictureView::setBarValue(Qt::Orientation which, int value)
{
    ScrollBarTw &b = which == Qt::Horizontal ? placed.hBar : placed.vBar;
    // Limits the range but does not round to the step: 1200 becomes 1000, while 15 stays 15.
    value = std::clamp(value, 0, BarMaximum);
    if (value == b.value)
        return;
    // Stored before the call, so the handler reads the new value, and setting the same value again
    // from inside it ends at the check above.
    b.value = value;
    if (scrolled)
        scrolled();
}

FakeScreenWindow::FakeScreenWindow(FakeViewerWindow &viewer) : viewer_(viewer)
{
    viewer_.screen = this;
    ++viewer_.screensMade;
}

FakeScreenWindow::~FakeScreenWindow()
{
    // A newer window may have taken the pointer before this one is destroyed; that entry must
    // stay.
    if (viewer_.screen == this)
        viewer_.screen = nullptr;
}

QRectF FakeScreenWindow::surfaceTw() const
{
    const PictureViewGeometry &g = view.placed;
    return QRectF(g.left, g.top, g.width, g.height);
}

void FakeScreenWindow::hideMainWindow() { viewer_.mainHidden = true; }

void FakeScreenWindow::close()
{
    closed = true;
    viewer_.mainHidden = false;
}

void FakeScreenWindow::showToolbarAt(double left, double top)
{
    toolbarAt = QPointF(left, top);
    toolbarVisible = true;
}

std::unique_ptr<ScreenWindow> FakeViewerWindow::makeScreenWindow(ScreenEvents &, Dialogs &)
{
    return std::make_unique<FakeScreenWindow>(*this);
}

} // namespace lv::test
