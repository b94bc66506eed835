#include "browser/GridCells.h"

#include "browser/BandFill.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailGrid.h"
#include "browser/GridWindow.h"
#include "core/App.h"
#include "core/MainWindow.h"

#include <QPainter>

namespace lv {

GridWindow &GridCells::window() const { return app_.mainWindow().grid(); }

QImage &GridCells::surface() const { return window().image(); }

// The surface's rows in the image: a grid taller than its image keeps a band of them from here.
int GridCells::imageTop() const { return window().imageTop(); }

QRect GridCells::cellRect(int cell) const
{
    const GridState &g = app_.grid;
    const int cols = std::max(1, g.GridCols);
    return {(cell % cols) * g.CellSize, (cell / cols) * g.CellSize, g.CellSize, g.CellSize};
}

int GridCells::rowOf(int cell) const { return cell / std::max(1, app_.grid.GridCols); }

int GridCells::firstCellOfRow(int row) const { return row * std::max(1, app_.grid.GridCols); }

bool GridCells::inImage(int cell) const
{
    const QRect r = cellRect(cell).translated(0, -imageTop());
    return r.top() >= 0 && r.bottom() < window().imageSize().height();
}

void GridCells::movingOnBand(bool fromOutside) const
{
    // A band lacks the rows outside it, and cells that wait for their pictures are not drawn
    // yet: what moves from there is drawn again from the list once the edit has ended.
    ThumbnailGrid &grid = app_.thumbnails();
    if (grid.banded() && (fromOutside || grid.band().waiting() > 0))
        grid.band().markStale();
}

QImage GridCells::grabRows(int row) const
{
    const QImage &s = surface();
    const GridWindow &w = window();
    const QSize size = w.imageSize();
    const int top = row * app_.grid.CellSize - imageTop();
    if (s.isNull() || top >= size.height())
        return {};
    // Rows above a band are not in its image: they read as the background.
    QImage rows = w.makeImage(QSize(size.width(), size.height() - top));
    rows.fill(lines::GridGrey);
    QPainter p(&rows);
    const qreal scale = s.devicePixelRatio();
    const int from = std::max(0, top);
    p.drawImage(QRectF(0, std::max(0, -top), size.width(), size.height() - from), s,
                QRectF(0, from * scale, size.width() * scale, (size.height() - from) * scale));
    p.end();
    // Rows above the band's image, and whatever lies below it, move up into it.
    movingOnBand(top < 0 || imageTop() + size.height() < w.surfaceSize().height());
    return rows;
}

void GridCells::clearRows(int row)
{
    QImage &s = surface();
    const QSize size = window().imageSize();
    const int top = std::max(0, row * app_.grid.CellSize - imageTop());
    if (s.isNull() || top >= size.height())
        return;
    QPainter p(&s);
    p.fillRect(0, top, size.width(), size.height() - top, lines::GridGrey);
}

void GridCells::putFromRows(const QImage &rows, int row, int from, int to)
{
    QImage &s = surface();
    if (s.isNull() || rows.isNull())
        return;
    const QRect source = cellRect(from).translated(0, -row * app_.grid.CellSize);
    const qreal scale = rows.devicePixelRatio();
    QPainter p(&s);
    p.drawImage(QRectF(QRect(cellRect(to).topLeft() - QPoint(0, imageTop()), source.size())), rows,
                QRectF(source.x() * scale, source.y() * scale, source.width() * scale, source.height() * scale));
}

QImage GridCells::grabCell(int cell) const
{
    const QImage &s = surface();
    if (s.isNull())
        return QImage();
    const int scale = std::max(1, int(s.devicePixelRatio()));
    const QRect r = cellRect(cell).translated(0, -imageTop());
    QImage cellImage = s.copy(QRect(r.topLeft() * scale, r.size() * scale));
    cellImage.setDevicePixelRatio(scale);
    return cellImage;
}

void GridCells::clearCell(int cell)
{
    QImage &s = surface();
    if (s.isNull())
        return;
    QPainter p(&s);
    p.fillRect(cellRect(cell).translated(0, -imageTop()), lines::GridGrey);
}

void GridCells::putCell(int cell, const QImage &picture)
{
    QImage &s = surface();
    if (s.isNull() || picture.isNull())
        return;
    QPainter p(&s);
    p.drawImage(cellRect(cell).topLeft() - QPoint(0, imageTop()), picture);
}

void GridCells::swapCells(int a, int b)
{
    movingOnBand(!inImage(a) || !inImage(b));
    const QImage pictureA = grabCell(a);
    const QImage pictureB = grabCell(b);
    clearCell(a);
    clearCell(b);
    putCell(a, pictureB);
    putCell(b, pictureA);
    window().repaint();
}

} // namespace lv
