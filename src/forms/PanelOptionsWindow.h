#pragma once
// The options dialog over the form FrmOption.
#include "options/OptionsForm.h"

namespace lv {

class FrmPanel;

class PanelOptionsWindow final : public OptionsWindow
{
public:
    explicit PanelOptionsWindow(FrmPanel &panel) : f_(panel) {}

    void showOptions(OptionsDialog &dialog, Dialogs &dialogs) override;

private:
    FrmPanel &f_;
};

} // namespace lv
