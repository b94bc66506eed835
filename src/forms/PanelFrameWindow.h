#pragma once
// The main window's FrameWindow over its widgets.
#include "core/FrameWindow.h"

namespace lv {

class FrmPanel;

class PanelFrameWindow final : public FrameWindow
{
public:
    explicit PanelFrameWindow(FrmPanel &panel) : f_(panel) {}

    double leftTw() const override;
    double topTw() const override;
    double widthTw() const override;
    double heightTw() const override;
    void setWidthTw(double width) override;
    void setHeightTw(double height) override;
    QRect screenFreeArea() const override;

private:
    FrmPanel &f_;
};

} // namespace lv
