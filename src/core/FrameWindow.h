#pragma once
// Of the main window: the window's frame: its place and size in twips, showing and closing it, the busy cursor.
#include <QRect>

namespace lv {

class FrameWindow
{
public:
    virtual ~FrameWindow() = default;

    // Left, Top, Width and Height: the frame's place and size, title bar and border included.
    virtual double leftTw() const = 0;
    virtual double topTw() const = 0;
    virtual double widthTw() const = 0;
    virtual double heightTw() const = 0;
    virtual void setWidthTw(double width) = 0;
    virtual void setHeightTw(double height) = 0;
    // The part of the screen holding the window that windows may cover (no panels), in pixels.
    virtual QRect screenFreeArea() const = 0;
};

} // namespace lv
