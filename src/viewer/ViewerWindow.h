#pragma once
// Of the main window: the picture tab's view and the player toolbar.
namespace lv {

class ViewerWindow
{
public:
    virtual ~ViewerWindow() = default;
};

} // namespace lv
