#pragma once
// Of the main window: the thumbnail grid's surface and its scroll bars.
namespace lv {

class GridWindow
{
public:
    virtual ~GridWindow() = default;
};

} // namespace lv
