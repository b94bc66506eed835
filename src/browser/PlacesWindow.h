#pragma once
// Of the main window: the place list, the tabs, the folder tree and the file-type filter panel.
namespace lv {

class PlacesWindow
{
public:
    virtual ~PlacesWindow() = default;
};

} // namespace lv
