#pragma once
// The full-screen view: the current picture alone on the screen that holds the main window,
// with the same timer and list going on; the mouse steps, zooms and shows the floating toolbar.
#include "viewer/ScreenWindow.h"

#include <QPointF>
#include <memory>

namespace lv {

class App;

// Where the floating toolbar goes for a press at x, y (twips on the screen): the pointer lands
// 900 twips left of its middle, and the toolbar never leaves the screen.
QPointF screenToolbarPlace(double x, double y, double toolbarWidth, double toolbarHeight, double screenWidth,
                           double screenHeight);

class FullScreen : public ScreenEvents
{
public:
    explicit FullScreen(App &app);
    ~FullScreen() override;

    void OpenFullScreen();
    // "Exit": closes the view and shows the main window again.
    void CloseFullScreen();
    void ScreenNext();
    // Shows the toolbar at x, y (twips on the screen), or hides it when it shows.
    void ShowScreenToolbar(double x, double y);

    // The window while the view is open, else null.
    ScreenWindow *window() const { return window_.get(); }
    bool isOpen() const { return window_ != nullptr; }

    // The window's events.
    bool screenKeyDown(QKeyEvent *event) override;
    void screenModifiersChanged(Qt::KeyboardModifiers modifiers) override;
    void viewportMouseDown(QMouseEvent *event) override;
    void screenPictureMouseDown(QMouseEvent *event) override;
    void screenPictureMouseMove(QMouseEvent *event) override;
    void screenToolbarClicked(const QString &key) override;
    void screenToolbarRightPressed() override;
    void screenScrolled() override;
    void screenUnload() override;

private:
    void hideToolbar();
    void setPointer(Qt::KeyboardModifiers modifiers);
    // A press with Shift, Ctrl or Alt held on the picture.
    void zoomAt(QMouseEvent *event);

    App &app_;
    std::unique_ptr<ScreenWindow> window_;
};

} // namespace lv
