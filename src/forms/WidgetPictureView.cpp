/*
 * Translates between the viewer's geometry in twips and the pixel geometry of four widgets.
 * geometry reads the state out and apply writes a whole state back, while moveSurface changes only
 * the surface's position. The surface's twips live in left_, top_, width_ and height_, and
 * placeSurface is what turns them into pixels. takeBarChanges compares the bars with the values
 * seen at its previous call.
 */
#include "forms/WidgetPictureView.h"

#include "forms/StretchView.h"
#include "platform/Twips.h"

#include <QScrollBar>

#include <algorithm>

namespace lv {

QRectF WidgetPictureView::geometryTw(const QWidget *w) const
{
    return t_.fromPixels(w->geometry());
}

void WidgetPictureView::placeTw(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(t_.toPixels(left, top, width, height));
}

PictureViewGeometry WidgetPictureView::geometry() const
{
    PictureViewGeometry g;
    const QRectF viewport = geometryTw(w_.PicContena);
    g.viewportWidth = viewport.width();
    g.viewportHeight = viewport.height();
    g.left = left_;
    g.top = top_;
    g.width = width_;
    g.height = height_;
    const auto bar = [](const QScrollBar *s, double length) {
        // isHidden reports the bar's own hidden flag; isVisible would also be false whenever the
        // window around it is not shown.
        return ScrollBarTw{!s->isHidden(), length, s->value(), s->pageStep()};
    };
    g.hBar = bar(w_.HScrlPict, geometryTw(w_.HScrlPict).width());
    g.vBar = bar(w_.VScrlPict, geometryTw(w_.VScrlPict).height());
    return g;
}

// The viewport and the bars keep their present corner, and the bars their thickness; only the
// sizes along the layout come from g. Negative lengths are raised to 0.
void WidgetPictureView::apply(const PictureViewGeometry &g)
{
    const QRectF viewport = geometryTw(w_.PicContena);
    placeTw(w_.PicContena, viewport.left(), viewport.top(), std::max(0.0, g.viewportWidth), std::max(0.0, g.viewportHeight));
    left_ = g.left;
    top_ = g.top;
    width_ = g.width;
    height_ = g.height;
    placeSurface();

    const QRectF h = geometryTw(w_.HScrlPict);
    placeTw(w_.HScrlPict, h.left(), h.top(), std::max(0.0, g.hBar.length), h.height());
    const QRectF v = geometryTw(w_.VScrlPict);
    placeTw(w_.VScrlPict, v.left(), v.top(), v.width(), std::max(0.0, g.vBar.length));
    w_.HScrlPict->setVisible(g.hBar.visible);
    w_.VScrlPict->setVisible(g.vBar.visible);
    w_.HScrlPict->setPageStep(std::max(1, g.hBar.largeChange));
    w_.VScrlPict->setPageStep(std::max(1, g.vBar.largeChange));
    // setValue clamps to the range the bar already has, as no range is set here. A changed value
    // emits valueChanged, so connected handlers can run before apply returns.
    w_.HScrlPict->setValue(g.hBar.value);
    w_.VScrlPict->setValue(g.vBar.value);
}

void WidgetPictureView::moveSurface(double left, double top)
{
    left_ = left;
    top_ = top;
    placeSurface();
}

// Starts from the stored twips each time, so rounding to whole pixels does not add up over many
// moves.
void WidgetPictureView::placeSurface()
{
    w_.ImgStretch->setGeometry(t_.toPixelsX(left_), t_.toPixelsY(top_), std::max(0, t_.toPixelsX(width_)),
                               std::max(0, t_.toPixelsY(height_)));
}

void WidgetPictureView::clearSurface()
{
    w_.ImgStretch->setPicture(QImage(), QRectF());
    w_.ImgStretch->hide();
}

// The source is the whole picture. Its size on screen comes from the surface's geometry, so it is
// apply that zooms.
void WidgetPictureView::showPicture(const QImage &picture)
{
    w_.ImgStretch->setPicture(picture, QRectF(0, 0, picture.width(), picture.height()));
    w_.ImgStretch->show();
}

// Reading resets the comparison: when the horizontal bar goes from 0 to 40, the first call reports
// a horizontal change and the next reports none. Values set by apply or setBarValue count as
// changes too.
PictureView::BarChanges WidgetPictureView::takeBarChanges()
{
    const int h = w_.HScrlPict->value();
    const int v = w_.VScrlPict->value();
    const BarChanges changes{h != lastH_, v != lastV_};
    lastH_ = h;
    lastV_ = v;
    return changes;
}

QScrollBar *WidgetPictureView::bar(Qt::Orientation which) const
{
    return which == Qt::Horizontal ? w_.HScrlPict : w_.VScrlPict;
}

PictureView::KeyBar WidgetPictureView::keyBar(Qt::Orientation which) const
{
    const QScrollBar *s = bar(which);
    return {!s->isHidden(), s->value(), s->maximum(), s->singleStep(), s->pageStep()};
}

void WidgetPictureView::setBarValue(Qt::Orientation which, int value) { bar(which)->setValue(value); }

} // namespace lv
