// DeleteAlbums: the albums marked on the shelf, saved ones into the trash, with their cache pairs.
#include "albums/AlbumEditor.h"

#include "browser/Navigator.h"
#include "browser/SheetContinuations.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "platform/VbError.h"

#include <algorithm>
#include <functional>

namespace lv {

void AlbumEditor::DeleteAlbums()
{
    App &a = app_;
    ListState &l = a.list;
    CatalogueState &c = a.cat;
    if (l.selCount() < 1 || l.ViewKind != int(ViewKindCode::Shelf) || editing())
        return;
    QVector<int> rows;
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k)
        if (const int row = l.SelList[k]; row >= 0 && row < c.LstTitleList.size() && c.LstTitleList[row].code >= CodeSavedAlbum)
            rows.append(row);
    // Drives are never deleted; a selection of a drive holds nothing else.
    if (rows.isEmpty())
        return;
    QString name = albumTitle(c.LstTitleList[rows.first()].text);
    if (rows.size() > 1)
        name += QStringLiteral("…");
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    if (a.dialogs().message(name + QStringLiteral("を削除してもよろしいですか？"), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;

    FileSystem &fs = a.fs();
    for (int row : rows) {
        const CodedRow album = c.LstTitleList[row];
        const QString base = ThumbnailSheet::AlbumBase(album.text);
        try {
            // A saved album is the user's: it goes to the trash. A temporary one is the program's.
            if (album.code == CodeSavedAlbum)
                fs.moveToTrash(album.text);
            else
                fs.removeFile(album.text);
        } catch (const VbError &) {
        }
        for (const QString &cache : QStringList{base + QStringLiteral(".lvd"), base + QStringLiteral(".lvc")}
                                        + SheetContinuations::existingFiles(fs, base)) {
            try {
                if (fs.exists(cache))
                    fs.removeFile(cache);
            } catch (const VbError &) {
            }
        }
        c.LstTitleList.removeAt(row);
    }
    ListBusyHold hold(a.busy);
    Navigator &nav = a.navigator();
    nav.FillPlaceList();
    nav.selectPlace(0);
    nav.drawShelfStoppingGrid();
}

} // namespace lv
