#pragma once
// Giving the entries of the current list their thumbnails from a data file, and the check that
// a thumbnail lies wholly inside the sheet.
#include "browser/ListState.h"
#include "browser/SheetDataFile.h"

#include <QSize>

namespace lv::sheetdata {

// Each line goes to the first entry of exactly its name; lines without one are skipped.
void applyByName(const Contents &contents, ListState &list);
// Each line goes to the entry at its index. False when an index lies outside the list: the
// album was shortened, and none of the file's positions can be trusted.
bool applyByIndex(const Contents &contents, ListState &list);
bool thumbnailInside(const PictEntry &entry, const QSize &sheet);

} // namespace lv::sheetdata
