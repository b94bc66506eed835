#pragma once
// The picture tab of the main window as a PictureView. The surface's position and size are
// kept in twips beside the widget, which can only take whole pixels.
#include "viewer/PictureView.h"

namespace lv {

class FrmPanel;

class MainPictureView : public PictureView
{
public:
    explicit MainPictureView(FrmPanel &panel) : f_(panel) {}

    bool isFullScreen() const override { return false; }
    PictureViewFrame frame() const override;
    PictureViewGeometry geometry() const override;
    void apply(const PictureViewGeometry &g) override;
    void moveSurface(double left, double top) override;
    void clearSurface() override;
    void showPicture(const QImage &picture) override;
    BarChanges takeBarChanges() override;

private:
    void placeSurface();

    FrmPanel &f_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int lastH_ = 0, lastV_ = 0;
};

} // namespace lv
