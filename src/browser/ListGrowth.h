#pragma once
// How the current list grows: the folders in steps of 50, the pictures in steps of 100, with
// room for index DirCount and PictCount at any time. Counts are 16-bit: error 6 past 32767.
#include "browser/ListState.h"
#include "platform/VbMath.h"

namespace lv {

// Both lists empty, back to their first size; nothing current.
inline void emptyLists(ListState &l)
{
    l.DirList = QVector<DirEntry>(DirGrowth + 1);
    l.PictList = QVector<PictEntry>(PictGrowth + 1);
    l.DirCount = 0;
    l.PictCount = 0;
    l.CurPict = -1;
}

inline void appendDir(ListState &l, DirEntry entry)
{
    l.DirList[l.DirCount] = std::move(entry);
    l.DirCount = vb::checkedIncrement16(l.DirCount);
    if (l.DirCount % DirGrowth == 0)
        l.DirList.resize(l.DirCount + DirGrowth + 1);
}

inline void appendPict(ListState &l, PictEntry entry)
{
    l.PictList[l.PictCount] = std::move(entry);
    l.PictCount = vb::checkedIncrement16(l.PictCount);
    if (l.PictCount % PictGrowth == 0)
        l.PictList.resize(l.PictCount + PictGrowth + 1);
}

// An empty selection sized for every cell of the list (indexes 0 to cells + 1).
inline void emptySelection(ListState &l) { l.SelList = QVector<int>(l.cellCount() + 2, 0); }

} // namespace lv
