#pragma once
// The main window's ViewerWindow over its widgets.
#include "viewer/ViewerWindow.h"

namespace lv {

class FrmPanel;

class PanelViewerWindow final : public ViewerWindow
{
public:
    explicit PanelViewerWindow(FrmPanel &panel) : f_(panel) {}

private:
    [[maybe_unused]] FrmPanel &f_;
};

} // namespace lv
