// The grid's place in the browser tab and its scroll bars, the scroll and the wheel, and the
// "pict" button's change between thumbnails and plain cells.
#include "browser/ThumbnailGrid.h"

#include "browser/BandFill.h"
#include "browser/GridMeasures.h"
#include "browser/GridWheel.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "browser/GridWindow.h"
#include "core/MainWindow.h"
#include "platform/VbMath.h"

#include <QWheelEvent>

#include <optional>

namespace lv {

// Fits the viewport to the tab and decides which scroll bars the surface needs. It works in twips,
// the banded scroll range apart, and leaves GridRows for the new view height. The surface must
// already have its final size, since both bars are judged against it.
void ThumbnailGrid::LayoutBrowser()
{
    GridWindow &w = window();
    GridState &g = app_.grid;
    constexpr GridBar vBar = GridBar::Vertical, hBar = GridBar::Horizontal;

    // 1.
    const QRectF tab = w.tabTw();
    const QRectF vp = w.viewportTw();
    const double viewW = std::max(0.0, tab.width() - grid::ViewportSpareWidth);
    // A tab that leaves 100 twips or less keeps the viewport's present height.
    const double viewH = tab.height() - grid::ViewportSpareHeight > 100 ? tab.height() - grid::ViewportSpareHeight : vp.height();
    w.placeViewportTw(QRectF(vp.left(), vp.top(), viewW, viewH));
    // Both bars are hidden first, so that barShown() in step 3 tells only what this pass decided.
    w.setBarShown(vBar, false);
    w.setBarShown(hBar, false);

    // 2.
    const QRectF surfaceTw = w.surfaceTw();
    const double W = surfaceTw.width(), H = surfaceTw.height();
    const QRectF vGeo = w.barTw(vBar);
    const QRectF hGeo = w.barTw(hBar);
    double vw = viewW, vh = viewH;
    auto setVHeight = [&](double height) { w.placeBarTw(vBar, QRectF(w.barTw(vBar).topLeft(), QSizeF(vGeo.width(), height))); };
    auto setHWidth = [&](double width) { w.placeBarTw(hBar, QRectF(w.barTw(hBar).topLeft(), QSizeF(width, hGeo.height()))); };
    if (vh < H) {
        // Until GridDone is set the bar stays hidden, yet its room is still taken off in the
        // reckoning.
        if (g.GridDone)
            w.setBarShown(vBar, true);
        vw -= vGeo.width();
        setVHeight(vh);
    }
    if (vw < W) {
        if (g.GridDone)
            w.setBarShown(hBar, true);
        vh -= hGeo.height();
        setHWidth(vw);
        // The horizontal bar costs height, so a grid that just fitted may now need the vertical
        // bar too: with a view of 3000, a surface of 2900 and a bar of 255, only 2745 is left. The
        // width is taken from viewW again, so that the vertical bar is not subtracted twice.
        if (vh < H) {
            if (g.GridDone)
                w.setBarShown(vBar, true);
            vw = viewW - vGeo.width();
            if (vh > 100)
                setVHeight(vh);
            setHWidth(vw);
        }
    }

    // 3.
    if (w.barShown(vBar)) {
        w.setBarPageStep(vBar, int(vb::roundHalfEven(vh / H * 1000)));
        const QRectF now = w.viewportTw();
        w.placeViewportTw(QRectF(now.left(), now.top(), vw, now.height()));
    } else if (g.GridDone) {
        // Without a bar nothing could bring a shifted surface back, so this axis returns to its
        // origin.
        w.moveSurface(QPoint(w.surfacePos().x(), 0));
        w.setBarValue(vBar, 0);
    }
    if (w.barShown(hBar)) {
        w.setBarPageStep(hBar, int(vb::roundHalfEven(vw / W * 1000)));
        const QRectF now = w.viewportTw();
        w.placeViewportTw(QRectF(now.left(), now.top(), now.width(), vh));
    } else if (g.GridDone) {
        w.moveSurface(QPoint(0, w.surfacePos().y()));
        w.setBarValue(hBar, 0);
    }

    // A grid taller than its image scrolls by pixels: 0 to 1000 cannot reach every row of it.
    if (banded()) {
        const int view = w.viewportSize().height();
        // One step is one pixel: a surface of 40000 in a view of 800 gets 0 to 39200, where 1000
        // steps would skip about 39 rows each.
        w.setBarRange(vBar, 0, std::max(0, w.surfaceSize().height() - view));
        w.setBarPageStep(vBar, std::max(1, view));
    } else if (w.barMaximum(vBar) != 1000) {
        // BrowserScrolled divides by 1000 for a grid without a band, so the range a banded grid
        // left must go.
        w.setBarRange(vBar, 0, 1000);
    }

    // 4.
    const int cellH = g.PicSelected.isNull() ? g.CellSize : g.PicSelected.height();
    // Whole rows in view, less one: 9000 twips at 15 a pixel with 120-pixel cells hold 5, giving
    // 4.
    g.GridRows = int(w.viewportTw().height() / (double(cellH) * app_.twips.perPixelY)) - 1;
}

int ThumbnailGrid::surfaceWidth() const
{
    return window().surfaceSize().width();
}

void ThumbnailGrid::BrowserScrolled()
{
    GridWindow &w = window();
    const QSize view = w.viewportSize();
    const QSize s = w.surfaceSize();
    // The offset is zero or negative: a view of 800 over a surface of 2000 at value 500 gives
    // -600, and 1000 brings the far edge into view.
    const double left = (view.width() - s.width()) / 1000.0 * w.barValue(GridBar::Horizontal);
    if (banded()) {
        const int top = w.barValue(GridBar::Vertical);
        w.moveSurface(QPoint(int(vb::roundHalfEven(left)), -top));
        // Cells are not painted into the band while the grid is busy; bandAround itself returns at
        // once if the band still covers the view.
        if (!app_.grid.GridBusy)
            bandAround(top, top + view.height());
        else if (app_.grid.EditRunning)
            band_->markStale();   // the band follows the view once the edit has ended
        return;
    }
    const double top = (view.height() - s.height()) / 1000.0 * w.barValue(GridBar::Vertical);
    w.moveSurface(QPoint(int(vb::roundHalfEven(left)), int(vb::roundHalfEven(top))));
}

bool ThumbnailGrid::BrowserWheel(const QWheelEvent &event)
{
    GridWindow &w = window();
    const QPoint angle = event.angleDelta();
    const bool sideways = (event.modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
    std::optional<GridBar> bar;
    // A plain turn falls back to the horizontal bar when there is no vertical one, but a sideways
    // turn never moves the vertical bar.
    if (!sideways && w.barShown(GridBar::Vertical))
        bar = GridBar::Vertical;
    else if (w.barShown(GridBar::Horizontal))
        bar = GridBar::Horizontal;
    if (!bar)
        return false;
    const bool vertical = *bar == GridBar::Vertical;
    const QSize surface = w.surfaceSize(), view = w.viewportSize();
    // The pixels out of view are what the bar's whole range stands for, be it 1000 steps or, when
    // banded, the pixels themselves.
    const int hidden = vertical ? surface.height() - view.height() : surface.width() - view.width();
    const int cellHeight = app_.grid.PicSelected.isNull() ? app_.grid.CellSize : app_.grid.PicSelected.height();
    const int value = gridwheel::valueAfterTurn(w.barValue(*bar), w.barMaximum(*bar), angle.y() != 0 ? angle.y() : angle.x(),
                                                gridwheel::linePixels(cellHeight), w.wheelLines(), hidden);
    w.setBarValue(*bar, value);
    return true;
}

void ThumbnailGrid::PictClick()
{
    GridState &g = app_.grid;
    const ListState &l = app_.list;
    if (app_.window.Thumbnails) {
        g.CellSize = app_.cfg.PictSize;
        // A sheet is loaded only while none is named, and before Redraw, whose cells may then come
        // from it.
        if (app_.sheetState.SheetFile.isEmpty()) {
            if (l.ViewKind == int(ViewKindCode::Folder))
                app_.sheet().LoadFolderSheet(QStringLiteral("PictureReDraw"));
            else if (l.ViewKind == int(ViewKindCode::Album))
                app_.sheet().LoadAlbumSheet(QStringLiteral("PictureReDraw"));
        }
    } else {
        g.CellSize = grid::UnthumbnailedCell;
    }
    if (l.ViewKind > 0)
        Redraw();
}

} // namespace lv
