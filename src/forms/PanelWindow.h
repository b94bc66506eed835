#pragma once
// The main window as the subsystems see it: each part over the widgets of FrmPanel, which it owns.
#include "core/MainWindow.h"
#include "forms/PanelAboutWindow.h"
#include "forms/PanelCopyWindow.h"
#include "forms/PanelHelpWindow.h"
#include "forms/PanelCommandWindow.h"
#include "forms/PanelControlsWindow.h"
#include "forms/PanelFrameWindow.h"
#include "forms/PanelGridWindow.h"
#include "forms/PanelOptionsWindow.h"
#include "forms/PanelPlacesWindow.h"
#include "forms/PanelStatusWindow.h"
#include "forms/PanelViewerWindow.h"

#include <memory>

namespace lv {

class App;

class PanelWindow final : public MainWindow
{
public:
    explicit PanelWindow(std::unique_ptr<FrmPanel> form);
    ~PanelWindow() override;

    FrmPanel &form() { return *form_; }

    StatusWindow &status() override { return status_; }
    CommandWindow &commands() override { return commands_; }
    ControlsWindow &controls() override { return controls_; }
    FrameWindow &frame() override { return frame_; }
    GridWindow &grid() override { return grid_; }
    PlacesWindow &places() override { return places_; }
    ViewerWindow &viewer() override { return viewer_; }
    AboutWindow &about() override { return about_; }
    CopyWindow &copy() override { return copy_; }
    HelpWindow &help() override { return help_; }
    OptionsWindow &options() override { return options_; }

private:
    std::unique_ptr<FrmPanel> form_;
    PanelStatusWindow status_;
    PanelCommandWindow commands_;
    PanelControlsWindow controls_;
    PanelFrameWindow frame_;
    PanelGridWindow grid_;
    PanelPlacesWindow places_;
    PanelViewerWindow viewer_;
    PanelAboutWindow about_;
    PanelCopyWindow copy_;
    PanelHelpWindow help_;
    PanelOptionsWindow options_;
};

// The program's main window for `app` (what AppEnvironment::window makes): FrmPanel and its parts;
// the message boxes of the Qt dialogs are centred on it.
std::unique_ptr<MainWindow> makePanelWindow(App &app);

} // namespace lv
