#pragma once
// The main window's GridWindow over its widgets.
#include "browser/GridWindow.h"

namespace lv {

class FrmPanel;

class PanelGridWindow final : public GridWindow
{
public:
    explicit PanelGridWindow(FrmPanel &panel) : f_(panel) {}

private:
    [[maybe_unused]] FrmPanel &f_;
};

} // namespace lv
