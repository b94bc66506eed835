#pragma once
// The cells of a drawing whose pictures come from the thumbnail sheet, scaled for their cells
// a few dozen at a time on the global pool ahead of the drawing. Each cell's picture is the same
// smooth scaling the cell itself would make of the thumbnail; it is handed out only while the
// sheet is unchanged since (its cache key) and the entry still points at the same thumbnail.
#include "browser/ListState.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace lv {

class SheetCellScaler
{
public:
    // Forgets what was scaled; `room` is the picture's room in a cell of this drawing.
    void begin(QSize room);
    // Scales the thumbnails of the entries from `first` on (at most `count`) that the sheet
    // holds; waits for them, and takes part in the work.
    void prepare(const QList<PictEntry> &list, int first, int count, const QImage &sheet);
    // The thumbnail of entry `index` scaled to `size`, when it was prepared from the sheet as it
    // is now.
    std::optional<QImage> take(int index, const PictEntry &entry, const QImage &sheet, QSize size) const;

private:
    struct Cell {
        int index = -1;
        QRect thumbnail;
        QImage scaled;
    };
    QSize room_;
    qint64 sheetKey_ = 0;
    int first_ = 0;
    std::vector<Cell> cells_;
};

} // namespace lv
