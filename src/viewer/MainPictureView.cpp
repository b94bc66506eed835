/*
 * Translates between the main window's widgets and the twip geometry that the layouts compute
 * with. A layout reads a snapshot through frame() and geometry(), changes it and hands it back to
 * apply(), while scrolling takes the shorter way through moveSurface(). The surface's exact place
 * is kept in members here, so the pixel rounding of the widget is not read back into later
 * layouts.
 */
#include "viewer/MainPictureView.h"

#include "forms/FrmPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "platform/Twips.h"

#include <QScrollBar>

#include <algorithm>

namespace lv {

namespace {
// The viewport's room inside the tab control, as the window layout leaves it.
constexpr double SpareWidth = 120;
constexpr double SpareHeight = 420;
} // namespace

PictureViewFrame MainPictureView::frame() const
{
    const QRectF tab = f_.geometryTw(f_.SSTabPanel);
    const QRectF viewport = f_.geometryTw(f_.PicContena);
    PictureViewFrame fr;
    fr.fullScreen = false;
    fr.areaWidth = tab.width() - SpareWidth;
    fr.areaHeight = tab.height() - SpareHeight;
    // The fits read the viewport as it stands, so room still given to a scroll bar would shrink
    // their frame; PictureDisplay::show resets the viewport before it lays out.
    fr.fitWidth = viewport.width();
    fr.fitHeight = viewport.height();
    fr.centreWidth = viewport.width();
    fr.centreHeight = viewport.height();
    fr.vBarWidth = f_.geometryTw(f_.VScrlPict).width();
    fr.hBarHeight = f_.geometryTw(f_.HScrlPict).height();
    return fr;
}

PictureViewGeometry MainPictureView::geometry() const
{
    PictureViewGeometry g;
    const QRectF viewport = f_.geometryTw(f_.PicContena);
    g.viewportWidth = viewport.width();
    g.viewportHeight = viewport.height();
    g.left = left_;
    g.top = top_;
    g.width = width_;
    g.height = height_;
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be false
    // while a parent is not showing.
    const auto bar = [](const QScrollBar *s, double length) {
        return ScrollBarTw{!s->isHidden(), length, s->value(), s->pageStep()};
    };
    g.hBar = bar(f_.HScrlPict, f_.geometryTw(f_.HScrlPict).width());
    g.vBar = bar(f_.VScrlPict, f_.geometryTw(f_.VScrlPict).height());
    return g;
}

void MainPictureView::apply(const PictureViewGeometry &g)
{
    const QRectF viewport = f_.geometryTw(f_.PicContena);
    // A tab narrower than the spare room gives a negative area (100 twips less 120 is -20), which
    // is held at 0 here.
    f_.placeTw(f_.PicContena, viewport.left(), viewport.top(), std::max(0.0, g.viewportWidth), std::max(0.0, g.viewportHeight));
    left_ = g.left;
    top_ = g.top;
    width_ = g.width;
    height_ = g.height;
    placeSurface();

    const QRectF h = f_.geometryTw(f_.HScrlPict);
    f_.placeTw(f_.HScrlPict, h.left(), h.top(), std::max(0.0, g.hBar.length), h.height());
    const QRectF v = f_.geometryTw(f_.VScrlPict);
    f_.placeTw(f_.VScrlPict, v.left(), v.top(), v.width(), std::max(0.0, g.vBar.length));
    f_.HScrlPict->setVisible(g.hBar.visible);
    f_.VScrlPict->setVisible(g.vBar.visible);
    f_.HScrlPict->setPageStep(std::max(1, g.hBar.largeChange));
    f_.VScrlPict->setPageStep(std::max(1, g.vBar.largeChange));
    f_.HScrlPict->setValue(g.hBar.value);
    f_.VScrlPict->setValue(g.vBar.value);
}

void MainPictureView::moveSurface(double left, double top)
{
    left_ = left;
    top_ = top;
    placeSurface();
}

void MainPictureView::placeSurface()
{
    const Twips &t = f_.twips();
    f_.ImgStretch->setGeometry(t.toPixelsX(left_), t.toPixelsY(top_), std::max(0, t.toPixelsX(width_)),
                               std::max(0, t.toPixelsY(height_)));
}

void MainPictureView::clearSurface()
{
    f_.ImgStretch->setPicture(QImage(), QRectF());
    f_.ImgStretch->hide();
}

void MainPictureView::showPicture(const QImage &picture)
{
    f_.ImgStretch->setPicture(picture, QRectF(0, 0, picture.width(), picture.height()));
    f_.ImgStretch->show();
}

PictureView::BarChanges MainPictureView::takeBarChanges()
{
    const int h = f_.HScrlPict->value();
    const int v = f_.VScrlPict->value();
    // Remembering the values makes each change count once: a move from 0 to 250 is reported by
    // this call and not by the next.
    const BarChanges changes{h != lastH_, v != lastV_};
    lastH_ = h;
    lastV_ = v;
    return changes;
}

} // namespace lv
