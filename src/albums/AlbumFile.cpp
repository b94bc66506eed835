/*
 * Fills the current list from an album file and writes the list back, with album::parse and
 * album::format doing the text work. Reading empties the list first and keeps the entries stored
 * before an error; writing leaves the list alone and reports success to the caller. Failures of
 * either are caught here as VbError rather than passed on.
 */
#include "albums/AlbumFile.h"

#include "albums/AlbumFormat.h"
#include "browser/ListReplaced.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/VbError.h"

namespace lv {

namespace {

// Counts and indexes are 16-bit: the list cannot have a slot above this.
constexpr int HighestSlot = 32767;

// Step numbers of the reader's generic message.
constexpr int StepBeforeFirstLine = 0;
// Shown as the line number in the generic message; 0 there means that parsing failed before an
// entry was stored.
constexpr int StepReading = 200;

// Throws Overflow before resizing, so the list and its entries stay intact.
void growTo(QVector<PictEntry> &list, int highestIndex)
{
    if (highestIndex > HighestSlot)
        throw VbError(ErrNo::Overflow);
    list.resize(highestIndex + 1);
}

} // namespace

void AlbumFile::GetPictList(const QString &album)
{
    App &a = app_;
    ListState &l = a.list;
    a.trace(QStringLiteral("GetPictList"));
    l.CurPict = -1;
    l.DirCount = 0;
    l.PictCount = 0;
    listReplaced(a);
    a.sheetState.SheetDirty = true;

    QByteArray bytes;
    try {
        bytes = a.fs().readFile(album);
    } catch (const VbError &) {
        // The counts are already 0, so the view has an empty list and a selection of none.
        a.dialogs().ok(QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ ") + album + QStringLiteral(" が見つかりません。"));
        l.SelList = QVector<int>(1, 0);
        return;
    }

    l.PictList = QVector<PictEntry>(PictGrowth + 1);
    a.sheet().EmptySheet();
    int step = StepBeforeFirstLine;
    try {
        const QVector<PictEntry> entries = album::parse(bytes, a.types);
        for (const PictEntry &e : entries) {
            step = StepReading;
            l.PictList[l.PictCount] = e;
            ++l.PictCount;
            // Grows as soon as a block is full, so the slot at PictCount exists for the next
            // entry. If growTo throws, the entry just stored is already counted and stays in the
            // list.
            if (l.PictCount % PictGrowth == 0)
                growTo(l.PictList, l.PictCount + PictGrowth);
        }
    } catch (const VbError &e) {
        if (e.is(ErrNo::Overflow) || e.is(ErrNo::OutOfMemory)) {
            a.dialogs().ok(album + QStringLiteral("は、登録データが多すぎます。全て表示できません！"));
        } else {
            a.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬ GetPictList でエラーが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                           QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
            a.dialogs().ok(album + QStringLiteral("の内容が異常かもしれません"));
        }
    }

    // Thumbnails come from the album's cache files, read afterwards by the caller.
    for (int i = 0; i < l.PictCount; ++i) {
        PictEntry &e = l.PictList[i];
        e.ThumbTop = e.ThumbLeft = 0;
        e.ThumbWidth = e.ThumbHeight = 0;
    }
    // One element for the count and one for each picture, all zero: nothing is selected.
    l.SelList = QVector<int>(l.PictCount + 1, 0);
}

bool AlbumFile::SaveList(const QString &album)
{
    App &a = app_;
    a.trace(QStringLiteral("SaveList"));
    try {
        // Only the first PictCount entries are written; PictList usually has spare slots behind
        // them.
        a.fs().writeFileReplacing(album, album::format(a.list.PictList, a.list.PictCount));
        return true;
    } catch (const VbError &e) {
        // A file that is being created can only be missing through its folder.
        if (e.is(ErrNo::PathFileAccess) || e.is(ErrNo::PathNotFound) || e.is(ErrNo::FileNotFound)) {
            a.dialogs().ok(album + QStringLiteral("のﾊﾟｽ名が見つからないか無効なﾊﾟｽです。ﾃﾞｰﾀが保存出来ません!"));
        } else if (e.is(ErrNo::DiskNotReady)) {
            a.dialogs().ok(Drives::rootOfPath(album, a.drives().list()) +
                           QStringLiteral("ﾄﾞﾗｲﾌﾞの準備されていません。ﾃﾞｰﾀが保存出来ません!"));
        } else if (e.is(ErrNo::DiskFull)) {
            a.dialogs().ok(album + QStringLiteral("はﾃﾞｨｽｸの容量不足の為ﾃﾞｰﾀが保存出来ません!"));
        } else if (e.is(ErrNo::PermissionDenied)) {
            a.dialogs().ok(album + QStringLiteral("に書き込めない為ﾃﾞｰﾀが保存出来ません!"));
        }
        return false;
    }
}

} // namespace lv
