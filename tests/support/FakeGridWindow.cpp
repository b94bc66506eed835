/*
 * Keeps the fake grid's bars inside their ranges, reports their changes and counts the paint
 * pacings handed out.
 */
#include "FakeGridWindow.h"

#include <algorithm>

namespace lv::test {

namespace {

// Counts itself in the window's pacingsLive for as long as it lives, so the window must outlive
// it.
class FakePaintPacing final : public PaintPacing
{
public:
    explicit FakePaintPacing(int &live) : live_(live) { ++live_; }
    ~FakePaintPacing() override { --live_; }

private:
    int &live_;
};

} // namespace

QImage FakeGridWindow::makeImage(QSize logical) const
{
    QImage made(logical * surfaceScale, QImage::Format_RGB32);
    made.setDevicePixelRatio(surfaceScale);
    return made;
}

std::unique_ptr<PaintPacing> FakeGridWindow::pacePaints()
{
    ++pacingsTaken;
    return std::make_unique<FakePaintPacing>(pacingsLive);
}

void FakeGridWindow::setBarValue(GridBar which, int value)
{
    Bar &b = bar(which);
    // std::clamp needs ordered bounds, hence the inner max.
    const int clamped = std::clamp(value, b.minimum, std::max(b.minimum, b.maximum));
    if (clamped == b.value)
        return;
    b.value = clamped;
    if (scrolled)
        scrolled();
}

void FakeGridWindow::setBarRange(GridBar which, int minimum, int maximum)
{
    Bar &b = bar(which);
    // Both ends are stored before the clamp: value 500 under a new range of 0 to 300 becomes 300
    // and runs `scrolled` once.
    b.minimum = minimum;
    b.maximum = std::max(minimum, maximum);
    // A value outside the new range moves into it, as a change.
    setBarValue(which, b.value);
}

QRect FakeGridWindow::pixels(const QRectF &r) const { return twips.toPixels(r.left(), r.top(), r.width(), r.height()); }

} // namespace lv::test
