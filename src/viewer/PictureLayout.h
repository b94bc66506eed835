#pragma once
// The arithmetic of the picture view, in twips: the zoom layout with its scroll bars, the two
// fits, the centring and the scroll positions. Widgets play no part here, so every number can
// be checked to the twip.
#include "viewer/ViewerState.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace lv {

struct ScrollBarTw {
    bool visible = false;
    double length = 0;     // the vertical bar's height, the horizontal bar's width
    int value = 0;         // 0 to 1000
    int largeChange = 1;
};

// What a layout changes: the viewport PicContena, the picture surface ImgStretch inside it
// (Left and Top are the scroll position) and the two bars.
struct PictureViewGeometry {
    double viewportWidth = 0;
    double viewportHeight = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    ScrollBarTw hBar;
    ScrollBarTw vBar;
};

// What a layout reads of the window it draws into.
struct PictureViewFrame {
    bool fullScreen = false;
    double areaWidth = 0;      // the zoom layout's area: the tab control less 120 and 420, or the window's ScaleWidth
    double areaHeight = 0;
    double fitWidth = 0;       // the fits' frame: PicContena's Width and Height, or the full-screen window's
    double fitHeight = 0;
    double centreWidth = 0;    // what "fit big only" centres against: the frame, or the window's ScaleWidth
    double centreHeight = 0;
    double vBarWidth = 0;
    double hBarHeight = 0;
};

namespace layout {

// Before every new layout: the bars hidden at 0, the viewport back to the whole area.
void resetViewport(PictureViewGeometry &g, const PictureViewFrame &f);

// The picture (the load buffer's Width and Height) at `dispSize` when `newPicture`, else at
// its current size keeping the surface's position; returns the new ShownScale (`shownScale`
// unchanged when not `newPicture`).
double zoomLayout(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight,
                  bool newPicture, double dispSize, double shownScale);
// Enlarged or reduced to the frame, centred; returns the factor.
double fitToFrame(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight);
// At `dispSize` unless that overflows the frame, then reduced to fit; returns the factor.
double fitBigOnly(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight,
                  double dispSize);

// The size in pixels a picture of `picture` pixels is shown at by the fit `fit` in a frame of
// `frame` pixels, rounded up; the picture's own size when it is shown whole (no fit, or a fit that
// leaves it as large or larger).
QSize fittedPixels(QSize picture, FitMode fit, double dispSize, QSizeF frame);

// The surface's Left (horizontal) or Top for a bar value: 0 the first edge, 1000 the last.
double scrollPosition(double viewportLength, double surfaceLength, int value);

// " [" + the percentage as "###" formats it + "%]": whole, rounded, nothing for 0.
QString zoomSuffix(double shownScale);
// The status panel text with its zoom suffix replaced.
QString withZoomSuffix(const QString &panelText, double shownScale);

} // namespace layout
} // namespace lv
