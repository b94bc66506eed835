#pragma once
// A folder's list of pictures made without reading a folder: p00.bmp, p01.bmp, ... in `folder`.
#include "browser/ListState.h"

namespace lv::test {

inline void listPictures(ListState &l, const QString &folder, int count)
{
    l.ViewKind = int(ViewKindCode::Folder);
    l.CurFolder = folder;
    for (int i = 0; i < count; ++i) {
        PictEntry &e = l.PictList[l.PictCount++];
        e.Folder = l.CurFolder;
        e.FileName = QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        e.TypeNo = 1;
    }
    l.SelList.resize(l.cellCount() + 2);
    l.PrevSelList.resize(l.cellCount() + 2);
}

} // namespace lv::test
