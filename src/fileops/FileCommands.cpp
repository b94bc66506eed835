/*
 * Acts on entries of the picture list: trashes marked files, copies the shown picture and starts a
 * picture's external program. A file name containing ".lzh|" stands for a picture inside an
 * archive, so deletion passes over it, while the program start first extracts it into the cache.
 * The deletion methods walk SelList from index 1 and subtract DirCount from a cell to get its
 * picture index. Extracted folders stay behind after the program starts, and RemoveOldExtractions
 * clears them by age.
 */
#include "fileops/FileCommands.h"

#include "albums/AlbumEditor.h"
#include "browser/FolderLister.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "fileops/ExtractedMember.h"
#include "platform/Clipboard.h"
#include "platform/ProgramStart.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"

#include <QStandardPaths>

namespace lv {

namespace {

const QString ArchiveMark = QStringLiteral(".lzh|");
const QString ExtractionPrefix = QStringLiteral("member-");
constexpr qint64 ExtractionDays = 7;

bool isMember(const QString &path) { return path.contains(ArchiveMark, Qt::CaseInsensitive); }

} // namespace

// A cell outside the picture range, such as a folder's with pict below 0, also makes this true. An
// empty selection gives false.
bool FileCommands::marksBesidesMembers() const
{
    const ListState &l = app_.list;
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        const int pict = l.SelList[k] - l.DirCount;
        if (pict < 0 || pict >= l.PictCount || !isMember(l.PictList[pict].FileName))
            return true;
    }
    return false;
}

// Uses the same filter as the deletion loop, so the number and the first name match the files that
// loop will try to move.
QString FileCommands::deleteQuestion() const
{
    const ListState &l = app_.list;
    int count = 0;
    QString first;
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        const int pict = l.SelList[k] - l.DirCount;
        if (pict < 0 || pict >= l.PictCount || isMember(l.PictList[pict].FileName))
            continue;
        if (++count == 1)
            first = FileTypes::CutRotation(l.PictList[pict].FileName);
    }
    // With three files, the first being "a.jpg", the second part begins 3個のﾌｧｲﾙ「a.jpg」ほか; with a
    // single file the ほか is left out.
    return QStringLiteral("ﾏｰｸしたﾌｧｲﾙを削除してもよろしいですか？\r\r") + QString::number(count) + QStringLiteral("個のﾌｧｲﾙ「") + first +
           (count > 1 ? QStringLiteral("」ほか") : QStringLiteral("」")) + QStringLiteral("をごみ箱へ移します。");
}

void FileCommands::unselectMembers()
{
    ListState &l = app_.list;
    // Slot 0 is reserved for the count and marks start at index 1: two kept marks make a list of
    // size 3, and kept[0] becomes 2.
    QVector<int> kept(1, 0);
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        const int cell = l.SelList[k];
        const int pict = cell - l.DirCount;
        if (pict >= 0 && pict < l.PictCount && isMember(l.PictList[pict].FileName))
            continue;
        kept.append(cell);
    }
    kept[0] = int(kept.size()) - 1;
    // Equal counts mean no member was dropped, so the selection and its display need no change.
    if (kept[0] == l.selCount())
        return;
    // Called while SelList still holds the old marks; the narrowed list replaces them only
    // afterwards.
    app_.selection().KeepSelection();
    l.SelList = kept;
    if (app_.hasPanel())
        app_.selection().ShowSelection();
}

void FileCommands::DeleteMarkedFiles()
{
    ListState &l = app_.list;
    // 1. Members of archives are never deleted: with nothing else marked there is nothing to ask.
    if (!marksBesidesMembers())
        return;
    // 2. The marks stay as they are unless the deletion goes ahead.
    if (app_.dialogs().message(deleteQuestion(), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // 3. Into the trash, one selected picture after another.
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        const int pict = l.SelList[k] - l.DirCount;
        if (pict < 0 || pict >= l.PictCount || isMember(l.PictList[pict].FileName))
            continue;
        const PictEntry &e = l.PictList[pict];
        const QString path = e.Folder + FileTypes::CutRotation(e.FileName);
        // Success and Ignore leave this loop for the next mark, Retry tries the same path again,
        // and Abort leaves the whole method.
        for (;;) {
            try {
                app_.fs().moveToTrash(path);
                break;
            } catch (const VbError &) {
            }
            const MsgAnswer answer = app_.dialogs().message(e.FileName + QStringLiteral("が削除出来ません。"),
                                                            MsgButtons::AbortRetryIgnore, MsgIcon::Information);
            if (answer == MsgAnswer::Retry)
                continue;
            if (answer == MsgAnswer::Ignore)
                break;
            // Abort: what was deleted before is shown gone.
            if (k > 1) {
                const QString folder = l.PictList[0].Folder;   // the listing empties the list first
                if (app_.lister().GetDirList(folder))
                    app_.thumbnails().DrawBrowser();
            }
            // Abort skips unselectMembers and RemoveEntries; after the first mark, the list is
            // read again from the folder instead.
            return;
        }
    }
    // 4. The members stay in the list.
    unselectMembers();
    // Has to follow unselectMembers, or the archive members would still be marked when entries are
    // removed.
    app_.albumEditor().RemoveEntries();
}

void FileCommands::CopyShownPicture()
{
    app_.loader().PicLoad(QStringLiteral("PictureReDraw"));
    clipboard::putPicture(app_.buffer.PicLoad);
}

QString FileCommands::extractionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumivue");
}

void FileCommands::RemoveOldExtractions()
{
    const QString folder = extractionFolder();
    // Run at noon on the 10th, this gives noon on the 3rd; a folder modified at that moment or
    // later stays.
    const QDateTime cutOff = QDateTime::currentDateTime().addDays(-ExtractionDays);
    QList<FsEntry> entries;
    try {
        entries = app_.fs().readFolder(folder);
    } catch (const VbError &) {
        return;
    }
    for (const FsEntry &entry : entries) {
        // Anything without the extraction prefix is left alone, as are plain files in the cache
        // folder.
        if (!entry.isDirectory() || !entry.name.startsWith(ExtractionPrefix))
            continue;
        const QString sub = folder + u'/' + entry.name;
        // The try block sits inside the loop, so one folder that fails does not keep the later
        // ones from being handled.
        try {
            if (app_.fs().modified(sub) >= cutOff)
                continue;
            // Files directly inside go first, because the folder itself is removed only after
            // them; nothing deeper is visited.
            for (const FsEntry &file : app_.fs().readFolder(sub))
                if (!file.isDirectory())
                    app_.fs().removeFile(sub + u'/' + file.name);
            app_.fs().removeFolder(sub);
        } catch (const VbError &) {
            // Left for a later start.
        }
    }
}

void FileCommands::RunExternalProgram()
{
    const ListState &l = app_.list;
    // 1. The shown picture on the picture tab, the last clicked one elsewhere.
    const int tab = app_.window.Tab;
    const int pict = tab == tab::Picture ? l.CurPict : app_.grid.ClickedPict;
    if (pict < 0 || pict >= l.PictCount)
        return;
    const PictEntry &e = l.PictList[pict];
    // 2-3.
    int row = e.TypeNo;
    // Archive members carry their type number raised by TypeNoArchive: TypeNoArchive + 2 leads to
    // row 2, the same row as type 2. They need the LHA library, so without it nothing starts.
    if (row >= TypeNoArchive) {
        if (!app_.core.LhaReady)
            return;
        row -= TypeNoArchive;
    }
    if (row < 0 || row >= TypeRows)
        return;
    const QString program = app_.types.TypeTable[row].ExtProgram;
    if (program.isEmpty())
        return;
    // 4.
    if (!app_.fileTypes().FileFound(program)) {
        app_.dialogs().ok(program + QStringLiteral(" が見つかりません"));
        return;
    }
    // 5. A member goes into a folder of its own in the cache, where it outlives the run.
    QString file = e.Folder + FileTypes::CutRotation(e.FileName);
    if (isMember(e.FileName)) {
        const qsizetype mark = e.FileName.indexOf(ArchiveMark, 0, Qt::CaseInsensitive);
        // For "a.lzh|b.jpg" mark is 1: left(5) gives "a.lzh", and mid(6) in the next line gives
        // "b.jpg".
        const QString archive = e.Folder + e.FileName.left(mark + 4);
        const QString member = FileTypes::CutRotation(e.FileName.mid(mark + ArchiveMark.size()));
        try {
            const QString cache = extractionFolder();
            const int slash = int(cache.lastIndexOf(u'/'));
            // The parent is made before the folder itself: for "/x/cache/lumivue" the first call
            // makes "/x/cache".
            app_.fs().makeFolder(cache.left(slash));
            app_.fs().makeFolder(cache);
            ExtractedMember extracted(app_, cache, ExtractionPrefix, archive, member);
            // Returning before keep() lets the destructor of extracted clear the folder away.
            if (extracted.file().isEmpty())
                return;
            // Without this the destructor would delete the file at the end of the block, before
            // the program below is started with it.
            extracted.keep();
            file = extracted.file();
        } catch (const VbError &) {
            return;
        }
    }
    // 6. Errors in starting it are ignored; the program runs on by itself.
    programs::startWithFile(program, file);
}

} // namespace lv
