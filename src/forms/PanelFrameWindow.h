#pragma once
// The main window's FrameWindow over its widgets.
#include "core/FrameWindow.h"

namespace lv {

class FrmPanel;

class PanelFrameWindow final : public FrameWindow
{
public:
    explicit PanelFrameWindow(FrmPanel &panel) : f_(panel) {}

private:
    [[maybe_unused]] FrmPanel &f_;
};

} // namespace lv
