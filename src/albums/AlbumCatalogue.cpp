#include "albums/AlbumCatalogue.h"

#include "albums/AlbumFile.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "viewer/Player.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "viewer/WindowLayout.h"


namespace lv {

namespace {

// Step numbers of the catalogue's generic message.
constexpr int StepFirstAlbum = 2700;
constexpr int StepFurtherAlbums = 2710;

// Drive rows keep their drive kind in the same code field, so drive kinds must stay below
// CodeSavedAlbum.
bool isAlbumCode(int code) { return code >= CodeSavedAlbum; }

void copyQuietly(FileSystem &fs, const QString &from, const QString &to)
{
    try {
        fs.copyFile(from, to);
    } catch (const VbError &) {
    }
}

} // namespace

FileDialogRequest AlbumCatalogue::albumDialog(const QString &fileName) const
{
    FileDialogRequest r;
    r.startFolder = app_.cfg.AlbumFolder + u'/';
    r.fileName = fileName;
    r.filter = QStringLiteral("List File(*.lvl);;All (*)");
    r.defaultSuffix = QStringLiteral("lvl");
    return r;
}

QString AlbumCatalogue::withDefaultExtension(const QString &path)
{
    // The catalogue and the Open dialog know albums only by ".lvl": a file saved under any
    // other name would be an album nobody finds again.
    if (path.isEmpty() || path.endsWith(QLatin1String(".lvl"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".lvl");
}

QString AlbumCatalogue::suggestedFileName(const QString &albumPath)
{
    // A temporary album's ".tmp" is where it lives, not part of its title.
    QString title = albumTitle(albumPath);
    if (title.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
        title.chop(4);
    return title + QStringLiteral(".lvl");
}

// ---- GetTitleList ----------------------------------------------------------------------

void AlbumCatalogue::listAlbumFolder()
{
    App &a = app_;
    const QString folder = a.cfg.AlbumFolder;
    int step = StepFirstAlbum;
    // Goes round again only when the user chooses to retry a drive that is not ready. Every other
    // outcome returns, and after an error the list simply lacks the albums not yet added.
    for (;;) {
        try {
            // The folder is read completely before the first row is appended, so a retry after a
            // failed read adds no row twice.
            const QList<FsEntry> entries = a.fs().readFolder(folder + u'/');
            for (const FsEntry &e : entries) {
                // The album files as a plain listing shows them: no folders, no hidden files.
                if (e.isDirectory() || (e.attributes & AttrHidden) || !FileSystem::matchesWildcard(e.name, QStringLiteral("*.lvl")))
                    continue;
                a.cat.LstTitleList.append({folder + u'/' + e.name, CodeSavedAlbum});
                // Used only in the error message below, where it tells whether a row had been
                // added before the failure.
                step = StepFurtherAlbums;
            }
            return;
        } catch (const VbError &e) {
            if (e.isDriveNotReady()) {
                if (a.dialogs().retryCancel(Drives::rootOfPath(folder + u'/', a.drives().list()) +
                                            QStringLiteral(" ﾄﾞﾗｲﾌﾞが準備されていません。")))
                    continue;
            } else if (e.is(ErrNo::PathFileAccess) || e.is(ErrNo::PathNotFound)) {
                a.dialogs().ok(folder + QStringLiteral("は見つからないか無効なﾊﾟｽです。"));
            } else {
                a.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬGetTitleListでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                               QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
            }
            return;
        }
    }
}

void AlbumCatalogue::GetTitleList()
{
    App &a = app_;
    CatalogueState &c = a.cat;
    a.trace(QStringLiteral("GetTitleList"));
    // Temporary albums are carried over by hand: they are remembered before the list is cleared
    // and appended again after the drives and the saved albums.
    QStringList temporary;
    for (const CodedRow &row : std::as_const(c.LstTitleList))
        if (row.code == CodeTempAlbum)
            temporary.append(row.text);
    c.LstTitleList.clear();
    c.TitleIndex = -1;

    // The drive of the program's folder starts as the current row.
    const QList<DriveInfo> drives = a.drives().list();
    const QString appDrive = Drives::rootOfPath(a.core.AppDir + u'/', drives);
    for (const DriveInfo &d : drives) {
        // The first matching drive wins. With no match TitleIndex stays -1, which
        // CurrentAlbumRow() treats as no album.
        if (c.TitleIndex < 0 && d.root == appDrive)
            c.TitleIndex = int(c.LstTitleList.size());
        c.LstTitleList.append({d.text(), d.kind});
    }
    listAlbumFolder();
    for (const QString &text : std::as_const(temporary))
        c.LstTitleList.append({text, CodeTempAlbum});
}

// ---- Opening ---------------------------------------------------------------------------

int AlbumCatalogue::AlbumRowOf(const QString &path) const
{
    const QVector<CodedRow> &rows = app_.cat.LstTitleList;
    // Compared with sameFile() and not as text, so that another spelling of a path can still find
    // its row. Drive rows are passed over.
    for (int i = 0; i < rows.size(); ++i)
        if (isAlbumCode(rows[i].code) && app_.fs().sameFile(rows[i].text, path))
            return i;
    return -1;
}

int AlbumCatalogue::TakeAlbumRow(const QString &path)
{
    CatalogueState &c = app_.cat;
    // An existing row is reused, so opening the same album twice does not list it twice.
    int row = AlbumRowOf(path);
    if (row < 0) {
        c.LstTitleList.append({path, CodeSavedAlbum});
        row = int(c.LstTitleList.size()) - 1;
    }
    c.TitleIndex = row;
    return row;
}

int AlbumCatalogue::CurrentAlbumRow() const
{
    const CatalogueState &c = app_.cat;
    // In the folder view TitleIndex may still point at an album, but the pictures shown are not
    // that album's.
    if (app_.list.ViewKind == int(ViewKindCode::Folder))
        return -1;
    if (c.TitleIndex < 0 || c.TitleIndex >= c.LstTitleList.size() || !isAlbumCode(c.LstTitleList[c.TitleIndex].code))
        return -1;
    return c.TitleIndex;
}

void AlbumCatalogue::MakeAlbumCurrent(const QString &path)
{
    App &a = app_;
    // The row has to exist before the place list is filled, because the place selected below is
    // this row plus one.
    const int row = TakeAlbumRow(path);
    // Held until the method returns, so it covers both the refill and the selection.
    ListBusyHold hold(a.busy);
    a.navigator().FillPlaceList();
    a.navigator().selectPlace(row + 1);
}

void AlbumCatalogue::mnuOpen()
{
    App &a = app_;
    const QString chosen = a.dialogs().openFile(albumDialog(QString()));
    if (chosen.isEmpty())
        return;
    MakeAlbumCurrent(chosen);
    const QString &path = chosen;
    a.list.CurPict = -1;
    a.list.ViewKind = int(ViewKindCode::Album);
    a.albumFile().GetPictList(path);
    a.sheet().LoadAlbumSheet(path);
    if (a.cfg.AutoAlbum == 1)
        a.player().StartOnPictureTab();
    a.navigator().drawBrowser();
    a.layout().TooBarDisp();
}

// ---- Saving as -------------------------------------------------------------------------

void AlbumCatalogue::mnuNewSave()
{
    // An album row counts both in the album view and on the shelf. Anything else goes to the
    // folder save, which does nothing unless a folder with pictures is shown.
    if (CurrentAlbumRow() >= 0)
        saveCurrentAlbumAs();
    else
        saveFolderAsAlbum();
}

void AlbumCatalogue::saveCurrentAlbumAs()
{
    App &a = app_;
    CatalogueState &c = a.cat;
    Navigator &nav = a.navigator();
    FileSystem &fs = a.fs();
    const CodedRow current = c.LstTitleList[c.TitleIndex];
    const bool shelf = a.list.ViewKind == int(ViewKindCode::Shelf);

    // On the shelf the list in memory is not the album's.
    if (shelf) {
        const QVector<int> shelfSelection = a.list.SelList;
        a.albumFile().GetPictList(current.text);
        a.list.SelList = shelfSelection;
    }
    QString chosen = a.dialogs().saveFile(albumDialog(suggestedFileName(current.text)));
    // The album's own file is listed already, whatever its name.
    if (!fs.sameFile(chosen, current.text))
        chosen = withDefaultExtension(chosen);
    if (chosen.isEmpty() || !a.albumFile().SaveList(chosen)) {
        // The shelf shows no list: what was read for the save goes again.
        if (shelf)
            a.list.PictCount = 0;
        return;
    }

    const bool temporary = current.code == CodeTempAlbum;
    // A temporary album saved onto its own file stays what it was: nothing is moved or deleted.
    if (!(temporary && fs.sameFile(chosen, current.text))) {
        int target = -1;
        for (int i = 0; i < c.LstTitleList.size(); ++i)
            if (c.LstTitleList[i].text == chosen)
                target = i;
        const QString base = ThumbnailSheet::AlbumBase(chosen);
        const QString newPicture = base + QStringLiteral(".lvc");
        const QString newData = base + QStringLiteral(".lvd");
        // The continuation sheets of a file replaced belonged to it.
        const auto removeContinuations = [&fs, &base] {
            for (const QString &old : SheetContinuations::existingFiles(fs, base))
                removeQuietly(fs, old);
        };
        if (temporary) {
            removeContinuations();
            // The temporary album becomes a saved one and takes its thumbnails along.
            copyQuietly(fs, current.text + QStringLiteral(".lvc"), newPicture);
            copyQuietly(fs, current.text + QStringLiteral(".lvd"), newData);
            for (const QString &more : SheetContinuations::existingFiles(fs, current.text)) {
                copyQuietly(fs, more, base + more.mid(current.text.size()));
                removeQuietly(fs, more);
            }
            removeQuietly(fs, current.text);
            removeQuietly(fs, current.text + QStringLiteral(".lvc"));
            removeQuietly(fs, current.text + QStringLiteral(".lvd"));
            c.LstTitleList[c.TitleIndex] = {chosen, CodeSavedAlbum};
            if (target >= 0 && target != c.TitleIndex) {
                c.LstTitleList.removeAt(target);
                if (target < c.TitleIndex)
                    --c.TitleIndex;
            }
        } else if (target != c.TitleIndex) {
            // Their thumbnails belonged to the file just replaced.
            removeQuietly(fs, newPicture);
            removeQuietly(fs, newData);
            removeContinuations();
        }
    }

    GetTitleList();
    // The album just saved stays the one shown and edited, also outside the album folder,
    // where the rebuild drops it: without its row the next edit would be written nowhere.
    if (!shelf)
        TakeAlbumRow(chosen);
    ListBusyHold hold(a.busy);
    nav.FillPlaceList();
    if (shelf) {
        nav.selectPlace(0);
        nav.drawShelfStoppingGrid();
        return;
    }
    for (int row = 0; row < nav.placeCount(); ++row) {
        if (nav.placePath(row) == chosen) {
            nav.selectPlace(row);
            c.TitleIndex = row - 1;
            break;
        }
    }
}

void AlbumCatalogue::saveFolderAsAlbum()
{
    App &a = app_;
    const ListState &l = a.list;
    if (l.ViewKind != int(ViewKindCode::Folder) || l.PictCount < 1)
        return;
    // The name of the first picture's folder; a drive's root suggests nothing.
    const QString folder = l.PictList[0].Folder;
    // With the root "/" the folder "/photos/trip/" leaves "photos/trip/"; dropping the final slash
    // and all up to the last remaining one gives "trip".
    QString suggestion = folder.mid(Drives::rootOfPath(folder, a.drives().list()).size());
    if (!suggestion.isEmpty()) {
        suggestion.chop(1);
        suggestion = suggestion.mid(suggestion.lastIndexOf(u'/') + 1);
    }
    const QString chosen = withDefaultExtension(a.dialogs().saveFile(albumDialog(suggestion)));
    if (chosen.isEmpty() || !a.albumFile().SaveList(chosen))
        return;

    ListBusyHold hold(a.busy);
    // Saving over an album that is already listed adds no second row. TitleIndex is left alone,
    // because the folder stays the view shown.
    if (AlbumRowOf(chosen) < 0)
        a.cat.LstTitleList.append({chosen, CodeSavedAlbum});
    Navigator &nav = a.navigator();
    // The place list is refilled here only while the shelf is selected; otherwise the new row
    // waits in LstTitleList for the next FillPlaceList().
    if (nav.currentPlace() == 0) {
        nav.FillPlaceList();
        nav.selectPlace(0);
        nav.drawShelfStoppingGrid();
    }
}

} // namespace lv
