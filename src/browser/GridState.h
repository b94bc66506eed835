#pragma once
// The thumbnail grid's program-wide state and the sheet of cached thumbnails.
#include <QDateTime>
#include <QImage>
#include <QString>

namespace lv {

struct GridState {
    int CellSize = 60;
    int GridCols = 1;
    int GridRows = 0;
    bool GridBusy = false;
    bool RedrawAsked = false;
    bool StopAsked = false;
    bool GridDone = true;
    // A folder listing or the read of its cache pair waits for the file system (GridBusy is
    // set with it, see ListingWait.h).
    bool Listing = false;
    bool HideNames = false;
    int ThumbIndex = 0;
    int ClickedPict = -1;
    // An album edit is moving cells or letting events run: a choice of place or tab waits for
    // its end (PlacePending, and TabPending the tab left first, -1 for none).
    bool EditRunning = false;
    bool PlacePending = false;
    int TabPending = -1;
    // The answer to the too-many-cells question, asked at most once per listing: 0 not asked
    // yet, else 1 (draw what fits) or -1 (draw nothing).
    int TooManyAnswer = 0;
    QImage PicSelected;      // the template cell: its size is the cell pitch
    QImage PicFolder;        // the icon strip, ten icons of 32 by 27 side by side
};

struct SheetState {
    QImage PicCash;          // the thumbnail sheet
    int SheetTop = 0;
    int SheetNextX = 0;
    int SheetRowHeight = 0;
    bool SheetDirty = false;
    // The sheet holds thumbnails no entry uses (their pictures renamed, gone or changed): it is
    // packed anew before it is written or when it runs out of room.
    bool SheetStale = false;
    QDateTime SheetDate = QDateTime(QDate(100, 1, 1), QTime(0, 0));
    QString SheetFile;
    QString SheetFolder;
    QString SheetAlbum;
};

} // namespace lv
