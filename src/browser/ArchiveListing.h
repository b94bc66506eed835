#pragma once
// Reading the pictures out of an archive library's "l" listing: member lines are those longer
// than 70 characters, a member's name runs from the line's third character to the end of the
// first ".ext " of a selected type, and it must match a piece of the search pattern.
#include "browser/ListState.h"
#include "sources/TypeTableState.h"

#include <QString>
#include <QVector>

namespace lv {

// One entry per taken name (Folder = `folder`, FileName = archive + '|' + member, TypeNo =
// row + 100); a line may yield one entry for each selected row whose extension it holds.
QVector<PictEntry> picturesInListing(const QString &listing, const TypeTableState &types, const QString &searchPat,
                                     const QString &folder, const QString &archive);

} // namespace lv
