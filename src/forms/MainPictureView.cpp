/*
 * Measures the picture tab in twips for the picture view, reading the panel's widgets anew at
 * every call, so nothing here goes stale after a resize.
 */
#include "forms/MainPictureView.h"

#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QScrollBar>

namespace lv {

namespace {
// The viewport's room inside the tab control, as the window layout leaves it.
constexpr double SpareWidth = 120;
constexpr double SpareHeight = 420;
} // namespace

MainPictureView::MainPictureView(FrmPanel &panel)
    : WidgetPictureView(panel.twips(), {panel.PicContena, panel.ImgStretch, panel.HScrlPict, panel.VScrlPict}), f_(panel)
{
}

PictureViewFrame MainPictureView::frame() const
{
    const QRectF tab = f_.geometryTw(f_.SSTabPanel);
    const QRectF viewport = f_.geometryTw(f_.PicContena);
    PictureViewFrame fr;
    fr.fullScreen = false;
    // Taken from the tab control, not from the viewport, so the area does not shrink with the
    // viewport: a tab 9000 wide leaves 8880.
    fr.areaWidth = tab.width() - SpareWidth;
    fr.areaHeight = tab.height() - SpareHeight;
    fr.fitWidth = viewport.width();
    fr.fitHeight = viewport.height();
    fr.centreWidth = viewport.width();
    fr.centreHeight = viewport.height();
    fr.vBarWidth = f_.geometryTw(f_.VScrlPict).width();
    fr.hBarHeight = f_.geometryTw(f_.HScrlPict).height();
    return fr;
}

} // namespace lv
