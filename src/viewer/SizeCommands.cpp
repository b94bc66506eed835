#include "viewer/SizeCommands.h"

#include "browser/GridWindow.h"
#include "core/App.h"
#include "core/ControlsWindow.h"
#include "core/FrameWindow.h"
#include "core/MainWindow.h"
#include "platform/VbMath.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureView.h"
#include "viewer/ViewerWindow.h"
#include "viewer/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace zoom {

namespace {
constexpr int Largest = 10;
// The smallest window: the picture tab's, and the browser's for view kinds 0, 1 and 2.
constexpr double PictureMinWidth = 5670;
constexpr double MinHeight = 2200;
constexpr double BrowserMinWidth[] = {4725, 6435, 6675};
// A window's Width and Height are 16-bit numbers of twips.
constexpr double MaxTwips = 32767;
} // namespace

std::optional<double> clickedScale(double shownScale, Qt::MouseButton button, bool fullScreen)
{
    // Written as a negation so that NaN is turned away along with zero and negative scales; the
    // divisions below need a positive one.
    if (!(shownScale > 0))
        return std::nullopt;
    // 1. The current step: n times for n > 0, 1/|n| times for n < 0.
    double step = 0;
    // A scale of 0.4 gives -2.5: full screen cuts it to -2, the main window lowers it to -3. A
    // left click then leads to 1 in full screen but to 1/2 in the main window.
    if (shownScale < 1)
        step = fullScreen ? vb::fixPart(-1 / shownScale) : vb::intPart(-1 / shownScale);
    else
        step = vb::fixPart(shownScale);
    // 2.
    if (button == Qt::LeftButton) {
        if (step > Largest - 1)
            return std::nullopt;
        // Steps 1 and -1 both mean full size, so -1 goes straight to 2. In full screen 0.8 gives
        // -1.25, cut to -1, and a left click shows the picture at 2.
        step = step == -1 ? 2 : step + 1;
    } else if (button == Qt::RightButton) {
        if (step < -(Largest - 1))
            return std::nullopt;
        // From 1 the next step down is -2, a half; 0 and -1 are passed over, so the division below
        // never meets 0.
        step = step == 1 ? -2 : step - 1;
    }
    return step > 0 ? step : -1 / step;
}

std::optional<FitSize> fittedWindow(const FitInput &in)
{
    FitSize s;
    if (in.tab == 1) {
        s.width = vb::roundHalfEven(in.contentWidth + 120 + in.frameWidth);
        s.height = vb::roundHalfEven(in.contentHeight + in.frameHeight + in.tabTop + in.statusHeight + 420);
    } else if (in.tab == 0) {
        s.width = in.contentWidth + 120 + in.frameWidth;
        s.height = in.contentHeight + in.frameHeight + in.tabTop + in.statusHeight + 420 + 60;
    } else {
        return std::nullopt;
    }
    // Neither tab's window passes the screen's edges, nor the largest Width and Height.
    s.width = std::min({s.width, in.screenRight - in.left, MaxTwips});
    s.height = std::min({s.height, in.screenBottom - in.top, MaxTwips});
    // The picture tab's window shows the whole player toolbar, the turns, full screen and Mark
    // at its end included.
    const double minWidth = in.tab == 1 ? std::max(PictureMinWidth, in.toolbarWidth + in.frameWidth)
                                        : BrowserMinWidth[std::clamp(in.viewKind, 0, 2)];
    s.width = std::max(s.width, minWidth);
    s.height = std::max(s.height, MinHeight);
    return s;
}

} // namespace zoom

void SizeCommands::ClickZoom(Qt::MouseButton button, double x, double y)
{
    App &a = app_;
    PictureDisplay &display = a.display();
    PictureView &v = display.view();
    const bool fullScreen = v.isFullScreen();
    const std::optional<double> scale = zoom::clickedScale(a.view.ShownScale, button, fullScreen);
    LoadBuffer &buffer = a.buffer;
    if (scale)
        a.loader().wholeBackup();
    // A message in place of the picture is never zoomed.
    if (!scale || buffer.ImgBak.isNull() || buffer.backupIsText())
        return;
    // 3. Measured before anything changes.
    const double ptx = a.core.PixelTwipsX;
    const double pty = a.core.PixelTwipsY;
    const double backupWidth = vb::roundHalfEven(buffer.ImgBak.width() * ptx);
    const double backupHeight = vb::roundHalfEven(buffer.ImgBak.height() * pty);
    PictureViewGeometry g = v.geometry();
    const double clickX = vb::roundHalfEven(x * ptx);
    const double clickY = vb::roundHalfEven(y * pty);
    const double fractionX = g.width > 0 ? clickX / g.width : 0;
    const double fractionY = g.height > 0 ? clickY / g.height : 0;
    const double viewportX = vb::roundHalfEven(clickX + g.left);
    const double viewportY = vb::roundHalfEven(clickY + g.top);
    // 4. The backup back in the buffer, the bars hidden.
    buffer.PicLoad = buffer.ImgBak;
    buffer.StandInKey = 0;
    g.hBar.visible = false;
    g.vBar.visible = false;
    // 5. and 6.
    a.view.ShownScale = *scale;
    buffer.Width = backupWidth * *scale;
    buffer.Height = backupHeight * *scale;
    // 7. The clicked point of the picture stays under the pointer.
    v.clearSurface();
    g.left = viewportX - buffer.Width * fractionX;
    g.top = viewportY - buffer.Height * fractionY;
    v.apply(g);
    // 8. and 9.
    display.ZoomLayout(false);
    v.showPicture(buffer.PicLoad);
    // 10.
    if (!fullScreen)
        display.ShowZoomText();
}

void SizeCommands::FitWindow()
{
    App &a = app_;
    MainWindow &w = a.mainWindow();
    const ControlsWindow &c = w.controls();
    FrameWindow &frame = w.frame();
    zoom::FitInput in;
    in.tab = app_.window.Tab;
    in.viewKind = a.list.ViewKind;
    const QRectF content = in.tab == 1 ? c.geometryTw(Control::ImgStretch) : w.grid().surfaceTw();
    in.contentWidth = content.width();
    in.contentHeight = content.height();
    in.frameWidth = frame.widthTw() - c.innerWidthTw();
    in.frameHeight = frame.heightTw() - c.innerHeightTw();
    in.tabTop = c.geometryTw(Control::SSTabPanel).top();
    in.statusHeight = c.geometryTw(Control::StatusBar).height();
    in.left = frame.leftTw();
    in.top = frame.topTw();
    const QRect free = frame.screenFreeArea();
    in.screenRight = a.twips.fromPixelsX(free.x() + free.width());
    in.screenBottom = a.twips.fromPixelsY(free.y() + free.height());
    in.toolbarWidth = w.viewer().playerToolbarWidthTw();
    const std::optional<zoom::FitSize> size = zoom::fittedWindow(in);
    if (!size)
        return;
    a.busy.ResizeEnabled = false;
    frame.setWidthTw(size->width);
    frame.setHeightTw(size->height);
    a.layout().LayoutMain();
    a.layout().LayoutTabs();
    a.busy.ResizeEnabled = true;
}

} // namespace lv
