#pragma once
// The full-screen window's ScreenWindow over the form FrmScrnPanel.
#include "viewer/ScreenWindow.h"

#include <memory>

class QWidget;

namespace lv {

class Dialogs;
class FrmScrnPanel;
class WidgetPictureView;
struct Twips;

class PanelScreenWindow final : public ScreenWindow
{
public:
    // Made over the screen that holds `main`, with the background of `mainViewport`; message
    // boxes belong to the window until it closes, then to `main` again.
    PanelScreenWindow(ScreenEvents &events, const Twips &twips, QWidget &main, const QWidget &mainViewport,
                      Dialogs &dialogs);
    ~PanelScreenWindow() override;

    void show() override;
    void hideMainWindow() override;
    void close() override;
    PictureView &pictureView() override;
    double widthTw() const override;
    double heightTw() const override;
    QRectF surfaceTw() const override;
    void setZoomPointer(bool zoom) override;
    bool toolbarShown() const override;
    void hideToolbar() override;
    QSizeF toolbarSizeTw() const override;
    void showToolbarAt(double left, double top) override;
    void setButtonPressed(const QString &key, bool pressed) override;
    bool buttonPressed(const QString &key) const override;
    void setButtonImage(const QString &key, int image) override;
    int buttonImage(const QString &key) const override;

    // The form, for the tests that press its widgets; null once closed.
    FrmScrnPanel *form() const { return form_; }

private:
    void parentDialogs(QWidget *window);

    FrmScrnPanel *form_;
    QWidget &main_;
    Dialogs &dialogs_;
    bool mainWasVisible_ = false;
    std::unique_ptr<WidgetPictureView> view_;
};

} // namespace lv
