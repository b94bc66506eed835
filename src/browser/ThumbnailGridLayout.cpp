// The grid's place in the browser tab and its scroll bars, the scroll and the wheel, and the
// "pict" button's change between thumbnails and plain cells.
#include "browser/ThumbnailGrid.h"

#include "browser/BandFill.h"
#include "browser/GridMeasures.h"
#include "browser/GridWheel.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "platform/VbMath.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace lv {

void ThumbnailGrid::LayoutBrowser()
{
    FrmPanel &f = app_.panel();
    GridState &g = app_.grid;
    QScrollBar &vBar = *f.VScrlBrowser;
    QScrollBar &hBar = *f.HScrlBrowser;

    // 1.
    const QRectF tab = f.geometryTw(f.SSTabPanel);
    const QRectF vp = f.geometryTw(f.PicBrowserContena);
    const double viewW = std::max(0.0, tab.width() - grid::ViewportSpareWidth);
    const double viewH = tab.height() - grid::ViewportSpareHeight > 100 ? tab.height() - grid::ViewportSpareHeight : vp.height();
    f.placeTw(f.PicBrowserContena, vp.left(), vp.top(), viewW, viewH);
    vBar.hide();
    hBar.hide();

    // 2.
    const QRectF surfaceTw = f.geometryTw(f.PicBrowser);
    const double W = surfaceTw.width(), H = surfaceTw.height();
    const QRectF vGeo = f.geometryTw(&vBar);
    const QRectF hGeo = f.geometryTw(&hBar);
    double vw = viewW, vh = viewH;
    auto setVHeight = [&](double height) { f.placeTw(&vBar, f.geometryTw(&vBar).left(), f.geometryTw(&vBar).top(), vGeo.width(), height); };
    auto setHWidth = [&](double width) { f.placeTw(&hBar, f.geometryTw(&hBar).left(), f.geometryTw(&hBar).top(), width, hGeo.height()); };
    if (vh < H) {
        if (g.GridDone)
            vBar.show();
        vw -= vGeo.width();
        setVHeight(vh);
    }
    if (vw < W) {
        if (g.GridDone)
            hBar.show();
        vh -= hGeo.height();
        setHWidth(vw);
        if (vh < H) {
            if (g.GridDone)
                vBar.show();
            vw = viewW - vGeo.width();
            if (vh > 100)
                setVHeight(vh);
            setHWidth(vw);
        }
    }

    // 3.
    if (!vBar.isHidden()) {
        vBar.setPageStep(int(vb::roundHalfEven(vh / H * 1000)));
        const QRectF now = f.geometryTw(f.PicBrowserContena);
        f.placeTw(f.PicBrowserContena, now.left(), now.top(), vw, now.height());
    } else if (g.GridDone) {
        f.PicBrowser->move(f.PicBrowser->x(), 0);
        vBar.setValue(0);
    }
    if (!hBar.isHidden()) {
        hBar.setPageStep(int(vb::roundHalfEven(vw / W * 1000)));
        const QRectF now = f.geometryTw(f.PicBrowserContena);
        f.placeTw(f.PicBrowserContena, now.left(), now.top(), now.width(), vh);
    } else if (g.GridDone) {
        f.PicBrowser->move(0, f.PicBrowser->y());
        hBar.setValue(0);
    }

    // A grid taller than its image scrolls by pixels: 0 to 1000 cannot reach every row of it.
    if (banded()) {
        const int view = f.PicBrowserContena->height();
        vBar.setRange(0, std::max(0, f.PicBrowser->height() - view));
        vBar.setPageStep(std::max(1, view));
    } else if (vBar.maximum() != 1000) {
        vBar.setRange(0, 1000);
    }

    // 4.
    const int cellH = g.PicSelected.isNull() ? g.CellSize : g.PicSelected.height();
    g.GridRows = int(f.geometryTw(f.PicBrowserContena).height() / (double(cellH) * app_.twips.perPixelY)) - 1;
}

int ThumbnailGrid::surfaceWidth() const
{
    return app_.panel().PicBrowser->width();
}

void ThumbnailGrid::BrowserScrolled()
{
    FrmPanel &f = app_.panel();
    const QWidget &view = *f.PicBrowserContena;
    const SurfaceWidget &s = *f.PicBrowser;
    const double left = (view.width() - s.width()) / 1000.0 * f.HScrlBrowser->value();
    if (banded()) {
        const int top = f.VScrlBrowser->value();
        f.PicBrowser->move(int(vb::roundHalfEven(left)), -top);
        if (!app_.grid.GridBusy)
            bandAround(top, top + view.height());
        else if (app_.grid.EditRunning)
            band_->markStale();   // the band follows the view once the edit has ended
        return;
    }
    const double top = (view.height() - s.height()) / 1000.0 * f.VScrlBrowser->value();
    f.PicBrowser->move(int(vb::roundHalfEven(left)), int(vb::roundHalfEven(top)));
}

bool ThumbnailGrid::BrowserWheel(const QWheelEvent &event)
{
    FrmPanel &f = app_.panel();
    const QPoint angle = event.angleDelta();
    const bool sideways = (event.modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
    QScrollBar *bar = nullptr;
    if (!sideways)
        bar = !f.VScrlBrowser->isHidden() ? f.VScrlBrowser : (!f.HScrlBrowser->isHidden() ? f.HScrlBrowser : nullptr);
    else if (!f.HScrlBrowser->isHidden())
        bar = f.HScrlBrowser;
    if (!bar)
        return false;
    const bool vertical = bar == f.VScrlBrowser;
    const int hidden = vertical ? f.PicBrowser->height() - f.PicBrowserContena->height()
                                : f.PicBrowser->width() - f.PicBrowserContena->width();
    const int cellHeight = app_.grid.PicSelected.isNull() ? app_.grid.CellSize : app_.grid.PicSelected.height();
    gridwheel::scroll(*bar, angle.y() != 0 ? angle.y() : angle.x(), gridwheel::linePixels(cellHeight),
                      QApplication::wheelScrollLines(), hidden);
    return true;
}

void ThumbnailGrid::PictClick()
{
    GridState &g = app_.grid;
    const ListState &l = app_.list;
    if (app_.window.Thumbnails) {
        g.CellSize = app_.cfg.PictSize;
        if (app_.sheet.SheetFile.isEmpty()) {
            if (l.ViewKind == int(ViewKindCode::Folder))
                app_.cache().LoadFolderSheet(QStringLiteral("PictureReDraw"));
            else if (l.ViewKind == int(ViewKindCode::Album))
                app_.cache().LoadAlbumSheet(QStringLiteral("PictureReDraw"));
        }
    } else {
        g.CellSize = grid::UnthumbnailedCell;
    }
    if (l.ViewKind > 0)
        Redraw();
}

} // namespace lv
