/*
 * Runs the full-screen view: opens and closes its window, connects the display and the player to
 * it, and turns its mouse and key events into steps, zooms and toolbar moves. `window_` is the
 * state that counts, set while the view is open and null otherwise, and the methods that use the
 * window check it first. Opening connects the display and the player before anything is drawn, and
 * closing disconnects them before the window goes. Toolbar places are in twips while mouse events
 * come in pixels, so presses are converted on the way.
 */
#include "viewer/FullScreen.h"

#include "browser/StatusLine.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "platform/KeyCodes.h"
#include "platform/VbMath.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"
#include "viewer/SizeCommands.h"
#include "viewer/ViewerWindow.h"

#include <QMouseEvent>

namespace lv {

// Near an edge the toolbar sticks to it, otherwise it follows the pointer. With height 600 on a
// screen 9000 high, y = 200 gives top 0, y = 5000 gives 4700 and y = 8500 gives 8400.
QPointF screenToolbarPlace(double x, double y, double tw, double th, double sw, double sh)
{
    double top = 0;
    if (y < vb::roundHalfEven(th / 2))
        top = 0;
    else if (y > sh - th)
        top = sh - th;
    else
        top = y - th / 2;
    // `e` is how far the pointer lies from the toolbar's left edge. With width 6000 it is 2100, so
    // on a screen 15000 wide x = 5000 gives left 2900, x below 2100 gives 0 and x above 11100
    // gives 9000.
    const double e = vb::roundHalfEven(tw / 2 - 900);
    double left = 0;
    if (x < e)
        left = 0;
    else if (x > sw - (tw - e))
        left = sw - tw;
    else
        left = x - e;
    return QPointF(vb::roundHalfEven(left), vb::roundHalfEven(top));
}

FullScreen::FullScreen(App &app) : app_(app) {}

FullScreen::~FullScreen()
{
    // The display must not keep drawing into a view that is gone.
    if (window_)
        app_.display().setFullScreenView(nullptr);
}

void FullScreen::OpenFullScreen()
{
    App &a = app_;
    if (window_)
        return;
    // 1. - 3. Over the screen that holds the main window, its viewport and bars placed.
    window_ = a.mainWindow().viewer().makeScreenWindow(*this, a.dialogs());
    // The display and the player must know the new window before the calls below, which refresh
    // the play mode, the mark button and the picture.
    a.display().setFullScreenView(&window_->pictureView());
    a.player().setScreenWindow(window_.get());
    // 4.
    window_->show();
    a.view.FullScreenOn = true;
    window_->hideMainWindow();
    // 5.
    a.player().ShowPlayMode();
    a.player().SyncMarkButton();
    // 6.
    if (a.list.PictCount == 0)
        return;
    if (app_.window.Tab != tab::Browser) {
        a.display().PDisplay(QStringLiteral("PictureReDraw"));
    } else {
        // From the browser tab there may be no current picture yet (-1); the view then starts with
        // the first one. On the other tabs the picture is only drawn again.
        if (a.list.CurPict < 0)
            a.list.CurPict = 0;
        a.player().ShowCurrent();
    }
}

void FullScreen::CloseFullScreen()
{
    App &a = app_;
    if (!window_)
        return;
    // 1. The window's Unload.
    a.view.FullScreenOn = false;
    a.display().setFullScreenView(nullptr);
    a.player().setScreenWindow(nullptr);
    // The main window's Mark button shows the marks made meanwhile.
    a.player().SyncMarkButton();
    // Read once, because both the playing state and the redraw at the end depend on it. Away from
    // the picture tab a running show is stopped; on the picture tab it is left alone.
    const bool onPictureTab = app_.window.Tab == tab::Picture;
    if (!onPictureTab) {
        a.player().StopShow();
        a.playerState.PlayMode = QStringLiteral("Stop");
    }
    // 2. The main window shows again.
    const std::unique_ptr<ScreenWindow> window = std::move(window_);
    // `window_` is already null here, so if closing reports `screenUnload`, the nested
    // `CloseFullScreen` returns at its first check. The local pointer keeps the window alive until
    // this method ends.
    window->close();
    // 3.
    if (onPictureTab)
        a.display().PDisplay(QStringLiteral("PictureReDraw"));
    else if (a.list.selCount() < 1)
        a.status().ShowStatus(0, StatusSummary);
}

void FullScreen::hideToolbar()
{
    if (window_)
        window_->hideToolbar();
}

void FullScreen::ScreenNext()
{
    App &a = app_;
    hideToolbar();
    // A step asked while GV loads or turns a picture is dropped, as the keys' steps are.
    if (a.busy.GvBusy)
        return;
    ListState &l = a.list;
    // The last picture beeps instead of wrapping round: with 5 pictures, index 4 goes no further.
    // An empty list also stops here, since even -1 >= -1 holds, so `CurPict` never moves past the
    // list.
    if (l.CurPict >= l.PictCount - 1) {
        a.dialogs().beep();
        return;
    }
    ++l.CurPict;
    a.player().ShowCurrent();
    a.status().ShowStatus(l.CurPict, StatusDescribe);
}

void FullScreen::ShowScreenToolbar(double x, double y)
{
    if (!window_)
        return;
    ScreenWindow &w = *window_;
    // A second press only hides the toolbar; it takes another one to show it at a new place.
    if (w.toolbarShown()) {
        w.hideToolbar();
        return;
    }
    const QSizeF size = w.toolbarSizeTw();
    const QPointF at = screenToolbarPlace(x, y, size.width(), size.height(), w.widthTw(), w.heightTw());
    w.showToolbarAt(at.x(), at.y());
}

void FullScreen::setPointer(Qt::KeyboardModifiers modifiers)
{
    if (window_)
        window_->setZoomPointer(keycodes::shiftCtrlOrAlt(modifiers));
}

// ---- The window's events ---------------------------------------------------------------

bool FullScreen::screenKeyDown(QKeyEvent *event)
{
    return app_.keyDispatch().ScreenKeyDown(keycodes::windowsKeyCode(*event), keycodes::shiftCtrlOrAlt(event->modifiers()));
}

void FullScreen::screenModifiersChanged(Qt::KeyboardModifiers modifiers) { setPointer(modifiers); }

void FullScreen::viewportMouseDown(QMouseEvent *event)
{
    // Outside the picture there is nothing to zoom, so a press with a modifier does nothing here.
    if (keycodes::shiftCtrlOrAlt(event->modifiers()))
        return;
    // The viewport lies at the screen's top left corner.
    const Twips &t = app_.twips;
    if (event->button() == Qt::LeftButton)
        ScreenNext();
    else if (event->button() == Qt::RightButton)
        ShowScreenToolbar(event->position().x() * t.perPixelX, event->position().y() * t.perPixelY);
}

void FullScreen::screenPictureMouseDown(QMouseEvent *event)
{
    if (!window_)
        return;
    // Modifiers are tested before the buttons, so a zoom press never steps to the next picture or
    // opens the toolbar.
    if (keycodes::shiftCtrlOrAlt(event->modifiers())) {
        setPointer(event->modifiers());
        zoomAt(event);
        return;
    }
    const Twips &t = app_.twips;
    if (event->button() == Qt::LeftButton) {
        ScreenNext();
    } else if (event->button() == Qt::RightButton) {
        // The event counts from the picture's corner, so the surface's own place is added to get a
        // screen position. At 15 twips per pixel, a press 100 pixels into a surface that starts at
        // 1500 lands at 3000.
        const QRectF surface = window_->surfaceTw();
        ShowScreenToolbar(surface.left() + event->position().x() * t.perPixelX, surface.top() + event->position().y() * t.perPixelY);
    }
}

// Hands the position on in the event's pixels, relative to the picture, without the conversion to
// twips that the toolbar needs.
void FullScreen::zoomAt(QMouseEvent *event)
{
    // The status bar of the hidden main window is left as it is.
    app_.sizeCommands().ClickZoom(event->button(), event->position().x(), event->position().y());
}

// Sets the pointer from the modifiers held at each move, so it also catches up with a key pressed
// or released without a key event reaching the window.
void FullScreen::screenPictureMouseMove(QMouseEvent *event) { setPointer(event->modifiers()); }

void FullScreen::screenToolbarClicked(const QString &key) { app_.keyDispatch().RunScreenCommand(key); }

void FullScreen::screenToolbarRightPressed() { hideToolbar(); }

void FullScreen::screenScrolled() { app_.display().ScrollChanged(); }

void FullScreen::screenUnload() { CloseFullScreen(); }

} // namespace lv
