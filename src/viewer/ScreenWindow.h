#pragma once
// The full-screen window as the full-screen view sees it: the picture's viewport over the whole
// screen, its pointer and its floating player toolbar, the buttons found by their key words. The
// main window's ViewerWindow makes it; the window code passes its events on to ScreenEvents.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>

class QKeyEvent;
class QMouseEvent;

namespace lv {

class PictureView;

class ScreenEvents
{
public:
    virtual ~ScreenEvents() = default;
    // True when the key was consumed.
    virtual bool screenKeyDown(QKeyEvent *event) = 0;
    // Shift, Ctrl or Alt went down or up.
    virtual void screenModifiersChanged(Qt::KeyboardModifiers modifiers) = 0;
    virtual void viewportMouseDown(QMouseEvent *event) = 0;
    virtual void screenPictureMouseDown(QMouseEvent *event) = 0;
    virtual void screenPictureMouseMove(QMouseEvent *event) = 0;
    virtual void screenToolbarClicked(const QString &key) = 0;
    // A right press on the floating toolbar.
    virtual void screenToolbarRightPressed() = 0;
    virtual void screenScrolled() = 0;
    // The window is being closed (by "Exit", Escape or the window manager).
    virtual void screenUnload() = 0;
};

class ScreenWindow
{
public:
    // Destroys the window at once (the end of the run).
    virtual ~ScreenWindow() = default;

    // Shows the window over the screen it was made on and gives the keys to its viewport.
    virtual void show() = 0;
    // Hides the main window, which the view replaces while it is open.
    virtual void hideMainWindow() = 0;
    // Closes the window without telling ScreenEvents, and shows and activates the main window
    // again if it was showing; the window's widgets go once the event running now has returned,
    // as the close may come from one of its own buttons.
    virtual void close() = 0;

    virtual PictureView &pictureView() = 0;
    // The window's size in twips: the screen's.
    virtual double widthTw() const = 0;
    virtual double heightTw() const = 0;
    // The picture surface's place in the window in twips, as its whole pixels put it.
    virtual QRectF surfaceTw() const = 0;
    // The zoom pointer over the picture, or the arrow.
    virtual void setZoomPointer(bool zoom) = 0;

    // The floating toolbar.
    virtual bool toolbarShown() const = 0;
    virtual void hideToolbar() = 0;
    // Its size in twips with all its buttons showing.
    virtual QSizeF toolbarSizeTw() const = 0;
    // Moves it to left, top (twips), at its full size, enabled and on top of the picture.
    virtual void showToolbarAt(double left, double top) = 0;
    // Pressed (down) or released: the Mark button.
    virtual void setButtonPressed(const QString &key, bool pressed) = 0;
    virtual bool buttonPressed(const QString &key) const = 0;
    // The image of the window's button image list that a button shows (a running mode's).
    virtual void setButtonImage(const QString &key, int image) = 0;
    virtual int buttonImage(const QString &key) const = 0;
};

} // namespace lv
