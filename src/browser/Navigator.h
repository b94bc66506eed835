#pragma once
// The place list, the shelf of drives and albums, opening places and going up (Navigator.cpp);
// tab changes, refresh and redraw of the browser, and the check that keeps album titles unique
// (NavigatorTabs.cpp).
#include "core/ProgramState.h"

#include <QString>
#include <QTimer>

namespace lv {

class App;

// Holds ListBusy while the program itself changes the place list, so that its Click does nothing.
class ListBusyHold
{
public:
    explicit ListBusyHold(BusyFlags &busy) : busy_(busy), before_(busy.ListBusy) { busy_.ListBusy = true; }
    ~ListBusyHold() { busy_.ListBusy = before_; }
    ListBusyHold(const ListBusyHold &) = delete;
    ListBusyHold &operator=(const ListBusyHold &) = delete;

private:
    BusyFlags &busy_;
    bool before_;
};

class Navigator
{
public:
    explicit Navigator(App &app);

    void FillPlaceList();
    void DrawShelf();
    // The Click of the place list.
    void PlaceListClick();
    // A row chosen by the user. While a drawing or another opening runs, the drawing stops and
    // the choice opens once the running work has returned; the last of quick choices wins.
    void PlaceListChosen();
    // The double click on the grid.
    void BrowserDoubleClick();
    void upFolder();
    void TabChanged(int previousTab);
    // Menu "最新の情報に更新(&R)".
    void Refresh();
    // Menu "再表示(&V)".
    void ReDraw();
    bool TitleCheck(const QString &title) const;
    QString UniqueTitle(const QString &base) const;

    // The place list's rows: text, item code and the path behind it (LstListFile).
    int placeCount() const;
    int currentPlace() const;
    QString placeText(int row) const;
    int placeCode(int row) const;
    QString placePath(int row) const;
    void addPlace(const QString &text, int code, const QString &path);
    void insertPlace(int row, const QString &text, int code, const QString &path);
    void removePlace(int row);
    // Selects a row as the program does; its Click runs unless ListBusy is held.
    void selectPlace(int row);
    // Makes a row the chosen one (-1 none) without its Click.
    void choosePlace(int row);

    // Draws the grid, or asks a running drawing to start over; hands the surface to the shelf.
    void drawBrowser();
    void drawShelfStoppingGrid();
    // After the catalogue was read again: the place list offers its drives and albums, row 0
    // chosen, and the shelf shows them.
    void showCatalogueOnShelf();

private:
    void openChosenPlace();
    void openAlbum(const QString &path);
    // False when a stop ended the listing or the pair read: nothing is to be drawn.
    bool openFolder(const QString &path);
    void openAlbumFromFolder(const QString &path, const QString &title);
    void openFolderBelowCurrent(const QString &name, const QString &path);
    void refreshStatusAfterTabChange();
    // Whether the grid shows the shelf drawn from the catalogue's present rows.
    bool shelfShowsCatalogue() const;
    void emptyShelfSelection();

    App &app_;
    // The choice waiting for the running work: the row's text and path, found again when it opens.
    bool choicePending_ = false;
    QString chosenText_;
    QString chosenPath_;
    QTimer choiceTimer_;
};

// An album's title: its file name without a final ".lvl" (any case).
QString albumTitle(const QString &albumPath);

} // namespace lv
