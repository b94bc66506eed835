#pragma once
// The rows of the thumbnail sheet: where the next thumbnail goes, and the sheet packed anew
// without the thumbnails no entry uses any more (a picture renamed, removed or changed since
// the pair was written). Without it the sheet of a folder whose pictures change only grows,
// until it is full and nothing new is ever kept.
#include <QPoint>
#include <QSize>

#include <optional>

namespace lv {

struct ListState;
struct SheetState;
class SheetRoom;

namespace sheetpack {

// Takes the place of a thumbnail of `size` in the rows of `s` (rows filled left to right, a
// new row below the tallest of the last); nothing once the rows have passed the sheet's end.
std::optional<QPoint> take(SheetState &s, QSize size);
// True when a thumbnail of `size` would find no place.
bool wouldOverflow(const SheetState &s, QSize size);

// True when the sheet just read holds thumbnails the list does not use: fewer entries took a
// thumbnail than the data file had lines, or the file could not be read to its end.
bool holdsStale(const ListState &l, int dataLines, bool dataComplete);

// The thumbnails of the cached entries, in the order they lie in the sheet, copied into a new sheet with no gaps;
// the row state follows, SheetDirty is set and SheetStale cleared. Entries whose thumbnail lies
// outside the sheet lose it.
void compact(SheetState &s, ListState &l, SheetRoom &room);

} // namespace sheetpack

} // namespace lv
