/*
 * Computes where the picture, its viewport and the scroll bars go, purely from the numbers passed
 * in. The caller resets the viewport first, then runs one of the three layouts, which change the
 * geometry in place and return the scale to report. A picture larger than the viewport has a
 * position from 0 down to the negative difference of the lengths, and a bar value counts
 * thousandths of that range.
 */
#include "viewer/PictureLayout.h"

#include "platform/VbMath.h"

#include <algorithm>
#include <cmath>

namespace lv::layout {

namespace {

double whole(double v) { return vb::roundHalfEven(v); }

// Centred along one direction: the spare room rounded, halved, the fraction dropped.
double centred(double room, double length) { return vb::fixPart(whole(room - length) / 2); }

// Places the surface along one direction (steps 4 and 5 of the zoom layout).
void place(ScrollBarTw &bar, double &position, double viewport, double length, bool newPicture)
{
    // Without a bar the picture fits in this direction: 2000 in a viewport of 3001 leaves 1001,
    // and its half, 500.5, becomes 500.
    if (!bar.visible) {
        position = centred(viewport, length);
        return;
    }
    // A page is the visible share of the picture in thousandths: 3000 of 9000 gives 333.
    if (length > 0)
        bar.largeChange = int(whole(whole(viewport) / length * 1000));
    const double range = viewport - length;
    if (newPicture) {
        // The bar's value is not touched here; resetViewport has already put it at 0.
        position = 0;
    } else if (position > 0) {
        // The picture was centred: take the position that the bar's value stands for.
        position = range / 1000 * bar.value;
    } else {
        // With a viewport of 3000 and a length of 9000 the range is -6000, so a position of -1500
        // gives 250. A position of -7000 gives 1167 and is pulled back to the last edge. Between
        // the limits only the bar is rounded and the position stays exact.
        const double value = range != 0 ? whole(position / range * 1000) : 0;
        if (value > 1000) {
            bar.value = 1000;
            position = range;
        } else if (value < 0) {
            bar.value = 0;
            position = 0;
        } else {
            bar.value = int(value);
        }
    }
}

} // namespace

void resetViewport(PictureViewGeometry &g, const PictureViewFrame &f)
{
    // The vertical bar takes its room from the width and the horizontal one from the height, hence
    // the crossed pairs.
    if (g.vBar.visible) {
        g.viewportWidth = f.areaWidth;
        g.vBar.visible = false;
    }
    if (g.hBar.visible) {
        g.viewportHeight = f.areaHeight;
        g.hBar.visible = false;
    }
    g.hBar.value = 0;
    g.vBar.value = 0;
}

double zoomLayout(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight,
                  bool newPicture, double dispSize, double shownScale)
{
    double w = whole(pictureWidth);
    double h = whole(pictureHeight);
    if (newPicture) {
        w = whole(w * dispSize);
        h = whole(h * dispSize);
        shownScale = dispSize;
    }
    const double fullWidth = whole(f.areaWidth);
    double aw = fullWidth;
    double ah = whole(f.areaHeight);
    // The main window leaves a viewport of 10 twips or less as it is.
    const auto heightSettable = [&] { return f.fullScreen || ah > 10; };
    // May run twice: ah is captured by reference, so the second call shortens the bar to the
    // height left above the horizontal bar.
    const auto showVerticalBar = [&] {
        g.vBar.visible = true;
        if (heightSettable())
            g.vBar.length = ah;
    };

    if (ah < h) {
        showVerticalBar();
        aw -= f.vBarWidth;
    }
    // One bar can force the other. In an area of 6000 by 4000 with bars of 255, a picture of 6100
    // by 3900 needs the horizontal bar; that leaves 3745 of height, so the vertical bar comes too
    // and the width drops to 5745.
    if (aw < w) {
        ah -= f.hBarHeight;
        if (ah < h) {
            showVerticalBar();
            // Starts again from the full width, since the vertical bar may already have been
            // subtracted above.
            aw = fullWidth - f.vBarWidth;
        }
        g.hBar.length = aw;
        g.hBar.visible = true;
    }
    g.viewportWidth = aw;
    if (heightSettable())
        g.viewportHeight = ah;
    g.width = w;
    g.height = h;
    // Uses the stored viewport height rather than ah, because the height may have been left as it
    // was.
    place(g.vBar, g.top, g.viewportHeight, h, newPicture);
    place(g.hBar, g.left, g.viewportWidth, w, newPicture);
    return shownScale;
}

double fitToFrame(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight)
{
    const double w = whole(pictureWidth);
    const double h = whole(pictureHeight);
    const double fw = whole(f.fitWidth);
    const double fh = whole(f.fitHeight);
    // An empty buffer has nothing to fit; it stays empty at 1.
    double factor = 1;
    if (w > 0 && h > 0) {
        // The smaller ratio wins so that both sides fit: 4000 by 3000 in 8000 by 4500 gives 1.5
        // rather than 2, with 1000 twips free on the left.
        factor = fw / w;
        if (fh / h < factor)
            factor = fh / h;
    }
    g.width = pictureWidth * factor;
    g.height = pictureHeight * factor;
    g.top = centred(fh, g.height);
    g.left = centred(fw, g.width);
    return factor;
}

double fitBigOnly(PictureViewGeometry &g, const PictureViewFrame &f, double pictureWidth, double pictureHeight,
                  double dispSize)
{
    const double a = whole(pictureWidth * dispSize);
    const double b = whole(pictureHeight * dispSize);
    const double fw = whole(f.fitWidth);
    const double fh = whole(f.fitHeight);
    // scale is relative to the picture itself and is returned; shrink is relative to its zoomed
    // size and sets the surface. At zoom 2, 4000 by 3000 in a frame of 6000 by 3000 has shrinks of
    // 0.75 and 0.5, so the height decides: scale 1, size 4000 by 3000.
    double scale = dispSize;
    double shrink = 1;
    if (fw < a) {
        scale = fw / pictureWidth;
        shrink = fw / a;
    }
    double verticalScale = scale;
    double verticalShrink = 1;
    if (fh < b) {
        verticalScale = fh / pictureHeight;
        verticalShrink = fh / b;
    }
    if (shrink > verticalShrink) {
        scale = verticalScale;
        shrink = verticalShrink;
    }
    g.width = a * shrink;
    g.height = b * shrink;
    g.top = centred(whole(f.centreHeight), g.height);
    g.left = centred(whole(f.centreWidth), g.width);
    return scale;
}

double scrollPosition(double viewportLength, double surfaceLength, int value)
{
    return (viewportLength - surfaceLength) / 1000 * value;
}

QString zoomSuffix(double shownScale)
{
    // "###": rounded half away from zero, no digits at all for 0.
    const double percent = std::round(shownScale * 100);
    const QString digits = percent == 0 ? QString() : QString::number(qint64(percent));
    return QStringLiteral(" [") + digits + QStringLiteral("%]");
}

QString withZoomSuffix(const QString &panelText, double shownScale)
{
    const qsizetype bracket = panelText.indexOf(QLatin1String(" ["));
    return (bracket < 0 ? panelText : panelText.left(bracket)) + zoomSuffix(shownScale);
}

QSize fittedPixels(QSize picture, FitMode fit, double dispSize, QSizeF frame)
{
    if (picture.isEmpty() || frame.isEmpty() || fit == FitMode::None)
        return picture;
    const double factor = std::min(frame.width() / picture.width(), frame.height() / picture.height());
    // "Big only" leaves a picture that fits at the zoom as it is.
    const bool fits = picture.width() * dispSize <= frame.width() && picture.height() * dispSize <= frame.height();
    // dispSize matters only to "big only"; a picture that would have to be enlarged keeps its own
    // pixels.
    if (factor >= 1 || (fit == FitMode::BigOnly && fits))
        return picture;
    return QSize(int(std::ceil(picture.width() * factor)), int(std::ceil(picture.height() * factor)));
}

} // namespace lv::layout
