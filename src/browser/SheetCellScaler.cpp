#include "browser/SheetCellScaler.h"

#include "browser/CellFit.h"
#include "browser/SheetEntries.h"

#include <QtConcurrent/QtConcurrentMap>

namespace lv {

namespace {

QRect thumbnailOf(const PictEntry &e)
{
    return QRect(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight);
}

} // namespace

void SheetCellScaler::begin(QSize room)
{
    room_ = room;
    sheetKey_ = 0;
    first_ = 0;
    cells_.clear();
}

void SheetCellScaler::prepare(const QList<PictEntry> &list, int first, int count, const QImage &sheet)
{
    cells_.clear();
    first_ = first;
    sheetKey_ = sheet.cacheKey();
    const int end = int(std::min<qint64>(list.size(), qint64(first) + std::max(0, count)));
    for (int j = std::max(0, first); j < end; ++j) {
        const PictEntry &e = list[j];
        if (e.Cached && e.ThumbSheet == 0 && sheetdata::thumbnailInside(e, sheet.size()))
            cells_.push_back({j, thumbnailOf(e), QImage()});
    }
    if (cells_.empty())
        return;
    const QSize room = room_;
    // The workers only read the sheet; nothing paints into it while they run.
    // The workers only read the sheet; nothing paints into it while they run. Each reads its
    // thumbnail in place (the rows of the sheet, not a copy of them).
    // The workers only read the sheet; nothing paints into it while they run. A sheet of whole
    // 32-bit pixels is read in place, its thumbnails not copied first.
    const bool inPlace = sheet.depth() == 32;
    const uchar *bits = sheet.constBits();
    const qsizetype line = sheet.bytesPerLine();
    const QImage::Format format = sheet.format();
    QtConcurrent::blockingMap(cells_, [=, &sheet](Cell &c) {
        const QRect &t = c.thumbnail;
        const QImage thumbnail = inPlace ? QImage(bits + t.top() * line + t.left() * 4, t.width(), t.height(), line, format)
                                         : sheet.copy(t);
        const QSize size = cellfit::inCell(t.size(), room);
        c.scaled = thumbnail.size() == size ? thumbnail.copy() : cellfit::shrunk(thumbnail, size);
    });
}

std::optional<QImage> SheetCellScaler::take(int index, const PictEntry &entry, const QImage &sheet, QSize size) const
{
    if (index < first_ || cells_.empty() || sheet.cacheKey() != sheetKey_)
        return std::nullopt;
    for (const Cell &c : cells_) {
        if (c.index != index)
            continue;
        if (c.thumbnail != thumbnailOf(entry) || c.scaled.size() != size)
            return std::nullopt;
        return c.scaled;
    }
    return std::nullopt;
}

} // namespace lv
