#pragma once
// Of the main window: the window's frame: its place and size in twips, showing and closing it, the busy cursor.
#include <QFont>
#include <QRect>
#include <QSize>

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

    virtual void setLeftTw(double left) = 0;
    virtual void setTopTw(double top) = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int windowStateVb() const = 0;
    virtual void setWindowStateVb(int state) = 0;
    // Shows the window; closes it as its close box does (QueryUnload may keep it open).
    virtual void show() = 0;
    virtual void close() = 0;
    // The whole screen holding the window, in pixels, and its colour depth in bits per pixel.
    virtual QSize screenSize() const = 0;
    virtual int screenDepth() const = 0;
    // The window's font.
    virtual QFont font() const = 0;
    // A dialog or form shown modally over the program's windows, and its answer as its Cancel
    // (or its only button) would give it.
    virtual bool modalShown() const = 0;
    virtual void cancelModal() = 0;
    // The window loses the stay-on-top hint if it had it, keeping its place and whether it shows.
    virtual void dropStayOnTop() = 0;
};

} // namespace lv
