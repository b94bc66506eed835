#pragma once
// The sheet of cached thumbnails and its pair of cache files beside folders and albums:
// LvBrows.lvc / LvBrows.lvd in a folder, album base + ".lvc" / ".lvd" beside an album.
#include "browser/ListingWait.h"
#include "browser/SheetContinuations.h"
#include "browser/SheetRoom.h"
#include "browser/StampsAhead.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lv {

class App;
class FileSystem;
struct FileStamp;
struct PictEntry;

class ThumbnailSheet
{
public:
    explicit ThumbnailSheet(App &app) : app_(app), continuations_(app) {}

    // Clears the sheet to its smallest size and resets its row state and data file name.
    void EmptySheet();
    // `folder` ends with '/', or is "PictureReDraw" for the folder asked for last. The files are
    // read on a worker while events run; false when a stop was asked meanwhile (the list then
    // keeps no thumbnail, and nothing is to be drawn).
    bool LoadFolderSheet(const QString &folder);
    // `album` is an album file, or "PictureReDraw" for the album asked for last.
    void LoadAlbumSheet(const QString &album);
    // Writes the pair of the current view when the sheet holds new thumbnails. Events run while
    // the files are written: the caller is the grid's drawing, which answers what they ask.
    void SaveSheet(const QString &folder);
    // Every entry's thumbnail becomes undecided, so that it is decoded again.
    void ForgetSheet();
    // Writes the album form of the data file alone, so that its thumbnail positions follow the
    // list's new order; the picture file stays. False when it could not be written.
    bool WriteAlbumData(const QString &dataPath);
    static QString AlbumBase(const QString &album);

    // True when the entry's thumbnail in the sheet may be used instead of decoding the picture.
    // The file's date comes from `opened` (a worker's stamp of the file it has just read), else
    // from the file system.
    bool IsFresh(const PictEntry &entry, const FileStamp *opened = nullptr) const;
    // Reads the dates of the files of the cached entries from `first` on (at most `count`) on
    // worker threads, all at once, for IsFresh to take in place of asking the file system one
    // picture at a time (on a network share each ask is a round trip). Replaces the last dates;
    // events run while they are asked, and the next `count` are asked meanwhile (StampsAhead).
    void stampAhead(int first, int count);
    // True when stampAhead found the entry's file there.
    bool seenAhead(const PictEntry &entry) const;
    // Where the sheet grows as thumbnails are added.
    SheetRoom &room() { return room_; }
    // The sheets past the first, when it is full.
    SheetContinuations &continuations() { return continuations_; }
    // Puts a thumbnail that the first sheet has no room for into a continuation; a continuation
    // that takes no more is written ahead of the pair when the pair is to be written.
    bool placeContinued(PictEntry &entry, const QImage &thumbnail);
    // The picture of the sheet whose thumbnail `entry` has; null when it cannot be read.
    const QImage *sheetOf(const PictEntry &entry);
    // A sheet's bitmap file read as the first pair's is; nothing for what is no sheet.
    std::optional<QImage> readPicture(const QString &path);
    // The same in two steps: the file's bytes (any thread), then the sheet they hold.
    static std::optional<QByteArray> readPictureBytes(const FileSystem &fs, const QString &path);
    // A data file's bytes as the first pair's are read (any thread); nothing for one larger than
    // any honest data file, or one that cannot be read.
    static std::optional<QByteArray> readDataBytes(const FileSystem &fs, const QString &path);
    std::optional<QImage> pictureFrom(QByteArray bytes);

private:
    // The name (less its extension) the pair of the list shown is written under, and whether
    // its data is keyed by position; nothing when the pair of this list is not written.
    struct PairName {
        QString base;
        bool byIndex;
    };
    std::optional<PairName> pairName(const QString &folder) const;
    bool albumRowChosen() const;
    QByteArray dataBytes(bool byIndex) const;
    // Writes both files beside the old pair, then puts them in place, the data file last.
    bool writePair(const QString &base, bool byIndex);

    App &app_;
    SheetRoom room_;
    SheetContinuations continuations_;
    // The pair is being written while events run: nothing is written ahead meanwhile.
    bool writingPair_ = false;
    // The files' dates read by stampAhead.
    StampsAhead stamps_{app_};
    // Last, so that reads a stop left running end before the rest goes.
    ListingWait wait_;
};

} // namespace lv
