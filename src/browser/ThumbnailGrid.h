#pragma once
// The browser's grid of cells: folders and albums as icons, pictures as thumbnails. DrawBrowser is
// in ThumbnailGrid.cpp, the surface and the band in ThumbnailGridSurface.cpp, the cells and the
// sheet in ThumbnailGridCells.cpp, the grid's place, scrolling and the "pict" button in
// ThumbnailGridLayout.cpp.
#include "core/WaitingWork.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QImage;
class QTimer;
class QWheelEvent;

namespace lv {

class App;
struct PictEntry;
class BandFill;
class GridWindow;
class SheetCellScaler;
class ThumbnailPrefetch;
struct CellPicture;

class ThumbnailGrid
{
public:
    explicit ThumbnailGrid(App &app);
    ~ThumbnailGrid();

    // Lays out and draws the whole grid of a folder or album view.
    void DrawBrowser();
    // Draws the grid again, or asks the running drawing to start over.
    void Redraw();
    // Runs `work` now when the grid is not busy; otherwise stops a running drawing (an album
    // edit is let finish) and runs `work` once it has returned, then draws the cells the stopped
    // drawing left undrawn.
    void whenIdle(std::function<void()> work);
    // The grid's drawing or an album edit has returned: what waits for the grid runs.
    void busyEnded();
    void LayoutBrowser();
    // The grid surface's width in (logical) pixels.
    int surfaceWidth() const;
    void DrawCell(const QString &text, int x, int y, int cellWidth, int cellHeight, bool isPicture);
    // Device pixels a logical pixel of the grid surface (1 but on a HiDPI screen): pictures
    // for the cells and the sheet are made that much finer.
    int surfaceScale() const;
    // `ready`: the picture decoded ahead by a worker, taken in place of decoding it here.
    void DrawPictCell(int index, int x, int y, int width, int height, const CellPicture *ready = nullptr);
    void DrawTypeCell(int index, int x, int y, int width, int height);
    void AddToSheet(int index);
    void CopyFromSheet(int index);

    // Puts icon `k` of the icon strip into the load buffer (32 by 27 pixels).
    void LoadIcon(int k);
    // Clears the grid surface to the background colour.
    void ClearBrowser();
    // The Change event of the browser's scroll bars.
    void BrowserScrolled();
    // A resize that changes the columns draws the grid again once the resize has ended (no
    // further resize for a moment), for the window's final size, never in the middle of a drag.
    void RedrawAfterResize();
    bool resizeRedrawPending() const;
    // The wheel over the grid moves the bar that shows by whole lines (see GridWheel).
    bool BrowserWheel(const QWheelEvent &event);
    // The toolbar button `pict`: thumbnails on or off.
    void PictClick();

    // The tallest surface the grid makes for a given width, in pixels.
    static int maxSurfaceHeight(int width);

    // The workers that decode ahead of the drawing.
    ThumbnailPrefetch &prefetch() { return *prefetch_; }

    // A grid taller than the tallest image keeps a band of rows around the ones in view in its
    // image, and the scroll bars move by pixels; the question of too many cells is only asked
    // beyond the tallest surface. Tests lower both limits (0 keeps the program's own).
    void setSurfaceLimits(int imageHeight, int surfaceHeight);
    bool banded() const;
    // The cells of the band that wait for their pictures, and the pictures kept beside the sheet.
    BandFill &band() { return *band_; }
    // Moves the band around the rows in view and draws all its rows again from the list.
    void RepaintBand();

    // Called as a picture's cell is about to be drawn, with its entry, where a user's event can
    // arrive in the middle of a drawing (the cell's file is no longer looked at there when a
    // worker has read it): tests act there as the user would.
    std::function<void(const PictEntry &)> onPictureCell;

private:
    // A picture of `source` pixels scaled to a size by `scaled`, drawn into a cell or the sheet.
    using Scaler = std::function<QImage(QSize)>;
    void drawCellFrom(const QString &text, int x, int y, int w, int h, bool isPicture, QSize source, const Scaler &scaled);
    void placeInSheet(int index, QSize source, const Scaler &scaled);
    // The height of a cell's caption in the surface's font, 0 when the cell has none.
    int captionHeight(bool isPicture);
    // Sizes the surface; the height read back may be smaller than the one asked for.
    int makeSurface(int width, int height, int cellHeight);
    // The band: the image holds the surface's rows from `top` on; what it held of them stays.
    void moveBand(int top);
    // Keeps the rows from `top` to `bottom` (surface pixels) in the band, drawing the cells that
    // come into it again: from the sheet or the pictures kept beside it at once, the others
    // through the band's fill as their decodes arrive. `all` draws every row of the band.
    void bandAround(int top, int bottom, bool all = false);
    // `now`: pictures at hand are drawn at once (the rows in view); else they wait their turn.
    void paintCells(int firstCell, int endCell, bool now = true);
    void drawDirCell(int c, int x, int y, int w, int h);
    void drawGrid();
    void printCentred(const QString &word, int x, int y, int w, int h);
    QImage &surface();
    // The surface and the bars as the main window shows them.
    GridWindow &window() const;

    App &app_;
    std::unique_ptr<ThumbnailPrefetch> prefetch_;
    std::unique_ptr<BandFill> band_;
    std::unique_ptr<SheetCellScaler> sheetCells_;
    WaitingWork afterDrawing_;
    int imageLimit_ = 0;
    int surfaceLimit_ = 0;
    int cellsDrawn_ = 0;          // cells the last drawing covers (the band draws no others)
    bool bandPainting_ = false;
    std::unique_ptr<QTimer> resizeEnd_;
};

} // namespace lv
