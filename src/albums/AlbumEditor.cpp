/*
 * Turns the browser's list into albums and edits its entries, then stores the result. An edit
 * checks that it may start, changes PictList together with its count and selection, and ends in
 * SaveEditedAlbum, which rewrites a temporary album in place but forks a saved one into a new
 * temporary album. Commands that let events run hold an EditRun from before the first change until
 * after that save, so a tab or place chosen meanwhile waits for its destructor. Positions in
 * SelList count the folder cells first, so a picture cell becomes a PictList index by subtracting
 * DirCount.
 */
#include "albums/AlbumEditor.h"

#include "albums/AlbumFile.h"
#include "albums/AlbumFormat.h"
#include "browser/GridCells.h"
#include "browser/GridWindow.h"
#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/Clipboard.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"


#include <algorithm>

namespace lv {

namespace {

// Counts and indexes are 16-bit: the list cannot have a slot above this.
constexpr int HighestSlot = 32767;

const QString AlbumMark = QStringLiteral("∬");
const QString TempExt = QStringLiteral(".tmp");
// Followed by the direction, this is a suffix inside FileName itself, as in "a.jpg >L". It is
// therefore saved with the album line, and album::typeNumberOf cuts the extension at it.
const QString RotationMark = QStringLiteral(" >");

bool thumbnailsShown(App &app)
{
    return app.window.Thumbnails;
}

// The selected positions, element 1 to n of SelList, in selection order.
QVector<int> selectedPositions(const ListState &l)
{
    QVector<int> out;
    // The size test stops a count larger than the stored positions from reading past the end.
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k)
        out.append(l.SelList[k]);
    return out;
}

void selectOnly(App &app, int cell)
{
    ListState &l = app.list;
    // Must run while SelList still holds the old choice; the next lines overwrite it.
    app.selection().KeepSelection();
    // At least two elements are needed: element 0 is the count, element 1 the one selected
    // position.
    l.SelList = QVector<int>(std::max<qsizetype>(l.SelList.size(), 2), 0);
    l.SelList[0] = 1;
    l.SelList[1] = cell;
}

// "4000 x 3000" turned a quarter is "3000 x 4000"; a size not known stays so.
QString quarterTurnedSize(const QString &size)
{
    const QStringList sides = size.split(QStringLiteral(" x "));
    return sides.size() == 2 ? sides[1] + QStringLiteral(" x ") + sides[0] : size;
}

// The title becomes a file name in TempDir: a '/' would split it into folders and a NUL cannot be
// part of a file name.
QString withoutTitleBreakers(QString title)
{
    title.replace(u'/', u'_');
    title.replace(QChar(0), u'_');
    return title;
}

} // namespace

// ---- EditRun -----------------------------------------------------------------------------

EditRun::EditRun(App &app) : app_(app), outer_(!app.grid.EditRunning)
{
    app_.grid.GridBusy = true;
    // outer_ was read from EditRunning before this line raises it, so a run started inside another
    // one gets false and leaves the ending work to the outer run.
    app_.grid.EditRunning = true;
}

EditRun::~EditRun()
{
    GridState &g = app_.grid;
    g.GridBusy = false;
    if (!outer_)
        return;
    // Lowered before the held choices run, since the commands they may lead to refuse to start
    // while editing() is true.
    g.EditRunning = false;
    app_.thumbnails().busyEnded();
    // The choices made while the edit ran, in the order a user would expect: the tab, then the place.
    if (g.TabPending >= 0) {
        // The value is the tab that was left, which TabChanged takes as its argument. It is reset
        // before the call so that one choice is handled once.
        const int previous = g.TabPending;
        g.TabPending = -1;
        app_.navigator().TabChanged(previous);
    }
    if (g.PlacePending) {
        g.PlacePending = false;
        app_.navigator().PlaceListClick();
    }
}

// ---- Temporary albums and saving ---------------------------------------------------------

AlbumEditor::AlbumEditor(App &app) : app_(app) {}

// Appends the catalogue row and points TitleIndex at it, then adds and selects the matching place.
// From here on SaveEditedAlbum sees a temporary album and writes to this path.
QString AlbumEditor::MakeTempAlbum(const QString &title)
{
    App &a = app_;
    a.trace(QStringLiteral("MakeTempAlbum"));
    const QString path = a.core.TempDir + u'/' + title + TempExt;
    a.cat.LstTitleList.append({path, CodeTempAlbum});
    a.cat.TitleIndex = int(a.cat.LstTitleList.size()) - 1;
    {
        ListBusyHold hold(a.busy);
        Navigator &nav = a.navigator();
        nav.addPlace(AlbumMark + title + TempExt, PlaceAlbum, path);
        nav.selectPlace(nav.placeCount() - 1);
    }
    return path;
}

// The path is built exactly as MakeTempAlbum builds it, so the file written and the row registered
// are the same. SaveList takes whatever PictList and PictCount hold now, so callers set those
// first.
bool AlbumEditor::writeTempAlbum(const QString &title)
{
    App &a = app_;
    const QString path = a.core.TempDir + u'/' + title + TempExt;
    if (!a.albumFile().SaveList(path))
        return false;
    MakeTempAlbum(title);
    return true;
}

void AlbumEditor::writeAlbumData()
{
    App &a = app_;
    const CatalogueState &c = a.cat;
    // TitleIndex must be a valid row here; SaveEditedAlbum has checked it. The sheet's file equals
    // this name only when the sheet belongs to the current album.
    const QString expected = ThumbnailSheet::AlbumBase(c.LstTitleList[c.TitleIndex].text) + QStringLiteral(".lvd");
    // Only the temporary album's own data file is written again, never another album's.
    if (a.sheetState.SheetFile.isEmpty() || a.sheetState.SheetFile != expected)
        return;
    a.sheet().WriteAlbumData(expected);
}

// Brings the current album's file in line with the list after an edit. The first edit of a saved
// album forks it and moves TitleIndex to the new temporary row, so the next edit takes the first
// branch and rewrites that same file instead of forking again.
void AlbumEditor::SaveEditedAlbum()
{
    App &a = app_;
    CatalogueState &c = a.cat;
    a.trace(QStringLiteral("SaveEditedAlbum"));
    // Only an album's own entries are written; a folder's list stays in memory.
    if (a.list.ViewKind != int(ViewKindCode::Album) || c.TitleIndex < 0 || c.TitleIndex >= c.LstTitleList.size())
        return;
    const CodedRow row = c.LstTitleList[c.TitleIndex];
    if (row.code == CodeTempAlbum) {
        if (a.albumFile().SaveList(row.text))
            writeAlbumData();
    } else if (row.code == CodeSavedAlbum) {
        Navigator &nav = a.navigator();
        const int place = nav.currentPlace();
        // The place text starts with a one-character mark, as in AlbumMark + title, which mid(1)
        // drops. Without a current place, or with nothing after the mark, the title comes from the
        // album's path.
        QString base = place >= 0 ? nav.placeText(place).mid(1) : albumTitle(row.text);
        if (base.isEmpty())
            base = albumTitle(row.text);
        // The saved album and its cache pair stay as they are; a fork that cannot be written
        // leaves the saved album current.
        if (writeTempAlbum(nav.UniqueTitle(base)))
            a.sheetState.SheetFile.clear();
    }
}

// ---- MakeAlbum ---------------------------------------------------------------------------

QString AlbumEditor::titleOfFolder(const QString &folder) const
{
    QString path = folder;
    const QList<DriveInfo> drives = app_.drives().list();
    const QString root = Drives::rootOfPath(path, drives);
    // Tested while the path still has its closing '/', before the chop below. A root has no folder
    // name of its own to use.
    if (path == root || path.isEmpty() || path == QLatin1String("/")) {
        for (const DriveInfo &d : drives)
            if (d.root == root && !d.label.isEmpty())
                return withoutTitleBreakers(d.label);
        return QStringLiteral("root");
    }
    if (path.endsWith(u'/'))
        path.chop(1);
    // For "/home/pics/" the chop leaves "/home/pics", and the part after the last '/' is "pics".
    const QString title = withoutTitleBreakers(path.mid(path.lastIndexOf(u'/') + 1));
    return title.isEmpty() ? QStringLiteral("root") : title;
}

// Makes a temporary album from the selected pictures or from the whole list. Yes replaces the list
// by the chosen pictures before writing, because SaveList only writes the current list; No, or no
// selection, writes all pictures and keeps the selection. Either way the view switches to the
// album only after the file was written.
void AlbumEditor::MakeAlbum()
{
    App &a = app_;
    ListState &l = a.list;
    if (l.PictCount < 1 || l.ViewKind == int(ViewKindCode::Shelf) || editing())
        return;
    std::optional<BusyPointer> hourglass;
    if (l.selCount() > 0) {
        const MsgAnswer answer = a.dialogs().message(QStringLiteral("選択した絵をｱﾙﾊﾞﾑにします。\r\n全てをｱﾙﾊﾞﾑにする場合は「いいえ」をｸﾘｯｸして下さい。"),
                                                     MsgButtons::YesNoCancel, MsgIcon::Question);
        if (answer == MsgAnswer::Cancel)
            return;
        if (answer == MsgAnswer::Yes) {
            QVector<PictEntry> chosen;
            // The pictures enter the album in the order they were selected, not in list order;
            // folder cells are left out.
            for (int cell : selectedPositions(l))
                if (cell >= l.DirCount && cell < l.cellCount())
                    chosen.append(l.PictList[cell - l.DirCount]);
            // Only a folder entry was selected: nothing to make an album of.
            if (chosen.isEmpty())
                return;
            hourglass.emplace(a.dialogs());
            // Kept so that a failed write can put the list back; SelList and the sheet are touched
            // only after the write succeeded.
            const QVector<PictEntry> previousList = l.PictList;
            const int previousCount = l.PictCount;
            l.PictList = QVector<PictEntry>(chosen.size() + 1);
            for (int i = 0; i < chosen.size(); ++i) {
                PictEntry e = chosen[i];
                // The old thumbnail positions refer to the sheet that EmptySheet clears below, so
                // the entries start without any.
                e.ThumbTop = e.ThumbLeft = 0;
                e.ThumbWidth = e.ThumbHeight = 0;
                e.Cached = 0;
                l.PictList[i] = e;
            }
            l.PictCount = int(chosen.size());
            if (!writeTempAlbum(UniqueTitleFor(l.PictList[0].Folder))) {
                // Nothing was made: the list stays what the user saw.
                l.PictList = previousList;
                l.PictCount = previousCount;
                return;
            }
            a.sheet().EmptySheet();
            l.SelList = QVector<int>(l.PictCount + 1, 0);
            l.CurPict = -1;
            finishMakeAlbum();
            return;
        }
    }
    if (!writeTempAlbum(UniqueTitleFor(l.PictList[0].Folder)))
        return;
    l.CurPict = -1;
    // The folder cells vanish from the view, so picture positions move down by their number: with
    // 2 folders, selected cell 5 becomes 3. This must come before finishMakeAlbum sets DirCount to
    // 0.
    if (l.DirCount > 0 && l.selCount() > 0) {
        for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
            l.SelList[k] -= l.DirCount;
            l.CurPict = std::max(l.CurPict, l.SelList[k]);
        }
    }
    finishMakeAlbum();
}

// The callers pass the folder of the first picture, so an album of pictures from several folders
// is named after that one.
QString AlbumEditor::UniqueTitleFor(const QString &folder) const
{
    return app_.navigator().UniqueTitle(titleOfFolder(folder));
}

// Switches the view to the album that was just registered. The folder count, sheet file and view
// kind are set before drawBrowser, which draws from the new state.
void AlbumEditor::finishMakeAlbum()
{
    App &a = app_;
    ListState &l = a.list;
    l.DirCount = 0;
    a.sheetState.SheetFile.clear();
    l.ViewKind = int(ViewKindCode::Album);
    // "Browser - ｱﾙﾊﾞﾑを作る" of the automatic slide show: the new album plays at once.
    if (a.cfg.AutoBrowser == 1)
        a.player().StartOnPictureTab();
    a.layout().TooBarDisp();
    a.navigator().drawBrowser();
}

// ---- RemoveEntries -----------------------------------------------------------------------

bool AlbumEditor::gridFree() const { return !app_.grid.GridBusy; }

bool AlbumEditor::editing() const { return app_.grid.EditRunning; }

// An empty result tells the callers to do nothing. They must call this before creating their
// EditRun, which sets GridBusy and would make the result empty.
QVector<int> AlbumEditor::cellsToEdit() const
{
    const ListState &l = app_.list;
    if (l.selCount() < 1 || !gridFree() || l.ViewKind == int(ViewKindCode::Shelf))
        return {};
    return selectedPositions(l);
}

void AlbumEditor::showEditedSelection()
{
    // The frames that were drawn went with their cells.
    app_.list.PrevSelList = QVector<int>(1, 0);
    app_.selection().ShowSelection();
    SaveEditedAlbum();
}

// Closes the gaps in the list and the grid in one pass over the cells, from the row of the first
// removed picture down. Rows above it are not redrawn. Afterwards the cell now at the first
// selected position is selected, if there still is one.
void AlbumEditor::RemoveEntries()
{
    App &a = app_;
    ListState &l = a.list;
    a.trace(QStringLiteral("RemoveEntries"));
    const QVector<int> chosen = cellsToEdit();
    if (chosen.isEmpty())
        return;
    // Held until the album is written: a place chosen meanwhile opens after the save.
    EditRun run(a);
    {
        GridCells cells(a);
        const int total = l.cellCount();
        // Folder cells are never taken out of the list by this command.
        QVector<bool> marked(total, false);
        int first = total;
        for (int cell : chosen) {
            if (cell >= l.DirCount && cell < total) {
                marked[cell] = true;
                first = std::min(first, cell);
            }
        }
        // Only folder cells were selected, so nothing changes and the album is not written.
        if (first == total)
            return;
        const int row = cells.rowOf(first);
        // The picture of these rows has to be taken before clearRows wipes them, as the kept cells
        // are put back from it.
        const QImage below = cells.grabRows(row);
        cells.clearRows(row);
        a.mainWindow().status().setProgressMaximum(std::max(1, total));
        a.mainWindow().status().setProgressValue(0);

        // m is where the next kept cell goes. With no folders, 6 pictures in one row and cells 1
        // and 3 marked, cells 0, 2, 4 and 5 go to 0, 1, 2 and 3, and m ends at 4, the new count.
        // It never passes cell, so no entry is overwritten before it was moved.
        int m = cells.firstCellOfRow(row);
        for (int cell = m; cell < total; ++cell) {
            if (!marked[cell]) {
                if (cell >= l.DirCount && m != cell)
                    l.PictList[m - l.DirCount] = l.PictList[cell - l.DirCount];
                cells.putFromRows(below, row, cell, m);
                ++m;
            }
            a.mainWindow().grid().repaint();
            a.status().ShowStatus(cell, StatusProgress);
            a.processEvents();
        }
        // Blanks the slots left over behind the kept entries; this needs the old PictCount, so the
        // count is lowered afterwards.
        for (int j = m - l.DirCount; j < l.PictCount; ++j)
            l.PictList[j] = PictEntry();
        l.PictCount = m - l.DirCount;
        if (l.CurPict >= l.PictCount)
            l.CurPict = l.PictCount - 1;
    }

    // Selection order decides, not the lowest position. If the last of 6 cells was removed,
    // position 5 no longer exists and nothing stays selected.
    const int kept = chosen.first();
    l.SelList = QVector<int>(l.cellCount() + 2, 0);
    if (kept < l.cellCount()) {
        l.SelList[0] = 1;
        l.SelList[1] = kept;
    }
    showEditedSelection();
    if (kept < l.cellCount())
        a.status().ShowStatus(kept, StatusDescribe);
    else
        a.status().ShowStatus(0, StatusSummary);
    if (l.PictCount == 0)
        a.layout().UpdateCommands();
}

// ---- Moves -------------------------------------------------------------------------------

void AlbumEditor::MoveEntryToFront()
{
    const ListState &l = app_.list;
    const QVector<int> chosen = cellsToEdit();
    if (chosen.isEmpty())
        return;
    // Only the last selected entry moves, one position per call. The test below keeps it from
    // changing places with a folder cell: with 2 folders, cell 3 can move to 2, but cell 2 stays.
    const int c = chosen.last();
    if (c < 1 || c - 1 < l.DirCount || c >= l.cellCount())
        return;
    moveEntry(c, c - 1);
}

void AlbumEditor::MoveEntryToEnd()
{
    const ListState &l = app_.list;
    const QVector<int> chosen = cellsToEdit();
    if (chosen.isEmpty())
        return;
    const int c = chosen.last();
    if (c < l.DirCount || c >= l.cellCount() - 1)
        return;
    moveEntry(c, c + 1);
}

// Swaps two cells in the grid and their entries in the list; both must be picture cells, which the
// callers check. The moved entry becomes the only selection, so repeating the command carries the
// same picture further.
void AlbumEditor::moveEntry(int from, int to)
{
    App &a = app_;
    ListState &l = a.list;
    EditRun run(a);
    GridCells(a).swapCells(from, to);
    std::swap(l.PictList[from - l.DirCount], l.PictList[to - l.DirCount]);
    selectOnly(a, to);
    a.selection().ShowSelection();
    // The moved picture is described at its new place.
    a.status().ShowStatus(to, StatusDescribe);
    SaveEditedAlbum();
}

// ---- Copy and paste ----------------------------------------------------------------------

void AlbumEditor::CopyEntries()
{
    App &a = app_;
    ListState &l = a.list;
    if (l.selCount() < 1 || l.ViewKind == int(ViewKindCode::Shelf) || editing())
        return;
    // The buffer is replaced even when only folder cells are selected, which leaves it empty and
    // CopyCount at 0.
    l.CopyBuffer.clear();
    for (int cell : selectedPositions(l)) {
        if (cell < l.DirCount || cell >= l.cellCount())
            continue;
        PictEntry e = l.PictList[cell - l.DirCount];
        e.Cached = 0;
        l.CopyBuffer.append(e);
    }
    a.playerState.CopyCount = int(l.CopyBuffer.size());
    a.layout().UpdateCommands();
    // Only the first selected cell goes to the system clipboard as a picture, and only if it is
    // not a folder; PasteEntries uses CopyBuffer instead.
    const int first = l.SelList[1];
    if (first >= l.DirCount && first < l.cellCount()) {
        a.loader().PicLoad(l.PictList[first - l.DirCount].path());
        clipboard::putPicture(a.buffer.PicLoad);
    }
}

int AlbumEditor::insertionIndex(bool after) const
{
    const ListState &l = app_.list;
    if (l.PictCount == 0)
        return 0;
    const int cell = l.SelList[l.selCount()];
    // With 3 folders, selected cell 4 gives index 1, or 2 with `after`. A selected folder cell
    // gives a negative number, which the clamp turns into 0. Callers make sure that something is
    // selected unless the list is empty.
    return std::clamp(cell - l.DirCount + (after ? 1 : 0), 0, l.PictCount);
}

// Makes room for `count` more entries without changing PictCount, which the caller raises after
// filling them. False means the 16-bit limit would be passed, and nothing was resized.
bool AlbumEditor::growBy(int count)
{
    ListState &l = app_.list;
    if (l.PictCount + count > HighestSlot)
        return false;
    if (l.PictList.size() < l.PictCount + count + 1)
        l.PictList.resize(l.PictCount + count + PictGrowth + 1);
    if (l.SelList.size() < l.cellCount() + count + 2)
        l.SelList.resize(l.cellCount() + count + 2);
    return true;
}

void AlbumEditor::PasteEntries()
{
    App &a = app_;
    ListState &l = a.list;
    const int count = int(l.CopyBuffer.size());
    // growBy stands last because it resizes the lists; it runs only when the other tests let the
    // paste go ahead.
    if ((l.selCount() < 1 && l.PictCount > 0) || count < 1 || l.ViewKind == int(ViewKindCode::Shelf) || editing() || !growBy(count))
        return;
    const int p = insertionIndex(false);
    // Runs from the end so that no entry is overwritten before it was moved: with 4 entries, p = 1
    // and 2 to paste, 3 goes to 5, 2 to 4 and 1 to 3, freeing 1 and 2.
    for (int j = l.PictCount - 1; j >= p; --j)
        l.PictList[j + count] = l.PictList[j];
    for (int i = 0; i < count; ++i)
        l.PictList[p + i] = l.CopyBuffer[i];
    l.PictCount += count;
    // Written before the grid is drawn, so that the drawing's cache pair goes beside the fork and
    // never beside a saved album.
    SaveEditedAlbum();
    a.navigator().drawBrowser();
}

// ---- Insert ------------------------------------------------------------------------------

void AlbumEditor::InsertEntry()
{
    const ListState &l = app_.list;
    if ((l.selCount() < 1 && l.PictCount > 0) || l.ViewKind == int(ViewKindCode::Shelf) || editing())
        return;
    const QString chosen = chooseInsertFile();
    if (chosen.isEmpty())
        return;
    insertPath(chosen);
}

void AlbumEditor::insertPath(const QString &path)
{
    App &a = app_;
    ListState &l = a.list;
    if ((l.selCount() < 1 && l.PictCount > 0) || editing() || !growBy(1))
        return;
    const int p = insertionIndex(true);
    for (int j = l.PictCount - 1; j >= p; --j)
        l.PictList[j + 1] = l.PictList[j];
    PictEntry e;
    // "/a/b.jpg" gives the folder "/a/" and the name "b.jpg". Without a slash the index is -1, so
    // the folder is empty and the whole path is the name.
    const qsizetype slash = path.lastIndexOf(u'/');
    e.Folder = path.left(slash + 1);
    e.FileName = path.mid(slash + 1);
    e.TypeNo = album::typeNumberOf(e.FileName, a.types);
    l.PictList[p] = e;
    ++l.PictCount;
    SaveEditedAlbum();
    a.navigator().drawBrowser();
}

// ---- Rotation marks ----------------------------------------------------------------------

void AlbumEditor::MarkRotation(const QString &direction)
{
    App &a = app_;
    ListState &l = a.list;
    const QVector<int> chosen = cellsToEdit();
    if (chosen.isEmpty())
        return;
    // Held until the album is written: a place chosen meanwhile opens after the save.
    EditRun run(a);
    {
        GridCells cells(a);
        // Two steps per selected cell, one before and one after its drawing.
        a.mainWindow().status().setProgressMaximum(std::max<int>(1, 2 * int(chosen.size())));
        a.mainWindow().status().setProgressValue(0);
        const QString same = RotationMark + direction;
        int step = 0;
        for (int cell : chosen) {
            // The list may have changed while the drawing let events run.
            if (cell < l.DirCount || cell >= l.cellCount())
                continue;
            const int j = cell - l.DirCount;
            PictEntry &e = l.PictList[j];
            const qsizetype mark = e.FileName.indexOf(RotationMark);
            const QString before = e.FileName;
            if (mark < 0)
                e.FileName += same;
            else if (e.FileName.mid(mark) != same)
                e.FileName.truncate(mark);
            // Either change is a quarter turn of what the entry shows.
            if (e.FileName != before)
                e.SizeText = quarterTurnedSize(e.SizeText);
            a.status().ShowStatus(++step, StatusProgress);
            if (thumbnailsShown(a)) {
                const QRect r = cells.cellRect(cell);
                cells.clearCell(cell);
                a.thumbnails().DrawPictCell(j, r.x(), r.y(), r.width(), r.height());
                a.mainWindow().grid().repaint();
            }
            a.status().ShowStatus(++step, StatusProgress);
            a.processEvents();
        }
    }
    showEditedSelection();
    // The last selected position is the anchor, so its entry is the one described.
    if (l.selCount() > 0)
        a.status().ShowStatus(l.SelList[l.selCount()], StatusDescribe);
}

} // namespace lv
