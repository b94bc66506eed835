#pragma once
// Of the main window: the window's frame: its place and size in twips, showing and closing it, the busy cursor.
namespace lv {

class FrameWindow
{
public:
    virtual ~FrameWindow() = default;
};

} // namespace lv
