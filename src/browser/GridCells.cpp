#include "browser/GridCells.h"

#include "browser/BandFill.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"

#include <QPainter>

namespace lv {

QImage &GridCells::surface() const { return app_.panel().PicBrowser->image; }

// The surface's rows in the image: a grid taller than its image keeps a band of them from here.
int GridCells::imageTop() const { return app_.panel().PicBrowser->imageTop; }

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
    return r.top() >= 0 && r.bottom() < surface().height();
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
    const int top = row * app_.grid.CellSize - imageTop();
    if (s.isNull() || top >= s.height())
        return {};
    // Rows above a band are not in its image: they read as the background.
    QImage rows(s.width(), s.height() - top, s.format());
    rows.fill(lines::GridGrey);
    QPainter p(&rows);
    p.drawImage(0, std::max(0, -top), s, 0, std::max(0, top), s.width(), s.height() - std::max(0, top));
    p.end();
    // Rows above the band's image, and whatever lies below it, move up into it.
    movingOnBand(top < 0 || imageTop() + s.height() < app_.panel().PicBrowser->height());
    return rows;
}

void GridCells::clearRows(int row)
{
    QImage &s = surface();
    const int top = std::max(0, row * app_.grid.CellSize - imageTop());
    if (s.isNull() || top >= s.height())
        return;
    QPainter p(&s);
    p.fillRect(0, top, s.width(), s.height() - top, lines::GridGrey);
}

void GridCells::putFromRows(const QImage &rows, int row, int from, int to)
{
    QImage &s = surface();
    if (s.isNull() || rows.isNull())
        return;
    const QRect source = cellRect(from).translated(0, -row * app_.grid.CellSize);
    QPainter p(&s);
    p.drawImage(cellRect(to).topLeft() - QPoint(0, imageTop()), rows, source);
}

QImage GridCells::grabCell(int cell) const
{
    const QImage &s = surface();
    return s.isNull() ? QImage() : s.copy(cellRect(cell).translated(0, -imageTop()));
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
    app_.panel().PicBrowser->update();
}

} // namespace lv
