#pragma once
// Of the main window: the menu items and the buttons of both toolbars.
namespace lv {

class CommandWindow
{
public:
    virtual ~CommandWindow() = default;
};

} // namespace lv
