#pragma once
// The main window's CommandWindow over its widgets.
#include "core/CommandWindow.h"

namespace lv {

class FrmPanel;

class PanelCommandWindow final : public CommandWindow
{
public:
    explicit PanelCommandWindow(FrmPanel &panel) : f_(panel) {}

private:
    [[maybe_unused]] FrmPanel &f_;
};

} // namespace lv
