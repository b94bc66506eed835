// DrawBrowser: the grid drawn cell by cell for the list, with its stop and redraw protocol, and
// the work that waits for the grid to be idle.
#include "browser/ThumbnailGrid.h"

#include "browser/BandFill.h"
#include "browser/CaptionFit.h"
#include "browser/CellFit.h"
#include "browser/GridMeasures.h"
#include "browser/GridWindow.h"
#include "browser/GridWheel.h"
#include "browser/IconStrip.h"
#include "browser/Selection.h"
#include "browser/SheetCellScaler.h"
#include "browser/SheetCompaction.h"
#include "browser/SheetGeometry.h"
#include "browser/StatusLine.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/GvLink.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"

#include <QTimer>

#include <new>

namespace lv {

namespace {

bool pictButtonDown(const App &app) { return app.window.Thumbnails; }

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

// How long the window must keep its size before a resize counts as ended.
constexpr int ResizeSettleMs = 250;

ThumbnailGrid::ThumbnailGrid(App &app)
    : app_(app), prefetch_(std::make_unique<ThumbnailPrefetch>(app)), band_(std::make_unique<BandFill>(app)),
      sheetCells_(std::make_unique<SheetCellScaler>()), afterDrawing_([this] { return app_.grid.GridBusy; }),
      resizeEnd_(std::make_unique<QTimer>())
{
    resizeEnd_->setSingleShot(true);
    resizeEnd_->setInterval(ResizeSettleMs);
    resizeEnd_->callOnTimeout([this] { Redraw(); });
}
ThumbnailGrid::~ThumbnailGrid() = default;

void ThumbnailGrid::drawDirCell(int c, int x, int y, int w, int h)
{
    const DirEntry &d = app_.list.DirList[c];
    const QString albumFolder = withoutTrailingSlash(app_.cfg.AlbumFolder);
    StripIcon icon = StripIcon::Folder;
    QString caption = d.FileName;
    if (d.DirKind == -1) {
        icon = StripIcon::Album;
        caption.chop(4);
    } else if (!albumFolder.isEmpty() && (d.Folder + d.FileName).compare(albumFolder, Qt::CaseInsensitive) == 0) {
        icon = StripIcon::AlbumFolder;
    }
    LoadIcon(int(icon));
    DrawCell(caption, x, y, w, h, false);
}

void ThumbnailGrid::LoadIcon(int k)
{
    GridState &g = app_.grid;
    const int scale = surfaceScale();
    if (g.PicFolder.isNull() || int(g.PicFolder.devicePixelRatio()) != scale)
        g.PicFolder = makeIconStrip(scale);
    QImage icon = g.PicFolder.copy(StripIconWidth * k * scale, 0, StripIconWidth * scale, StripIconHeight * scale);
    icon.setDevicePixelRatio(scale);
    app_.buffer.PicLoad = icon;
}

void ThumbnailGrid::RedrawAfterResize() { resizeEnd_->start(); }

bool ThumbnailGrid::resizeRedrawPending() const { return resizeEnd_->isActive(); }

void ThumbnailGrid::Redraw()
{
    if (app_.grid.GridBusy)
        app_.grid.RedrawAsked = true;
    else
        DrawBrowser();
}

void ThumbnailGrid::whenIdle(std::function<void()> work)
{
    GridState &g = app_.grid;
    if (g.GridBusy && !g.EditRunning)
        g.StopAsked = true;
    afterDrawing_.whenIdle([this, work = std::move(work)] {
        work();
        // The stopped drawing's cells, after what the work changed.
        if (!app_.grid.GridDone && app_.list.ViewKind > 0)
            Redraw();
    });
}

void ThumbnailGrid::busyEnded() { afterDrawing_.busyEnded(); }

void ThumbnailGrid::DrawBrowser()
{
    // Asked inside a load in GV (a resize's redraw): the grid is drawn once the load has returned.
    if (app_.busy.GvBusy) {
        app_.gv().whenIdle([this] { Redraw(); });
        return;
    }
    drawGrid();
    busyEnded();
}

void ThumbnailGrid::drawGrid()
{
    GridWindow &w = window();
    GridState &g = app_.grid;
    ListState &l = app_.list;
    // Events run after every cell; the window paints the cells drawn meanwhile once a frame.
    const std::unique_ptr<PaintPacing> pacing = w.pacePaints();
    // Events also run between the first steps that take a while (the surface comes from the
    // system page by page); a stop or a redraw they ask is answered as after a cell.
    enum class Asked { Nothing, Stop, Redraw };
    auto letEventsRun = [&] {
        app_.processEvents();
        if (g.StopAsked) {
            g.StopAsked = false;
            g.GridBusy = false;
            return Asked::Stop;
        }
        if (g.RedrawAsked && l.ViewKind > 0) {
            g.RedrawAsked = false;
            return Asked::Redraw;
        }
        return Asked::Nothing;
    };
    for (;;) {
        // 1. The viewport, the bars and the setting read once per drawing.
        g.GridBusy = true;
        g.GridDone = false;
        w.setBarShown(GridBar::Vertical, false);
        w.setBarShown(GridBar::Horizontal, false);
        const QRectF tab = w.tabTw();
        const QRectF vp = w.viewportTw();
        w.placeViewportTw(QRectF(vp.left(), vp.top(), std::max(0.0, tab.width() - grid::ViewportSpareWidth),
                                 std::max(0.0, tab.height() - grid::ViewportSpareHeight)));
        g.HideNames = app_.cfg.ErsName != 0;

        // 2.
        g.PicSelected = QImage(g.CellSize, g.CellSize, QImage::Format_RGB32);
        ClearBrowser();
        w.moveSurface(QPoint(0, 0));
        w.setBarValue(GridBar::Vertical, 0);
        w.setBarValue(GridBar::Horizontal, 0);

        // 3.
        const int cells = l.cellCount();
        app_.mainWindow().status().setProgressMaximum(std::max(1, cells));
        app_.mainWindow().status().setProgressValue(0);

        // The cleared grid shows while the surface for the list is made.
        if (const Asked a = letEventsRun(); a != Asked::Nothing) {
            if (a == Asked::Stop)
                return;
            continue;
        }

        // 4. Columns and rows from the viewport in twips, as the layout measures it.
        const int cellW = g.PicSelected.width();
        const int cellH = g.PicSelected.height();
        const QRectF view = w.viewportTw();
        g.GridCols = std::max(1, int(view.width() / (double(cellW) * app_.twips.perPixelX)));
        g.GridRows = int(view.height() / (double(cellH) * app_.twips.perPixelY)) - 1;
        const int rowsNeeded = (cells + g.GridCols - 1) / g.GridCols;
        const int asked = rowsNeeded * cellH;
        const int made = makeSurface(g.GridCols * cellW, asked, cellH);

        // 5. Too many cells: the surface is at most 32767 pixels tall, and less where that would
        // take more than 256 MB (see maxSurfaceHeight); 546 rows of 60-pixel cells at 1920 wide.
        int drawn = cells;
        if (made < asked) {
            // Once per listing: a resize, a redraw or the filter draw again with the first answer.
            if (g.TooManyAnswer == 0) {
                const MsgAnswer a = app_.dialogs().message(
                    QStringLiteral("絵が多すぎて全ての絵を表示出来ません。\r絵を減らすか絵のサイズを小さくして下さい。\r\r表示出来るとまで表示しますか？"),
                    MsgButtons::YesNo, MsgIcon::Question);
                g.TooManyAnswer = a == MsgAnswer::Yes ? 1 : -1;
            }
            if (g.TooManyAnswer > 0) {
                const int rowsFit = int(vb::roundHalfEven(double(made) / cellH));
                drawn = std::clamp((rowsFit - 1) * g.GridCols, 0, cells);
            } else {
                drawn = 0;
            }
        }

        // The new surface shows before its first cells are drawn.
        if (const Asked a = letEventsRun(); a != Asked::Nothing) {
            if (a == Asked::Stop)
                return;
            continue;
        }

        // 6-7. Folder and album cells.
        int col = 0, row = 0;
        auto advance = [&] {
            if (++col > g.GridCols - 1) {
                col = 0;
                ++row;
            }
        };
        // After a cell in column 0 the surface moves up so that the row being drawn stays in view.
        auto keepRowInView = [&] {
            if (col == 0) {
                const int offset = row < g.GridRows ? 0 : row - g.GridRows;
                w.moveSurface(QPoint(w.surfacePos().x(), -offset * cellH));
            }
        };
        // A grid taller than its image: the band follows the row being drawn.
        cellsDrawn_ = drawn;
        band_->cancel();
        band_->forgetKept();
        // It moves by most of its height at a time, keeping the rows in view.
        auto keepInBand = [&] {
            if (banded() && (row + 1) * cellH > w.imageTop() + w.imageSize().height())
                moveBand(std::max({0, row - g.GridRows - 1, row + 1 - w.imageSize().height() / cellH}) * cellH);
        };
        const int folders = std::min(l.DirCount, drawn);
        for (int c = 0; c < folders; ++c) {
            keepInBand();
            drawDirCell(c, col * cellW, row * cellH, cellW, cellH);
            keepRowInView();
            advance();
            app_.status().ShowStatus(c, StatusProgress);
        }

        // 8. Picture cells; the workers decode ahead of the drawing.
        bool redrawDue = false;
        const bool thumbnails = pictButtonDown(app_);
        const QSize pictureRoom = cellfit::room(cellW, cellH, captionHeight(true));
        prefetch_->begin(pictureRoom);
        // Cells from the sheet are scaled for the cell this many at a time, ahead of the drawing.
        constexpr int SheetCellsAhead = 256;
        sheetCells_->begin(pictureRoom);
        int scaledUpTo = 0;
        const int typeRows = app_.types.TypeLast + 1;
        auto namesRow = [typeRows](int typeNo) {
            return (typeNo >= 0 && typeNo < typeRows) || (typeNo - TypeNoArchive >= 0 && typeNo - TypeNoArchive < typeRows);
        };
        // The drawing comes to every cell: the continuation sheets it will need are read meanwhile.
        if (thumbnails && !banded())
            app_.sheet().continuations().readAhead();
        for (int j = 0; l.DirCount + j < drawn && j < l.PictCount; ++j) {
            const bool decoded = thumbnails && namesRow(l.PictList[j].TypeNo);
            std::optional<CellPicture> ready;
            if (decoded && j >= scaledUpTo) {
                // The dates of the pictures ahead, for their freshness, are read on workers at once
                // (as far ahead as the hand-out of decodes looks), not one by one here.
                app_.sheet().stampAhead(j, 2 * SheetCellsAhead);
                sheetCells_->prepare(l.PictList, j, SheetCellsAhead, app_.sheetState.PicCash);
                scaledUpTo = j + SheetCellsAhead;
            }
            if (decoded) {
                prefetch_->handOut(j);
                ready = prefetch_->take(j);
                if (!ready)
                    app_.sheet().continuations().awaitSheet(l.PictList[j], [&g] { return g.StopAsked || g.RedrawAsked; });
            }
            // A stop or redraw asked while the cell's picture was awaited: the cell is not drawn.
            const bool interrupted = !ready && (g.StopAsked || g.RedrawAsked);
            if (!interrupted) {
            keepInBand();
            try {
                const int x = col * cellW, y = row * cellH;
                if (!decoded)
                    DrawTypeCell(j, x, y, cellW, cellH);
                else
                    DrawPictCell(j, x, y, cellW, cellH, ready ? &*ready : nullptr);
                if (ready && ready->decoded.ok && banded() && j < l.PictCount && !l.PictList[j].Cached)
                    band_->keep(l.PictList[j].path(), *ready);
                if (j < l.PictCount) {
                    PictEntry &e = l.PictList[j];
                    if (app_.types.formatOf(e.TypeNo) != RowFormat::Bitmap)
                        e.ColorBits = 0;
                    // A file that could not be read is not read again for its depth.
                    else if (e.ColorBits == 0 && !(ready && ready->decoded.readError))
                        e.ColorBits = app_.susie().GetColorSize(FileTypes::DiskFile(e.path()),
                                                                ready && ready->decoded.stamped ? &ready->decoded.head : nullptr);
                }
            } catch (const std::exception &) {
                prefetch_->cancel();
                app_.dialogs().message(QStringLiteral("メモリー不足で表示できません。\rウィンドウサイズを小さくするか絵のサイズを小さくして下さい。"),
                                       MsgButtons::Ok, MsgIcon::Critical);
                g.GridBusy = false;
                return;
            }
            // Only the cell just drawn is painted again, not the whole surface.
            w.repaint(QRect(col * cellW, row * cellH, cellW, cellH));
            keepRowInView();
            advance();
            app_.status().ShowStatus(l.DirCount + j, StatusProgress);
            app_.processEvents();
            }
            if (g.RedrawAsked) {
                g.RedrawAsked = false;
                redrawDue = true;
                break;
            }
            if (g.StopAsked) {
                prefetch_->cancel();
                g.StopAsked = false;
                g.GridBusy = false;
                return;
            }
        }
        prefetch_->cancel();
        sheetCells_->begin(QSize());

        // 9. The button as it is now: it may have been released while the loop let events run.
        if (pictButtonDown(app_))
            app_.sheet().SaveSheet(l.PictCount > 0 ? l.PictList[0].Folder : QString());
        // Events ran while the pair was written.
        if (g.StopAsked) {
            g.StopAsked = false;
            g.GridBusy = false;
            return;
        }
        if (g.RedrawAsked) {
            g.RedrawAsked = false;
            redrawDue = true;
        }

        // 10. Closing steps.
        w.moveSurface(QPoint(w.surfacePos().x(), 0));
        bandAround(0, w.viewportSize().height());
        if (app_.window.Tab == tab::Browser) {
            if (l.selCount() == 0 || l.selCount() >= l.SelList.size())
                app_.status().ShowStatus(0, StatusSummary);
            else
                app_.status().ShowStatus(l.SelList[l.selCount()], StatusDescribe);
        }
        g.GridDone = true;
        if (l.PrevSelList.isEmpty())
            l.PrevSelList.resize(1);
        l.PrevSelList[0] = 0;
        LayoutBrowser();
        app_.selection().ShowSelection();
        w.repaint();
        if (redrawDue && l.ViewKind > 0)
            continue;
        g.GridBusy = false;
        return;
    }
}

} // namespace lv
