#pragma once
// The picture views, the player toolbar's images and the full-screen window without widgets, for
// decision tests: each view keeps the geometry the layout gives it, its bars clamp their values
// as the real ones do and tell `scrolled` when a value changes; the buttons' presses and images
// are kept by key word.
#include "viewer/PictureView.h"
#include "viewer/ScreenWindow.h"
#include "viewer/ViewerWindow.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <functional>

namespace lv::test {

class FakePictureView final : public PictureView
{
public:
    explicit FakePictureView(bool fullScreen);

    bool isFullScreen() const override { return fullScreen_; }
    PictureViewFrame frame() const override { return viewFrame; }
    PictureViewGeometry geometry() const override { return placed; }
    // The bars' values come last, each telling `scrolled`, as the real ones do.
    void apply(const PictureViewGeometry &geometry) override;
    void moveSurface(double left, double top) override;
    void clearSurface() override;
    void showPicture(const QImage &p) override;
    BarChanges takeBarChanges() override;
    KeyBar keyBar(Qt::Orientation which) const override;
    void setBarValue(Qt::Orientation which, int value) override;

    PictureViewFrame viewFrame;
    PictureViewGeometry placed;
    QImage picture;
    bool surfaceShown = false;
    // The bars' Change event, as the real window gives it to the display.
    std::function<void()> scrolled;

private:
    bool fullScreen_;
    int lastH_ = 0, lastV_ = 0;
};

class FakeViewerWindow;

class FakeScreenWindow final : public ScreenWindow
{
public:
    explicit FakeScreenWindow(FakeViewerWindow &viewer);
    ~FakeScreenWindow() override;

    void show() override { shown = true; }
    void hideMainWindow() override;
    void close() override;
    FakePictureView &pictureView() override { return view; }
    double widthTw() const override { return size.width(); }
    double heightTw() const override { return size.height(); }
    QRectF surfaceTw() const override;
    void setZoomPointer(bool zoom) override { zoomPointer = zoom; }
    bool toolbarShown() const override { return toolbarVisible; }
    void hideToolbar() override { toolbarVisible = false; }
    QSizeF toolbarSizeTw() const override { return toolbarSize; }
    void showToolbarAt(double left, double top) override;
    void setButtonPressed(const QString &key, bool down) override { pressed[key] = down; }
    bool buttonPressed(const QString &key) const override { return pressed.value(key, false); }
    void setButtonImage(const QString &key, int image) override { images[key] = image; }
    int buttonImage(const QString &key) const override { return images.value(key, 0); }

    FakePictureView view{true};
    QSizeF size{20490, 11520};   // 1366 x 768 pixels
    QSizeF toolbarSize{6975, 390};
    bool shown = false;
    bool closed = false;
    bool zoomPointer = false;
    bool toolbarVisible = false;
    QPointF toolbarAt;
    QHash<QString, bool> pressed;
    QHash<QString, int> images;

private:
    FakeViewerWindow &viewer_;
};

class FakeViewerWindow final : public ViewerWindow
{
public:
    FakePictureView &pictureView() override { return view; }
    void setPlayerButtonImage(const QString &key, int image) override { buttonImages[key] = image; }
    int playerButtonImage(const QString &key) const override { return buttonImages.value(key, 0); }
    double playerToolbarWidthTw() const override { return playerToolbarWidth; }
    void setBackground(const QColor &color) override { background = color; }
    std::unique_ptr<ScreenWindow> makeScreenWindow(ScreenEvents &events, Dialogs &dialogs) override;
    void hidePictureHorizontalBar() override { horizontalBarHidden = true; }

    FakePictureView view{false};
    QHash<QString, int> buttonImages;
    double playerToolbarWidth = 6000;
    bool horizontalBarHidden = false;
    QColor background;
    // The full-screen window while it is open, else null; how many were made.
    FakeScreenWindow *screen = nullptr;
    int screensMade = 0;
    // The main window, which the full-screen window hides while it shows.
    bool mainHidden = false;
};

} // namespace lv::test
