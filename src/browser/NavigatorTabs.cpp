// The Navigator's tab changes, refresh and redraw of the browser, and the album titles' check.
#include "browser/Navigator.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumFile.h"
#include "browser/FolderLister.h"
#include "browser/FolderTree.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"
#include "viewer/ViewerWindow.h"
#include "viewer/WindowLayout.h"

namespace lv {

// ---- Tabs, refresh and redraw ----------------------------------------------------------

void Navigator::TabChanged(int previousTab)
{
    // The layout is set before the switch, and the status line is refreshed after it, because the
    // Picture case can still change CurPict, which the status line shows.
    App &a = app_;
    const int tab = app_.window.Tab;
    if (tab == previousTab)
        return;
    a.layout().LayoutTabs();
    a.layout().TooBarDisp();
    a.layout().UpdateCommands();
    switch (tab) {
    case tab::Browser:
        a.mainWindow().viewer().hidePictureHorizontalBar();
        a.player().StopShow();
        break;
    case tab::Picture:
        if (a.list.PictCount == 0) {
            a.mainWindow().commands().setToolbarEnabled(Toolbar::Player, false);
        } else {
            a.mainWindow().commands().setToolbarEnabled(Toolbar::Player, true);
            // A negative CurPict means no picture is current, for instance after a click on a
            // folder cell. It becomes 0 here so that the status line gets a valid index.
            if (a.list.CurPict < 0)
                a.list.CurPict = 0;
            if (a.view.PictPending)
                a.player().ShowCurrent();
        }
        break;
    case tab::Tree:
        a.player().StopShow();
        a.folderTree().BuildTree(0);
        break;
    default: break;
    }
    refreshStatusAfterTabChange();
}

// With nothing selected the status line gets a summary, otherwise the description of one entry.
// The index handed over depends on the view: CurPict on the picture tab, a count of rows on the
// shelf, 0 in a folder or album.
void Navigator::refreshStatusAfterTabChange()
{
    App &a = app_;
    const ListState &l = a.list;
    const bool pictureTab = app_.window.Tab == tab::Picture;
    if (l.selCount() < 1) {
        int index = 0;
        if (pictureTab) {
            index = l.CurPict;
        } else if (l.ViewKind == int(ViewKindCode::Shelf)) {
            // Counts the rows with a code above 9, the same test that makes a shelf cell
            // multi-selectable. Codes 3, 10 and 12 give 2.
            for (const CodedRow &row : a.cat.LstTitleList)
                index += row.code > 9 ? 1 : 0;
        }
        a.status().ShowStatus(index, StatusSummary);
    } else {
        // Element 0 of SelList is the count, so the element at selCount() is the cell selected
        // last.
        a.status().ShowStatus(pictureTab ? l.CurPict : l.SelList[l.selCount()], StatusDescribe);
    }
}

void Navigator::Refresh()
{
    App &a = app_;
    ListState &l = a.list;
    switch (app_.window.Tab) {
    case tab::Browser:
        if (currentPlace() == 0) {
            // The running drawing is told to stop before the catalogue is read again and the shelf
            // takes over the surface.
            if (a.grid.GridBusy)
                a.grid.StopAsked = true;
            a.catalogue().GetTitleList();
            showCatalogueOnShelf();
        } else if (a.grid.GridBusy) {
            // Nothing is read here while a drawing runs; the flag asks that drawing to start over.
            a.grid.RedrawAsked = true;
        } else if (currentPlace() > 0) {
            // The sheet is not read again: every thumbnail is made afresh and the cache rewritten.
            const QString path = placePath(currentPlace());
            if (l.ViewKind == int(ViewKindCode::Folder)) {
                if (a.lister().GetDirList(path))
                    a.thumbnails().DrawBrowser();
            } else if (l.ViewKind == int(ViewKindCode::Album)) {
                a.albumFile().GetPictList(path);
                a.thumbnails().DrawBrowser();
            }
        }
        break;
    case tab::Picture:
        // CurPict may be negative or the list empty, so the range is checked before indexing.
        if (l.CurPict >= 0 && l.CurPict < l.PictCount)
            a.display().PDisplay(l.PictList[l.CurPict]);
        break;
    default: break;
    }
}

void Navigator::ReDraw()
{
    App &a = app_;
    switch (app_.window.Tab) {
    case tab::Browser:
        // Unlike Refresh, this reads neither the catalogue nor the folder again.
        if (currentPlace() == 0 || a.list.ViewKind == int(ViewKindCode::Shelf))
            drawShelfStoppingGrid();
        else
            drawBrowser();
        break;
    case tab::Picture: a.display().PDisplay(QStringLiteral("PictureReDraw")); break;
    default: break;
    }
}

// ---- Titles ----------------------------------------------------------------------------

bool Navigator::TitleCheck(const QString &title) const
{
    app_.trace(QStringLiteral("TitleCheck"));
    // Both sides are lowered, so titles differing in case alone count as equal.
    const QString wanted = title.toLower();
    for (int row = 0; row < placeCount(); ++row) {
        QString text = placeText(row).toLower();
        if (const qsizetype tmp = text.indexOf(QLatin1String(".tmp")); tmp >= 0)
            text.truncate(tmp);
        // The row's first character is not part of the title. A row "*Trip.TMP" becomes "*trip",
        // then "trip", and so matches the title "TRIP".
        if (text.mid(1) == wanted)
            return true;
    }
    return false;
}

QString Navigator::UniqueTitle(const QString &base) const
{
    QString title = base;
    // The number is always put behind the base, not behind the last attempt: with "Trip" and
    // "Trip(1)" taken, the result is "Trip(2)". Nothing is reserved, so the caller must add the
    // title before asking for another.
    for (int n = 1; TitleCheck(title); ++n)
        title = base + u'(' + QString::number(n) + u')';
    return title;
}

} // namespace lv
