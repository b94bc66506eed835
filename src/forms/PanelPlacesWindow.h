#pragma once
// The main window's PlacesWindow over its widgets.
#include "browser/PlacesWindow.h"

namespace lv {

class FrmPanel;

class PanelPlacesWindow final : public PlacesWindow
{
public:
    explicit PanelPlacesWindow(FrmPanel &panel) : f_(panel) {}

private:
    [[maybe_unused]] FrmPanel &f_;
};

} // namespace lv
