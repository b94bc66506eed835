#pragma once
// Two commands that change the size of what is shown without a new load: the click zoom in
// whole steps about the clicked point, and the window fitted to the picture or the grid.
#include <Qt>

#include <optional>

namespace lv {

class App;

namespace zoom {
// The factor after a click with `button` on a picture shown at `shownScale`, or none when the
// click leaves it (the limits 1/10 and 10). The two windows round the current step apart.
std::optional<double> clickedScale(double shownScale, Qt::MouseButton button, bool fullScreen);

// What the window fit reads, in twips.
struct FitInput {
    int tab = 0;                  // 0 browser, 1 picture; any other tab is not fitted
    int viewKind = 0;
    double contentWidth = 0;      // the picture surface, or the grid surface
    double contentHeight = 0;
    double frameWidth = 0;        // Width - ScaleWidth of the main window
    double frameHeight = 0;
    double tabTop = 0;
    double statusHeight = 0;
    double left = 0;              // the window's Left and Top
    double top = 0;
    double screenRight = 0;       // the right and bottom edges of the screen's free area
    double screenBottom = 0;
    double toolbarWidth = 0;      // the player toolbar with all its buttons
};
struct FitSize {
    double width = 0;
    double height = 0;
};
// The fitted window's Width and Height, or none for a tab that is not fitted.
std::optional<FitSize> fittedWindow(const FitInput &in);
} // namespace zoom

class SizeCommands
{
public:
    explicit SizeCommands(App &app) : app_(app) {}

    // A press on the picture at x, y (pixels of the picture surface) of the window in use.
    void ClickZoom(Qt::MouseButton button, double x, double y);
    // Menu "ｻｲｽﾞの自動調整(&S)".
    void FitWindow();

private:
    App &app_;
};

} // namespace lv
