#include "browser/FolderLister.h"

#include "browser/ArchiveListing.h"
#include "browser/ListGrowth.h"
#include "browser/ListReplaced.h"
#include "browser/NamePatterns.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/VbError.h"
#include "sources/LhaLibrary.h"

#include <QCollator>
#include <QHash>

#include <memory>

#include <algorithm>
#include <vector>

namespace lv {

namespace {

// The statement numbers that the generic message reports.
constexpr int StepAlbums = 0;
constexpr int StepFolders = 2200;
constexpr int StepPictures = 2240;
constexpr int StepArchives = 2270;
constexpr int StepFinish = 2290;


// A path that no retry can reach (a loop of links) is no drive that may yet get ready: asking
// would only ask again for ever, so it takes the generic message.
bool isDriveQuestion(const VbError &e)
{
    if (e.isUnreachablePath())
        return false;
    return e.isDriveNotReady() || e.is(ErrNo::PathFileAccess) || e.is(ErrNo::PathNotFound);
}

// Sorts the entries at `positions` among those positions, by name in the user's collation.
template <typename Entry, typename NameOf>
void sortAmong(QVector<Entry> &list, const std::vector<int> &positions, const QCollator &collator, NameOf nameOf)
{
    if (positions.size() < 2)
        return;
    struct Keyed {
        QCollatorSortKey key;
        int position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(positions.size());
    for (int p : positions)
        // Folded first: the C and POSIX collations know no case-insensitive order of their own.
        keyed.push_back(Keyed{collator.sortKey(nameOf(list[p]).toCaseFolded()), p});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });
    std::vector<Entry> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed &k : keyed)
        ordered.push_back(std::move(list[k.position]));
    for (size_t i = 0; i < positions.size(); ++i)
        list[positions[i]] = std::move(ordered[i]);
}

} // namespace

bool FolderLister::runStep(const int &step, const std::function<void()> &work)
{
    ListState &l = app_.list;
    for (;;) {
        try {
            work();
            return true;
        } catch (const VbError &e) {
            if (isDriveQuestion(e)) {
                if (app_.dialogs().retryCancel(l.CurFolder + QStringLiteral(" ﾄﾞﾗｲﾌﾞが準備されていません。")))
                    continue;
                // What was listed stays; a selection of the old list would name cells that are gone.
                emptySelection(l);
                return false;
            }
            app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬGetDirListでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                              QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
            return false;
        }
    }
}

bool FolderLister::GetDirList(const QString &text)
{
    ListState &l = app_.list;
    emptyLists(l);
    listReplaced(app_);
    app_.sheet().EmptySheet();
    // The cells of the list that went are not shown over the new one while it is read.
    if (app_.hasPanel())
        app_.thumbnails().ClearBrowser();
    BusyPointer hourglass(app_.dialogs());
    ListingHold hold(app_);
    if (text != QLatin1String("PictureReDraw"))
        l.CurFolder = text;

    // The folder is read once; every pattern below is matched against this one reading.
    int step = StepAlbums;
    QList<FsEntry> entries;
    std::vector<int> files;          // positions of the entries that are not folders
    std::vector<QString> foldedNames; // their names case-folded, parallel to `files`
    bool archivesWanted = false;
    bool stopped = false;

    const auto albums = [&] {
        step = StepAlbums;
        auto read = std::make_shared<QList<FsEntry>>();
        const FileSystem &fs = app_.fs();
        if (!wait_.run(app_, [read, &fs, folder = l.CurFolder] { *read = fs.scanFolder(folder); })) {
            stopped = true;
            return;
        }
        entries = std::move(*read);
        files.clear();
        foldedNames.clear();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].isDirectory())
                continue;
            files.push_back(i);
            foldedNames.push_back(entries[i].name.toCaseFolded());
        }
        const FoldedWildcard album(QStringLiteral("*.lvl"));
        for (size_t f = 0; f < files.size(); ++f)
            if (album.matches(foldedNames[f]))
                appendDir(l, DirEntry{l.CurFolder, entries[files[f]].name, -1});
    };

    const auto folders = [&] {
        step = StepFolders;
        for (const FsEntry &e : entries) {
            // Directory, read-only and hidden folders only; any other bit keeps a folder out.
            if (e.attributes >= AttrDirectory && e.attributes <= (AttrDirectory | AttrHidden))
                appendDir(l, DirEntry{l.CurFolder, e.name, 0});
        }
    };

    const auto pictures = [&] {
        step = StepPictures;
        const QStringList pieces = searchPieces(app_.cfg.SearchPat);
        const TypeTableState &t = app_.types;
        for (int row = 0; row <= t.TypeLast; ++row) {
            const TypeEntry &type = t.TypeTable[row];
            if (!type.Selected)
                continue;
            if (type.Kind == TypeKind::Lzh) {
                archivesWanted = true;
                continue;
            }
            // A file that matches two pieces is listed twice, as each piece is its own search.
            for (const QString &piece : pieces) {
                const FoldedWildcard pattern(piece + u'.' + type.Ext);
                for (size_t f = 0; f < files.size(); ++f) {
                    if (!pattern.matches(foldedNames[f]) || isPhotoCdIndex(foldedNames[f]))
                        continue;
                    PictEntry p;
                    p.Folder = l.CurFolder;
                    p.FileName = entries[files[f]].name;
                    p.TypeNo = row;
                    appendPict(l, std::move(p));
                }
            }
        }
    };

    const auto archives = [&] {
        step = StepArchives;
        if (!archivesWanted)
            return;
        const FoldedWildcard archive(QStringLiteral("*.lzh"));
        QVector<PictEntry> found;
        for (size_t f = 0; f < files.size(); ++f) {
            if (!archive.matches(foldedNames[f]))
                continue;
            const QString &name = entries[files[f]].name;
            app_.status().ShowStatus(0, StatusSimple);
            if (app_.hasPanel())
                app_.mainWindow().status().setSimpleText(name);
            ListArchive(l.CurFolder, name, found);
            for (PictEntry &p : found)
                appendPict(l, std::move(p));
        }
    };

    const auto finish = [&] {
        step = StepFinish;
        emptySelection(l);
        SortList();
    };

    for (const auto &work : {std::function<void()>(albums), std::function<void()>(folders), std::function<void()>(pictures),
                             std::function<void()>(archives), std::function<void()>(finish)}) {
        if (!runStep(step, work))
            return true;
        if (stopped) {
            hold.stopped();
            return false;
        }
    }
    return true;
}

int FolderLister::ListArchive(const QString &folder, const QString &archive, QVector<PictEntry> &result)
{
    result.clear();
    QString listing;
    // A library that cannot list the archive yields no pictures and no message.
    if (app_.lha().ListArchiveText(folder + archive, listing))
        result = picturesInListing(listing, app_.types, app_.cfg.SearchPat, folder, archive);
    return int(result.size());
}

void FolderLister::SortList()
{
    ListState &l = app_.list;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    // Folders among themselves; the albums ahead of them keep the order the folder gave them.
    std::vector<int> folderPositions;
    for (int a = 0; a < l.DirCount; ++a)
        if (l.DirList[a].DirKind == 0)
            folderPositions.push_back(a);
    sortAmong(l.DirList, folderPositions, collator, [](const DirEntry &e) { return e.FileName; });

    // Pictures among the positions of their own folder, so that an album mixing folders keeps
    // each folder's pictures where they stand.
    QHash<QString, std::vector<int>> byFolder;
    std::vector<QString> folderOrder;
    for (int b = 0; b < l.PictCount; ++b) {
        const QString key = l.PictList[b].Folder.toCaseFolded();
        auto it = byFolder.find(key);
        if (it == byFolder.end()) {
            it = byFolder.insert(key, {});
            folderOrder.push_back(key);
        }
        it->push_back(b);
    }
    for (const QString &key : folderOrder)
        sortAmong(l.PictList, byFolder[key], collator, [](const PictEntry &e) { return e.FileName; });
}

void FolderLister::mnuSort()
{
    if (!app_.hasPanel() || app_.window.Tab != tab::Browser || app_.list.ViewKind <= 0)
        return;
    SortList();
    if (app_.grid.GridBusy)
        app_.grid.RedrawAsked = true;
    else
        app_.thumbnails().DrawBrowser();
}

} // namespace lv
