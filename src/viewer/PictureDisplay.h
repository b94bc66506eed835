#pragma once
// Showing the current picture on the picture tab (or in full screen): zoom, fit, centring and
// scroll bars, the zoom text of the status bar, and the zoom, fit and redraw menus.
#include "viewer/ViewerState.h"

#include <QString>
#include <memory>

namespace lv {

class App;
class PictureReadAhead;
class WholeAfterStandIn;
class PictureView;
struct PictEntry;

class PictureDisplay
{
public:
    explicit PictureDisplay(App &app);
    ~PictureDisplay();

    // Loads `source` (a picture path, "PictureReDraw" or "ClipboardCopy") and shows it.
    void PDisplay(const QString &source);
    // PDisplay of a list entry's path; an entry whose name no file can have is shown missing
    // without its path being joined (an album line can be megabytes long).
    void PDisplay(const PictEntry &entry);
    // At DispSize for a new picture, else at the load buffer's current size, keeping the position.
    void ZoomLayout(bool newPicture);
    void FitToFrame();
    void FitBigOnly();
    void ShowZoomText();
    // Removes the check mark of the zoom item whose factor this is; other values do nothing.
    void UncheckZoomMenu(double factor);
    // The Change event of either picture scroll bar.
    void ScrollChanged();

    // The zoom items (factor 0.25 ... 4), the two fit modes, and the picture tab's redraw.
    void mnuMag(double factor);
    void mnuMaxHold();
    void mnuSizeHold();
    void mnuReDraw();
    // The fit menus' check marks as view.Fit stands.
    void ShowFit();

    // The view drawn into: the full-screen window's while FullScreenOn, else the picture tab's.
    PictureView &view();
    // The full-screen window hands its view over while it exists (null when it closes).
    void setFullScreenView(PictureView *view) { fullScreen_ = view; }

    // The pictures decoded ahead for viewing: PDisplay takes one when it is of the path shown.
    // The player prepares the pictures of its next steps.
    PictureReadAhead &readAhead() { return *readAhead_; }

private:
    // PDisplay's steps; `unnamed`: the entry of such a name, loaded in place of `source`.
    void show(const QString &source, const PictEntry *unnamed);
    void chooseFit(FitMode mode);
    // A message in place of the picture, laid out at its own size whatever the zoom or fit.
    void textLayout();
    App &app_;
    PictureView *fullScreen_ = nullptr;
    std::unique_ptr<PictureReadAhead> readAhead_;
    std::unique_ptr<WholeAfterStandIn> wholeAfter_;
};

} // namespace lv
