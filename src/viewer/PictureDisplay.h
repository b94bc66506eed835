#pragma once
// Showing the current picture on the picture tab: zoom, fit, centring and scroll bars.
#include <QString>

namespace lv {

class App;

class PictureDisplay
{
public:
    explicit PictureDisplay(App &app) : app_(app) {}

    void PDisplay(const QString &source);
    void ZoomLayout();
    void FitToFrame();
    void FitBigOnly();
    void ShowZoomText();
    void UncheckZoomMenu();
    void ScrollChanged();

private:
    App &app_;
};

} // namespace lv
