// The grid's surface and its band: the surface sized for the list, and for a grid taller than
// the tallest image the band of rows around those in view, moved and drawn again as the view moves.
#include "browser/ThumbnailGrid.h"

#include "browser/BandFill.h"
#include "browser/CellFit.h"
#include "browser/GridWindow.h"
#include "browser/Selection.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "sources/FileTypes.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <cstring>
#include <new>

namespace lv {

namespace {

// The surface is ours to size: it never takes more than 256 MB (four bytes a pixel) and is never
// taller than 32767 pixels, so that a 1920-pixel-wide grid holds up to 32767 rows of pixels
// (about 546 rows of 60-pixel cells) before the question of too many cells is asked.
constexpr qint64 MaxSurfaceBytes = qint64(256) * 1024 * 1024;
constexpr int MaxSurfaceRows = 32767;
// A taller grid keeps only a band of rows in its image: this many viewports of them. The surface
// itself is the whole grid's size, up to the tallest a widget can be.
constexpr int BandViewports = 3;
constexpr int MaxWidgetHeight = 16777215;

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

} // namespace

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
    const bool thumbnails = app_.window.Thumbnails;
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
        const bool atHand = kept || app_.sheet().IsFresh(e);
        if (atHand && now)
            DrawPictCell(j, x, y, cellW, cellH, kept);
        else
            band_->add(c, room, atHand);
    }
}

void ThumbnailGrid::ClearBrowser()
{
    GridWindow &w = window();
    if (!w.image().isNull())
        w.image().fill(lines::GridGrey);
    w.repaint();
}

} // namespace lv
