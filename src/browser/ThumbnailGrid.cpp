#include "browser/ThumbnailGrid.h"

#include "browser/BandFill.h"
#include "browser/CaptionFit.h"
#include "browser/CellFit.h"
#include "browser/GridMeasures.h"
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
#include "browser/GridWindow.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/GvLink.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <cstring>
#include <deque>
#include <new>

namespace lv {

namespace {


// The surface is ours to size: it never takes more than 256 MB (four bytes a pixel) and is never
// taller than 32767 pixels, so that a 1920-pixel-wide grid holds up to 32767 rows of pixels
// (about 546 rows of 60-pixel cells) before the question of too many cells is asked.
constexpr qint64 MaxSurfaceBytes = qint64(256) * 1024 * 1024;
constexpr int MaxSurfaceRows = 32767;
// A taller grid keeps only a band of rows in its image: this many viewports of them. The widget
// itself is the whole grid's size, up to the tallest a widget can be.
constexpr int BandViewports = 3;
constexpr int MaxWidgetHeight = 16777215;

bool pictButtonDown(const App &app) { return app.window.Thumbnails; }

// A new surface comes from the system a page at a time as it is first written: its rows are
// filled in bands on the pool, so that the pages are fetched on every core at once.
void fillInBands(QImage &image, const QColor &colour)
{
    if (image.depth() != 32) {
        image.fill(colour);
        return;
    }
    // The pixel that fill() writes in this format.
    QImage one(1, 1, image.format());
    one.fill(colour);
    const QRgb pixel = reinterpret_cast<const QRgb *>(one.constBits())[0];
    constexpr int BandRows = 128;
    QList<int> tops;
    for (int top = 0; top < image.height(); top += BandRows)
        tops.append(top);
    uchar *bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    QtConcurrent::blockingMap(tops, [=](int top) {
        for (int y = top; y < std::min(height, top + BandRows); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * line);
            std::fill(row, row + width, pixel);
        }
    });
}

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

void ThumbnailGrid::setSurfaceLimits(int imageHeight, int surfaceHeight)
{
    imageLimit_ = imageHeight;
    surfaceLimit_ = surfaceHeight;
}

GridWindow &ThumbnailGrid::window() const { return app_.mainWindow().grid(); }

bool ThumbnailGrid::banded() const
{
    const GridWindow &w = window();
    return !w.image().isNull() && w.surfaceSize().height() > w.imageSize().height();
}

int ThumbnailGrid::maxSurfaceHeight(int width)
{
    return int(std::min<qint64>(MaxSurfaceRows, MaxSurfaceBytes / (4 * qint64(std::max(1, width)))));
}

QImage &ThumbnailGrid::surface() { return window().image(); }

int ThumbnailGrid::surfaceScale() const { return app_.hasPanel() ? window().scale() : 1; }

int ThumbnailGrid::makeSurface(int width, int height, int cellHeight)
{
    GridWindow &w = window();
    // The bounds are of the memory taken: a HiDPI image takes scale² bytes a logical pixel.
    const int scale = w.scale();
    int imageMost = maxSurfaceHeight(width * scale) / scale;
    if (imageLimit_ > 0)
        imageMost = std::min(imageMost, imageLimit_);
    const int made = std::min(height, surfaceLimit_ > 0 ? surfaceLimit_ : MaxWidgetHeight);
    int imageHeight = std::min(made, imageMost);
    if (made > imageMost) {
        // Whole rows, a few viewports of them, around the ones in view.
        const int cellH = std::max(1, cellHeight);
        const int viewRows = w.viewportSize().height() / cellH + 1;
        imageHeight = std::min(made, std::max(1, std::min(imageMost / cellH, BandViewports * viewRows)) * cellH);
    }
    QImage &image = w.image();
    image = QImage();
    w.setImageTop(0);
    if (width > 0 && imageHeight > 0) {
        try {
            image = w.makeImage(QSize(width, imageHeight));
        } catch (const std::bad_alloc &) {
            image = QImage();
        }
        if (!image.isNull())
            fillInBands(image, lines::GridGrey);
    }
    w.resizeSurface(QSize(width, image.isNull() ? 0 : made));
    w.repaint();
    return image.isNull() ? 0 : made;
}

void ThumbnailGrid::moveBand(int top)
{
    GridWindow &w = window();
    QImage &image = w.image();
    const int old = w.imageTop();
    if (image.isNull() || top == old)
        return;
    // The rows both bands hold move within the image; the others show the background. Rows
    // are logical; the image holds `scale` lines of bytes for each.
    const QSize size = w.imageSize();
    const int height = size.height();
    const int scale = std::max(1, int(image.devicePixelRatio()));
    const qsizetype line = image.bytesPerLine() * scale;
    uchar *bits = image.bits();
    const int from = std::max(top, old), to = std::min(top, old) + height;
    if (from < to)
        std::memmove(bits + (from - top) * line, bits + (from - old) * line, size_t(to - from) * size_t(line));
    QPainter p(&image);
    if (from < to) {
        if (top < old)
            p.fillRect(0, 0, size.width(), from - top, lines::GridGrey);
        else
            p.fillRect(0, to - top, size.width(), height - (to - top), lines::GridGrey);
    } else {
        p.fillRect(QRect(QPoint(0, 0), size), lines::GridGrey);
    }
    p.end();
    w.setImageTop(top);
    w.repaint();
}

void ThumbnailGrid::bandAround(int top, int bottom, bool all)
{
    if (!banded() || bandPainting_)
        return;
    GridWindow &w = window();
    const int height = w.imageSize().height();
    if (!all && top >= w.imageTop() && bottom <= w.imageTop() + height)
        return;
    const GridState &g = app_.grid;
    const int cellH = std::max(1, g.PicSelected.height());
    const int lastTop = std::max(0, (w.surfaceSize().height() - height + cellH - 1) / cellH * cellH);
    const int newTop = std::clamp((std::max(0, (top + bottom - height) / 2)) / cellH * cellH, 0, lastTop);
    const int oldTop = w.imageTop();
    moveBand(newTop);
    // What waits for cells that left the band is dropped; the rows in view come first.
    const int cols = std::max(1, g.GridCols);
    const int firstRow = newTop / cellH, endRow = (newTop + height + cellH - 1) / cellH;
    const int middleRow = std::clamp((top + bottom) / 2 / cellH, firstRow, std::max(firstRow, endRow - 1));
    band_->keepOnly(firstRow * cols, endRow * cols, middleRow * cols);
    std::vector<int> rows;
    for (int row = firstRow; row * cellH < newTop + height; ++row) {
        const int y = row * cellH;
        if (all || y < oldTop || y + cellH > oldTop + height)
            rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [middleRow](int a, int b) { return std::abs(a - middleRow) < std::abs(b - middleRow); });
    // The rows the band did not hold before are drawn again, then the frames over them.
    bandPainting_ = true;
    if (all) {
        QPainter p(&w.image());
        p.fillRect(QRect(QPoint(0, 0), w.imageSize()), lines::GridGrey);
    }
    const int viewFirst = top / cellH, viewEnd = (bottom + cellH - 1) / cellH;
    for (int row : rows)
        paintCells(row * cols, (row + 1) * cols, row >= viewFirst && row < viewEnd);
    app_.selection().ShowSelection();
    bandPainting_ = false;
    band_->start();
    w.repaint();
}

void ThumbnailGrid::RepaintBand()
{
    if (!banded() || app_.grid.GridBusy)
        return;
    const GridWindow &w = window();
    band_->cancel();
    const int top = -w.surfacePos().y();
    bandAround(top, top + w.viewportSize().height(), true);
}

void ThumbnailGrid::paintCells(int firstCell, int endCell, bool now)
{
    const GridState &g = app_.grid;
    const ListState &l = app_.list;
    const int cellW = g.PicSelected.width(), cellH = g.PicSelected.height();
    const int cols = std::max(1, g.GridCols);
    const bool thumbnails = pictButtonDown(app_);
    const int typeRows = app_.types.TypeLast + 1;
    const QSize room = cellfit::room(cellW, cellH, captionHeight(true));
    for (int c = firstCell; c < std::min(endCell, cellsDrawn_) && c < l.cellCount(); ++c) {
        const int x = (c % cols) * cellW, y = (c / cols) * cellH;
        if (c < l.DirCount) {
            drawDirCell(c, x, y, cellW, cellH);
            continue;
        }
        const int j = c - l.DirCount;
        const int typeNo = l.PictList[j].TypeNo;
        const bool namesRow = (typeNo >= 0 && typeNo < typeRows) || (typeNo - TypeNoArchive >= 0 && typeNo - TypeNoArchive < typeRows);
        if (!thumbnails || !namesRow) {
            DrawTypeCell(j, x, y, cellW, cellH);
            continue;
        }
        // A picture at hand is drawn now; one that must be decoded again waits for the fill. A name
        // too long for any file has no picture kept, and its path (megabytes) is not joined.
        const PictEntry &e = l.PictList[j];
        const CellPicture *kept = FileTypes::CanNameAFile(e.Folder, e.FileName) ? band_->kept(e.path()) : nullptr;
        const bool atHand = kept || app_.cache().IsFresh(e);
        if (atHand && now)
            DrawPictCell(j, x, y, cellW, cellH, kept);
        else
            band_->add(c, room, atHand);
    }
}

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

void ThumbnailGrid::ClearBrowser()
{
    GridWindow &w = window();
    if (!w.image().isNull())
        w.image().fill(lines::GridGrey);
    w.repaint();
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
            app_.cache().continuations().readAhead();
        for (int j = 0; l.DirCount + j < drawn && j < l.PictCount; ++j) {
            const bool decoded = thumbnails && namesRow(l.PictList[j].TypeNo);
            std::optional<CellPicture> ready;
            if (decoded && j >= scaledUpTo) {
                // The dates of the pictures ahead, for their freshness, are read on workers at once
                // (as far ahead as the hand-out of decodes looks), not one by one here.
                app_.cache().stampAhead(j, 2 * SheetCellsAhead);
                sheetCells_->prepare(l.PictList, j, SheetCellsAhead, app_.sheet.PicCash);
                scaledUpTo = j + SheetCellsAhead;
            }
            if (decoded) {
                prefetch_->handOut(j);
                ready = prefetch_->take(j);
                if (!ready)
                    app_.cache().continuations().awaitSheet(l.PictList[j], [&g] { return g.StopAsked || g.RedrawAsked; });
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
            app_.cache().SaveSheet(l.PictCount > 0 ? l.PictList[0].Folder : QString());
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
