#pragma once
// Of the main window: the picture tab's view, the player toolbar's images, and the full-screen
// window that the view opens in the main window's place.
#include <QColor>
#include <QString>

#include <memory>

namespace lv {

class Dialogs;
class PictureView;
class ScreenEvents;
class ScreenWindow;

class ViewerWindow
{
public:
    virtual ~ViewerWindow() = default;

    // The picture tab's viewport, picture surface and scroll bars.
    virtual PictureView &pictureView() = 0;

    // The image of the button image list that a player button shows (a running mode's); the
    // buttons' other states are CommandWindow's, Toolbar::Player.
    virtual void setPlayerButtonImage(const QString &key, int image) = 0;
    virtual int playerButtonImage(const QString &key) const = 0;
    // The player toolbar's width in twips with all its buttons showing.
    virtual double playerToolbarWidthTw() const = 0;

    // A full-screen window, not shown yet, on the screen that holds the main window and with the
    // background of its viewport; it passes its events on to `events`. Message boxes belong to
    // it until it closes.
    virtual std::unique_ptr<ScreenWindow> makeScreenWindow(ScreenEvents &events, Dialogs &dialogs) = 0;
    // Hides the picture tab's horizontal scroll bar, as the browser tab brought to the front does.
    virtual void hidePictureHorizontalBar() = 0;
    // The colour the picture tab's viewport shows around and behind the picture.
    virtual void setBackground(const QColor &color) = 0;
};

} // namespace lv
