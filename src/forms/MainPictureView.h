#pragma once
// The picture tab of the main window as a PictureView: its frame is the tab control's room.
#include "forms/WidgetPictureView.h"

namespace lv {

class FrmPanel;

class MainPictureView : public WidgetPictureView
{
public:
    explicit MainPictureView(FrmPanel &panel);

    bool isFullScreen() const override { return false; }
    PictureViewFrame frame() const override;

private:
    FrmPanel &f_;
};

} // namespace lv
