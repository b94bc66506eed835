/*
 * Implements the controls interface over FrmPanel: callers pass a Control value, and widget finds
 * the panel's control for it.
 */
#pragma once
// The main window's controls, measured and placed in twips.
#include "core/ControlsWindow.h"

class QWidget;

namespace lv {

class FrmPanel;

class PanelControlsWindow final : public ControlsWindow
{
public:
    explicit PanelControlsWindow(FrmPanel &panel) : f_(panel) {}

    QRectF geometryTw(Control c) const override;
    void placeTw(Control c, double left, double top, double width, double height) override;
    bool isShown(Control c) const override;
    void setShown(Control c, bool shown) override;
    double innerWidthTw() const override;
    double innerHeightTw() const override;
    int windowStateVb() const override;
    // Works from the client area's current size, so it has to run again after a resize.
    void dockBars() override;

private:
    QWidget *widget(Control c) const;
    FrmPanel &f_;
};

} // namespace lv
