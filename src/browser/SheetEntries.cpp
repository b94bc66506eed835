/*
 * Hands the lines of a data file to the list's entries, by name or by index, overwriting the
 * thumbnail they had, and tests whether an entry's rectangle fits a sheet. Neither way of applying
 * makes that test itself.
 */
#include "browser/SheetEntries.h"

#include <QHash>

namespace lv::sheetdata {

namespace {

void give(PictEntry &e, const Line &line)
{
    e.SizeText = line.sizeText;
    e.ThumbTop = line.top;
    e.ThumbLeft = line.left;
    e.ThumbWidth = line.width;
    e.ThumbHeight = line.height;
    e.ThumbSheet = 0;
    e.Cached = -1;
}

} // namespace

void applyByName(const Contents &contents, ListState &list)
{
    // Names compare exactly, case included; one lookup table instead of a search per line.
    QHash<QString, int> firstByName;
    // Runs backwards so that the lowest index is inserted last and wins: a name at 2 and 5 maps to
    // 2.
    for (int j = list.PictCount - 1; j >= 0; --j)
        firstByName.insert(list.PictList[j].FileName, j);
    for (const Line &line : contents.lines) {
        const auto it = firstByName.constFind(line.name);
        if (it != firstByName.cend())
            give(list.PictList[*it], line);
    }
}

bool applyByIndex(const Contents &contents, ListState &list)
{
    for (const Line &line : contents.lines) {
        // Entries given their lines before the bad index stay changed when this returns false.
        if (line.index < 0 || line.index >= list.PictCount)
            return false;
        give(list.PictList[line.index], line);
    }
    return true;
}

bool thumbnailInside(const PictEntry &e, const QSize &sheet)
{
    return e.ThumbTop >= 0 && e.ThumbLeft >= 0 && e.ThumbWidth >= 1 && e.ThumbHeight >= 1
        && qint64(e.ThumbTop) + e.ThumbHeight <= sheet.height() && qint64(e.ThumbLeft) + e.ThumbWidth <= sheet.width();
}

} // namespace lv::sheetdata
