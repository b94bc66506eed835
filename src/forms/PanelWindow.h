#pragma once
// The main window as the subsystems see it: each part over the widgets of FrmPanel.
#include "core/MainWindow.h"
#include "forms/PanelCommandWindow.h"
#include "forms/PanelControlsWindow.h"
#include "forms/PanelFrameWindow.h"
#include "forms/PanelGridWindow.h"
#include "forms/PanelPlacesWindow.h"
#include "forms/PanelStatusWindow.h"
#include "forms/PanelViewerWindow.h"

namespace lv {

class PanelWindow final : public MainWindow
{
public:
    explicit PanelWindow(FrmPanel &panel)
        : status_(panel), commands_(panel), controls_(panel), frame_(panel), grid_(panel), places_(panel), viewer_(panel)
    {
    }

    StatusWindow &status() override { return status_; }
    CommandWindow &commands() override { return commands_; }
    ControlsWindow &controls() override { return controls_; }
    FrameWindow &frame() override { return frame_; }
    GridWindow &grid() override { return grid_; }
    PlacesWindow &places() override { return places_; }
    ViewerWindow &viewer() override { return viewer_; }

private:
    PanelStatusWindow status_;
    PanelCommandWindow commands_;
    PanelControlsWindow controls_;
    PanelFrameWindow frame_;
    PanelGridWindow grid_;
    PanelPlacesWindow places_;
    PanelViewerWindow viewer_;
};

} // namespace lv
