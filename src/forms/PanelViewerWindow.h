/*
 * Lets code that knows only ViewerWindow work on the picture view, player buttons and background
 * of a FrmPanel, which is held by reference and must outlive this object.
 */
#pragma once
// The main window's ViewerWindow over its widgets.
#include "viewer/ViewerWindow.h"

namespace lv {

class FrmPanel;
class MainPictureView;

class PanelViewerWindow final : public ViewerWindow
{
public:
    explicit PanelViewerWindow(FrmPanel &panel);
    // Not defaulted here: MainPictureView is only forward-declared, and unique_ptr needs its
    // complete type to delete it.
    ~PanelViewerWindow() override;

    PictureView &pictureView() override;
    void setPlayerButtonImage(const QString &key, int image) override;
    int playerButtonImage(const QString &key) const override;
    double playerToolbarWidthTw() const override;
    std::unique_ptr<ScreenWindow> makeScreenWindow(ScreenEvents &events, Dialogs &dialogs) override;
    void hidePictureHorizontalBar() override;
    void setBackground(const QColor &color) override;

private:
    FrmPanel &f_;
    std::unique_ptr<MainPictureView> view_;
};

} // namespace lv
