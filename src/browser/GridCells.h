#pragma once
// Moving drawn cells of the grid without drawing them again: the edits of an album slide and
// swap cells on the surface as they change the list, so that the user sees the work at once.
#include <QImage>
#include <QRect>

namespace lv {

class App;
class GridWindow;

class GridCells
{
public:
    explicit GridCells(App &app) : app_(app) {}

    // The surface rectangle of a cell of the folder or album view.
    QRect cellRect(int cell) const;
    int rowOf(int cell) const;
    int firstCellOfRow(int row) const;

    // What the surface shows from the top of `row` down (in a band, from the top of the row
    // down to the band's end, rows above the band as the background; the rows the band lacks
    // are drawn again from the list once the edit has ended).
    QImage grabRows(int row) const;
    // Paints the surface from the top of `row` down with the grid's grey.
    void clearRows(int row);
    // Draws cell `from` of a picture taken with grabRows(row) into cell `to` of the surface.
    void putFromRows(const QImage &rows, int row, int from, int to);

    QImage grabCell(int cell) const;
    void clearCell(int cell);
    void putCell(int cell, const QImage &picture);
    // Exchanges what two cells show.
    void swapCells(int a, int b);

private:
    GridWindow &window() const;
    QImage &surface() const;
    bool inImage(int cell) const;
    void movingOnBand(bool fromOutside) const;
    int imageTop() const;
    App &app_;
};

} // namespace lv
