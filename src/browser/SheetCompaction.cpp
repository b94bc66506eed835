/*
 * Gives thumbnails their places row by row, and rebuilds the first sheet from those its entries
 * still use. The row fields of SheetState carry the layout: compact runs take on a blank state to
 * plan the new places, then draws the kept pixels and moves the entries to match. wouldOverflow
 * answers for take without changing the state, so the conditions of both must stay in step.
 */
#include "browser/SheetCompaction.h"

#include "browser/GridState.h"
#include "browser/ListState.h"
#include "browser/SheetEntries.h"
#include "browser/SheetGeometry.h"
#include "browser/SheetRoom.h"

#include <QPainter>

#include <algorithm>

namespace lv::sheetpack {

bool wouldOverflow(const SheetState &s, QSize size)
{
    if (s.SheetTop > sheet::LastRowTop)
        return true;
    return s.SheetNextX + size.width() > sheet::MaxWidth && s.SheetTop + s.SheetRowHeight > sheet::LastRowTop;
}

std::optional<QPoint> take(SheetState &s, QSize size)
{
    // A full sheet keeps its row state: however many pictures follow, the state stays a 16-bit
    // number that the data file can read back.
    if (s.SheetTop > sheet::LastRowTop)
        return std::nullopt;
    int x;
    if (s.SheetNextX + size.width() > sheet::MaxWidth) {
        // The old row height must be added before it is replaced: with top 0 and height 90, a
        // thumbnail 60 high that wraps gives top 90 and height 60.
        s.SheetTop += s.SheetRowHeight;
        s.SheetRowHeight = size.height();
        x = 0;
    } else {
        x = s.SheetNextX;
        s.SheetRowHeight = std::max(s.SheetRowHeight, size.height());
    }
    s.SheetNextX = x + size.width();
    // The state keeps the top that passed the end, so the next call stops at the first check.
    if (s.SheetTop > sheet::LastRowTop)
        return std::nullopt;
    return QPoint(x, s.SheetTop);
}

bool holdsStale(const ListState &l, int dataLines, bool dataComplete)
{
    int cached = 0;
    for (int j = 0; j < l.PictCount; ++j)
        if (l.PictList[j].Cached)
            ++cached;
    // With 10 lines and 8 cached entries the result is true. The count ignores ThumbSheet, so it
    // fits the data file only before continuations have given entries thumbnails.
    return !dataComplete || cached < dataLines;
}

void compact(SheetState &s, ListState &l, SheetRoom &room)
{
    const QImage old = s.PicCash;
    SheetState rows;
    // Starting at 1 keeps the new sheet a valid image when no thumbnail is left.
    int width = 1, height = 1;
    struct Move {
        int entry;
        QRect from;
        QPoint to;
    };
    // In the order they lie in the sheet, so that thumbnails added since keep coming after
    // those that were there.
    QVector<int> order;
    // Thumbnails in the continuation sheets stay where they are.
    for (int j = 0; j < l.PictCount; ++j)
        if (l.PictList[j].Cached && l.PictList[j].ThumbSheet == 0)
            order.append(j);
    std::stable_sort(order.begin(), order.end(), [&l](int a, int b) {
        const PictEntry &x = l.PictList[a], &y = l.PictList[b];
        return std::pair(x.ThumbTop, x.ThumbLeft) < std::pair(y.ThumbTop, y.ThumbLeft);
    });
    QVector<Move> moves;
    for (const int j : order) {
        PictEntry &e = l.PictList[j];
        const QSize size(e.ThumbWidth, e.ThumbHeight);
        // The check comes first so that a rejected thumbnail takes up no room in the new rows.
        const std::optional<QPoint> to = sheetdata::thumbnailInside(e, old.size()) ? take(rows, size) : std::nullopt;
        if (!to) {
            e.Cached = 0;
            continue;
        }
        moves.append({j, QRect(QPoint(int(e.ThumbLeft), int(e.ThumbTop)), size), *to});
        width = std::max(width, to->x() + size.width());
        height = std::max(height, to->y() + size.height());
    }
    QImage packed = room.make(width, height);
    if (packed.isNull())
        packed = QImage(width, height, QImage::Format_RGB32);
    packed.fill(Qt::white);
    {
        QPainter p(&packed);
        for (const Move &m : moves)
            p.drawImage(m.to, old, m.from);
    }
    for (const Move &m : moves) {
        PictEntry &e = l.PictList[m.entry];
        e.ThumbLeft = m.to.x();
        e.ThumbTop = m.to.y();
    }
    // Only the row fields are copied from the plan; assigning it whole would also overwrite
    // SheetDate.
    s.PicCash = std::move(packed);
    s.SheetTop = rows.SheetTop;
    s.SheetNextX = rows.SheetNextX;
    s.SheetRowHeight = rows.SheetRowHeight;
    s.SheetDirty = true;
    s.SheetStale = false;
}

} // namespace lv::sheetpack
