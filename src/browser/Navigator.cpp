#include "browser/Navigator.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumFile.h"
#include "browser/FolderLister.h"
#include "browser/FolderTree.h"
#include "browser/GridMeasures.h"
#include "browser/GridWindow.h"
#include "browser/PlacesWindow.h"
#include "browser/Selection.h"
#include "browser/SurfaceLines.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "platform/Drives.h"
#include "sources/FileTypes.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

namespace lv {

namespace {

constexpr int ShelfCellWidth = 90;
constexpr int ShelfCellHeight = 60;

const QString ComputerText = QStringLiteral("ﾏｲｺﾝﾋﾟｭｰﾀ");
// Must stay a single character: TitleCheck drops exactly one from the front of a row's text to get
// at the title.
const QString AlbumMark = QStringLiteral("∬");
const QString FolderMark = QStringLiteral("└");

// The icon of the strip that the shelf shows for a catalogue row's code.
int shelfIcon(int code)
{
    // The results are positions in the icon strip, the numbers of StripIcon.
    switch (code) {
    case 0: return 0;             // folder
    case 1:
    case 3: return 2;             // hard disk
    case 2: return 1;             // removable
    case 4: return 3;             // network
    case 5: return 4;             // CD-ROM
    case 6: return 5;             // RAM disk
    case CodeTempAlbum: return 8; // album not yet saved
    default: return 6;            // album
    }
}

int leadingBlanks(const QString &text)
{
    int n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

} // namespace

// "x/Trip.lvl" gives "Trip"; a name with another ending keeps it.
QString albumTitle(const QString &albumPath)
{
    QString name = FileTypes::FileNamePart(albumPath);
    if (name.endsWith(QLatin1String(".lvl"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

Navigator::Navigator(App &app) : app_(app)
{
    // A single shot of 0 ms runs openChosenPlace from the event loop, not from inside the handler
    // that started it.
    choiceTimer_.setSingleShot(true);
    choiceTimer_.setInterval(0);
    choiceTimer_.callOnTimeout([this] { openChosenPlace(); });
}

// ---- The place list's rows -------------------------------------------------------------

int Navigator::placeCount() const { return int(app_.cat.PlaceRows.size()); }
int Navigator::currentPlace() const { return app_.cat.PlaceIndex; }
QString Navigator::placeText(int row) const { return app_.cat.PlaceRows.value(row).text; }
int Navigator::placeCode(int row) const { return app_.cat.PlaceRows.value(row).code; }
QString Navigator::placePath(int row) const { return app_.cat.LstListFile.value(row); }

void Navigator::addPlace(const QString &text, int code, const QString &path)
{
    insertPlace(placeCount(), text, code, path);
}

void Navigator::insertPlace(int row, const QString &text, int code, const QString &path)
{
    CatalogueState &c = app_.cat;
    row = std::clamp(row, 0, placeCount());
    // The first row of an empty list becomes the chosen one; a row put before the chosen one
    // moves it down.
    if (c.PlaceRows.isEmpty())
        c.PlaceIndex = 0;
    else if (c.PlaceIndex >= row)
        ++c.PlaceIndex;
    c.PlaceRows.insert(row, CodedRow{text, code});
    app_.mainWindow().places().insertPlaceRow(row, text, code);
    c.LstListFile.insert(std::min<qsizetype>(row, c.LstListFile.size()), path);
}

void Navigator::removePlace(int row)
{
    CatalogueState &c = app_.cat;
    if (row < 0 || row >= placeCount())
        return;
    c.PlaceRows.removeAt(row);
    // The chosen row taken out hands the choice to the row in its place (the last row at the end).
    if (c.PlaceIndex > row)
        --c.PlaceIndex;
    else if (c.PlaceIndex == row)
        c.PlaceIndex = c.PlaceRows.isEmpty() ? -1 : std::min(row, placeCount() - 1);
    app_.mainWindow().places().removePlaceRow(row);
    if (row < c.LstListFile.size())
        c.LstListFile.removeAt(row);
}

void Navigator::choosePlace(int row)
{
    app_.cat.PlaceIndex = row >= 0 && row < placeCount() ? row : -1;
    app_.mainWindow().places().showPlaceRow(row);
}

void Navigator::selectPlace(int row)
{
    choosePlace(row);
    // Selecting a row by program is a choice like the user's, unless the program holds ListBusy.
    PlaceListClick();
}

// ---- Drawing ---------------------------------------------------------------------------

void Navigator::drawBrowser()
{
    // A second drawing must not start inside a running one, so the request is only noted there.
    if (app_.grid.GridBusy)
        app_.grid.RedrawAsked = true;
    else
        app_.thumbnails().DrawBrowser();
}

// Unlike drawBrowser this draws at once, even inside a running drawing of the grid, which is asked
// to stop as its cells are no longer shown.
void Navigator::drawShelfStoppingGrid()
{
    if (app_.grid.GridBusy)
        app_.grid.StopAsked = true;
    DrawShelf();
}

void Navigator::showCatalogueOnShelf()
{
    {
        ListBusyHold hold(app_.busy);
        FillPlaceList();
        choosePlace(0);
    }
    drawShelfStoppingGrid();
}

void Navigator::FillPlaceList()
{
    App &a = app_;
    a.cat.PlaceRows.clear();
    a.cat.PlaceIndex = -1;
    a.mainWindow().places().clearPlaceRows();
    a.cat.LstListFile.clear();
    addPlace(ComputerText, PlaceComputer, QString());
    for (const CodedRow &row : std::as_const(a.cat.LstTitleList)) {
        if (row.code > 9)
            addPlace(AlbumMark + albumTitle(row.text), PlaceAlbum, row.text);
        else
            addPlace(u' ' + row.text, PlaceDrive, Drives::rootOfText(row.text));
    }
    // As after the list's own Clear, no row is chosen until the caller chooses one.
    choosePlace(-1);
    a.cat.DriveIndex = 0;
    // The selection belongs to the list the grid shows. A folder's or an album's list, or a shelf
    // drawn from these same rows, is still what is shown: its selection and frames stay. The cells
    // of a shelf drawn from other rows stand for other places, so its selection goes.
    if (a.list.ViewKind == int(ViewKindCode::Shelf) && !shelfShowsCatalogue())
        emptyShelfSelection();
}

// ShelfRows is the copy that DrawShelf took of the rows it drew, so a catalogue changed since then
// compares unequal.
bool Navigator::shelfShowsCatalogue() const
{
    return app_.list.ViewKind == int(ViewKindCode::Shelf) && app_.cat.ShelfRows == app_.cat.LstTitleList;
}

void Navigator::emptyShelfSelection()
{
    // Element 0 is the count, hence one element more than there are rows.
    app_.list.SelList = QVector<int>(int(app_.cat.LstTitleList.size()) + 1, 0);
}

void Navigator::DrawShelf()
{
    App &a = app_;
    GridWindow &w = a.mainWindow().grid();
    ThumbnailGrid &grid = a.thumbnails();

    // A shelf drawn again from the same rows keeps its selection; over another list, or from
    // other rows, nothing is selected. The surface is new: no earlier frame is left to erase.
    if (!shelfShowsCatalogue())
        emptyShelfSelection();
    a.cat.ShelfRows = a.cat.LstTitleList;
    a.list.PrevSelList = QVector<int>(1, 0);

    grid.ClearBrowser();
    a.grid.GridDone = false;
    w.setBarShown(GridBar::Vertical, false);
    w.setBarShown(GridBar::Horizontal, false);
    const QRectF tab = w.tabTw();
    const QRectF viewport = w.viewportTw();
    double viewportHeight = viewport.height();
    if (tab.height() - grid::ViewportSpareHeight > 100)
        viewportHeight = tab.height() - grid::ViewportSpareHeight;
    w.placeViewportTw(QRectF(viewport.left(), viewport.top(), std::max(0.0, tab.width() - grid::ViewportSpareWidth), viewportHeight));
    a.grid.PicSelected = QImage(ShelfCellWidth, ShelfCellHeight, QImage::Format_RGB32);
    a.cat.DriveCount = 0;
    a.list.PictCount = 0;
    a.grid.HideNames = a.cfg.ErsName != 0;

    const int surfaceWidth = std::max(1, w.viewportSize().width());
    a.grid.GridCols = std::max(1, surfaceWidth / ShelfCellWidth);
    a.grid.GridRows = w.viewportSize().height() / ShelfCellHeight - 1;
    const int rowCount = int(a.cat.LstTitleList.size());
    const int surfaceHeight = std::max(1, (rowCount + a.grid.GridCols - 1) / a.grid.GridCols * ShelfCellHeight);
    QImage surface = w.makeImage(QSize(surfaceWidth, surfaceHeight));
    surface.fill(lines::GridGrey);
    w.image() = surface;
    w.setImageTop(0);
    w.moveSurface(QPoint(0, 0));
    w.resizeSurface(QSize(surfaceWidth, surfaceHeight));

    int albums = 0;
    int column = 0, line = 0;
    for (const CodedRow &row : std::as_const(a.cat.LstTitleList)) {
        grid.LoadIcon(shelfIcon(row.code));
        QString caption;
        if (row.code > 9) {
            caption = albumTitle(row.text);
            ++albums;
        } else {
            caption = row.text;
            ++a.cat.DriveCount;
        }
        grid.DrawCell(caption, ShelfCellWidth * column, ShelfCellHeight * line, ShelfCellWidth, ShelfCellHeight, false);
        if (++column > a.grid.GridCols - 1) {
            column = 0;
            ++line;
            w.moveSurface(QPoint(0, -std::max(0, line - a.grid.GridRows) * ShelfCellHeight));
        }
    }

    w.moveSurface(QPoint(0, 0));
    w.repaint();
    a.list.ViewKind = int(ViewKindCode::Shelf);
    // The row chosen is the anchor of a kept selection, none otherwise.
    const int chosen = a.list.selCount();
    a.cat.TitleIndex = chosen > 0 && chosen < a.list.SelList.size() ? a.list.SelList[chosen] : -1;
    a.selection().ShowSelection();
    a.grid.GridDone = true;
    grid.LayoutBrowser();
    a.status().ShowStatus(albums, StatusProgress);
}

// ---- Opening places --------------------------------------------------------------------

void Navigator::openAlbum(const QString &path)
{
    App &a = app_;
    a.albumFile().GetPictList(path);
    a.sheet().LoadAlbumSheet(path);
    if (a.cfg.AutoAlbum == 1)
        a.player().StartOnPictureTab();
    a.layout().TooBarDisp();
    drawBrowser();
}

bool Navigator::openFolder(const QString &path)
{
    App &a = app_;
    return a.lister().GetDirList(path) && a.sheet().LoadFolderSheet(path);
}

void Navigator::PlaceListClick()
{
    App &a = app_;
    if (a.busy.ListBusy)
        return;
    a.trace(QStringLiteral(" CmdCDList_Click Start"));
    a.list.CurPict = -1;
    a.busy.ListBusy = true;
    const int row = currentPlace();
    switch (placeCode(row)) {
    case PlaceComputer:
        FillPlaceList();
        choosePlace(0);
        drawShelfStoppingGrid();
        a.layout().TooBarDisp();
        break;
    case PlaceAlbum:
        a.list.ViewKind = int(ViewKindCode::Album);
        a.catalogue().TakeAlbumRow(placePath(row));
        openAlbum(placePath(row));
        break;
    default: {
        // The deeper folder rows of the trail go.
        for (int r = placeCount() - 1; r > row; --r)
            if (placeText(r).startsWith(QLatin1String("  ")))
                removePlace(r);
        a.cat.DriveIndex = row;
        a.list.ViewKind = int(ViewKindCode::Folder);
        // The drawing of a large folder lets events run for long: the buttons are the folder's
        // already, not those of the view before, which would act on the folder's list.
        a.layout().TooBarDisp();
        if (openFolder(placePath(row)))
            drawBrowser();
        a.layout().TooBarDisp();
        if (app_.window.Tab == tab::Tree)
            a.mainWindow().places().showTab(tab::Browser);
        break;
    }
    }
    a.busy.ListBusy = false;
}

void Navigator::PlaceListChosen()
{
    App &a = app_;
    const int row = currentPlace();
    if (!a.grid.GridBusy && !a.busy.ListBusy && !a.busy.GvBusy && !choicePending_) {
        PlaceListClick();
        return;
    }
    choicePending_ = true;
    chosenText_ = placeText(row);
    chosenPath_ = placePath(row);
    if (a.grid.GridBusy)
        a.grid.StopAsked = true;
    choiceTimer_.start();
}

void Navigator::openChosenPlace()
{
    App &a = app_;
    if (!choicePending_)
        return;
    // The running drawing, opening or load in GV has not returned yet: its flags must be clear first.
    if (a.grid.GridBusy || a.busy.ListBusy || a.busy.GvBusy) {
        choiceTimer_.start();
        return;
    }
    choicePending_ = false;
    int row = -1;
    for (int r = 0; r < placeCount() && row < 0; ++r)
        if (placeText(r) == chosenText_ && placePath(r) == chosenPath_)
            row = r;
    if (row < 0)
        return;
    choosePlace(row);
    PlaceListClick();
}

void Navigator::openAlbumFromFolder(const QString &path, const QString &title)
{
    App &a = app_;
    // The folder's row, to which upFolder returns from the album.
    a.cat.DriveIndex = currentPlace();
    {
        // Under the hold selectPlace only moves the current row; the album itself is opened once,
        // at the end.
        ListBusyHold hold(a.busy);
        const int known = int(a.cat.LstListFile.indexOf(path));
        if (known >= 0) {
            selectPlace(known);
            a.catalogue().TakeAlbumRow(path);
        } else {
            // A new album joins the catalogue as well as the place list, so that it is still there
            // when the rows are next rebuilt from the catalogue.
            a.cat.LstTitleList.append({path, CodeSavedAlbum});
            a.cat.TitleIndex = int(a.cat.LstTitleList.size()) - 1;
            addPlace(AlbumMark + title, PlaceAlbum, path);
            selectPlace(placeCount() - 1);
        }
    }
    a.list.ViewKind = int(ViewKindCode::Album);
    a.thumbnails().ClearBrowser();
    a.processEvents();
    openAlbum(path);
}

void Navigator::openFolderBelowCurrent(const QString &name, const QString &path)
{
    App &a = app_;
    const int current = currentPlace();
    const int blanks = current >= 0 ? leadingBlanks(placeText(current)) : 0;
    {
        ListBusyHold hold(a.busy);
        insertPlace(current + 1, QString(blanks + 1, u' ') + FolderMark + name, PlaceFolder, path);
        selectPlace(current + 1);
    }
    a.cat.DriveIndex = current + 1;
    a.thumbnails().ClearBrowser();
    a.processEvents();
    if (openFolder(path))
        drawBrowser();
}

void Navigator::BrowserDoubleClick()
{
    App &a = app_;
    ListState &l = a.list;
    // Right after a listing nothing is selected: a double click on empty space opens nothing.
    if (l.selCount() < 1)
        return;
    l.CurPict = -1;
    a.view.PictPending = true;
    const int anchor = l.SelList[l.selCount()];

    switch (l.ViewKind) {
    case int(ViewKindCode::Folder):
    case int(ViewKindCode::Album):
        if (anchor < l.DirCount) {
            if (l.ViewKind != int(ViewKindCode::Folder))
                return;
            const DirEntry d = l.DirList[anchor];
            if (d.DirKind == -1)
                openAlbumFromFolder(d.Folder + d.FileName, albumTitle(d.FileName));
            else
                openFolderBelowCurrent(d.FileName, d.Folder + d.FileName + u'/');
        } else if (anchor < l.cellCount()) {
            l.CurPict = anchor - l.DirCount;
            a.mainWindow().places().showTab(tab::Picture);
        }
        break;
    case int(ViewKindCode::Shelf): {
        // The first drive of the catalogue cannot be opened by double click.
        const int r = a.cat.TitleIndex;
        if (r <= 0 || r >= a.cat.LstTitleList.size())
            return;
        const CodedRow row = a.cat.LstTitleList[r];
        FillPlaceList();
        {
            ListBusyHold hold(a.busy);
            selectPlace(r + 1);
        }
        a.cat.TitleIndex = r;
        a.thumbnails().ClearBrowser();
        if (row.code > 9) {
            l.ViewKind = int(ViewKindCode::Album);
            openAlbum(row.text);
        } else {
            l.ViewKind = int(ViewKindCode::Folder);
            const bool listed = openFolder(Drives::rootOfText(row.text));
            a.layout().TooBarDisp();
            if (listed)
                drawBrowser();
        }
        break;
    }
    default: break;
    }
}

void Navigator::upFolder()
{
    App &a = app_;
    ListState &l = a.list;
    if (l.ViewKind == int(ViewKindCode::Album)) {
        if (a.cat.DriveIndex != 0) {
            // Opens the drive or folder last opened, as the user's own choice would.
            const bool before = a.busy.ListBusy;
            a.busy.ListBusy = false;
            selectPlace(a.cat.DriveIndex);
            a.busy.ListBusy = before;
        } else {
            ListBusyHold hold(a.busy);
            FillPlaceList();
            choosePlace(0);
            drawShelfStoppingGrid();
        }
    } else if (l.ViewKind == int(ViewKindCode::Folder)) {
        ListBusyHold hold(a.busy);
        const int row = currentPlace();
        if (placeCode(row) == PlaceDrive) {
            FillPlaceList();
            choosePlace(0);
            drawShelfStoppingGrid();
        } else if (placeCode(row) == PlaceFolder) {
            removePlace(row);
            choosePlace(row - 1);
            a.cat.DriveIndex = row - 1;
            a.thumbnails().ClearBrowser();
            if (openFolder(placePath(row - 1)))
                drawBrowser();
        }
    }
    a.layout().TooBarDisp();
    a.layout().UpdateCommands();
}

} // namespace lv
