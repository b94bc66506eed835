#pragma once
// The sheets past a full first sheet. The first sheet is full at a few hundred thumbnails; the
// thumbnails that follow go into continuation sheets of the same kind, each with a pair of its
// own in the same bitmap and data formats, named after the first pair with ".2", ".3", ...
// appended (LvBrows.lvc.2 and LvBrows.lvd.2), so that the first pair stays what it always was
// and a folder cached before continuations existed still reads. Entries carry their sheet's
// number (PictEntry::ThumbSheet). A continuation's data file is read with the first pair; its
// picture only when a cell needs one of its thumbnails (the band reaching those rows), and only
// a few pictures are held at once. A sheet that a drawing has filled is written at once beside
// its pair under its new name (LvBrows.lvc.2.new) and its pixels let go; that file is renamed
// into place with the rest of the pair, and removed when the pair is not written.
#include "browser/GridState.h"
#include "browser/SheetDataFile.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lv {

class App;
class FileSystem;
struct PictEntry;

class SheetContinuations
{
public:
    // Sheet number k (2 or more) is continuation k; the first sheet is 0.
    static constexpr int FirstNumber = 2;
    // With the first sheet, room for some 35,000 thumbnails of photographs.
    static constexpr int MaxSheets = 64;
    // Continuation pictures held in memory at once (each up to 2184 x 2290 pixels).
    static constexpr int MaxHeld = 4;

    explicit SheetContinuations(App &app) : app_(app) {}
    ~SheetContinuations();
    SheetContinuations(const SheetContinuations &) = delete;
    SheetContinuations &operator=(const SheetContinuations &) = delete;

    // The files of continuation `k` of the pair named by `base` (the first pair's name less
    // its extension).
    static QString picturePath(const QString &base, int k);
    static QString dataPath(const QString &base, int k);
    // Every continuation file there is beside the pair of `base`, from 2 on until a number has
    // neither file: what goes with the first pair when it is removed or copied.
    static QStringList existingFiles(const FileSystem &fs, const QString &base);

    // Forgets every sheet; the pictures written ahead of a pair that was not written go.
    void clear();
    // After the first pair of `base` was read: reads the continuations' data files and the
    // sizes in their pictures' headers, and gives their thumbnails to the entries that have none.
    void load(const QString &base, sheetdata::Key key);
    // What load reads of one continuation, read apart from the program's state (any thread).
    struct Found {
        QSize size;
        QDateTime date;
        std::optional<QByteArray> data;
    };
    // The continuations of `base` in order, up to the first that is missing or unreadable.
    static std::vector<Found> read(const FileSystem &fs, const QString &base);
    // load with what `read` found.
    void adopt(const QString &base, sheetdata::Key key, const std::vector<Found> &found);
    // The picture of sheet `k`, read now when it is not held (or taken from its read ahead);
    // null when it cannot be read.
    const QImage *picture(int k);
    // Starts reading the pictures of the first continuations that are not held (as many as may
    // be held) on workers, for a drawing that comes to all of their thumbnails.
    void readAhead();
    // Waits, letting events run, for the read ahead of the sheet that holds the thumbnail of
    // `entry`; false when `giveUp` turned true first.
    bool awaitSheet(const PictEntry &entry, const std::function<bool()> &giveUp);
    // Whether the thumbnail of `entry` (in a continuation) may be used: inside its sheet, and
    // the picture's date `fileMs` not past that sheet's.
    bool fresh(const PictEntry &entry, qint64 fileMs) const;
    // Puts a thumbnail into the last continuation, or a new one: false when every sheet is full
    // or a sheet cannot be read.
    bool place(PictEntry &entry, const QImage &thumbnail);
    // Writes, on a worker, the picture of every sheet with new thumbnails that no longer takes
    // them (neither the last sheet nor the one drawn into last) under its new name beside the
    // pair of `base`, and lets go of its pixels once it is written.
    void writeAhead(const QString &base);
    // Waits for the writes ahead under way, and lets go of the pixels they wrote.
    void awaitWritesAhead();
    bool dirty() const;

    // A sheet's picture written ahead: done when the worker has finished, ok when the file
    // `path` holds the sheet as it was when its pixels had the cache key `key`.
    struct Ahead;

    // What a write of the pair of `base` writes besides the first pair: taken on the interface
    // thread, run on a worker, its outcome taken back on the interface thread.
    struct Write {
        struct Part {
            int k = 0;
            QImage picture;   // null when `ahead` holds it
            // The picture written ahead under the new name, awaited before this part is written;
            // used in place of `picture` when `useAhead` and it was written.
            std::shared_ptr<Ahead> ahead;
            bool useAhead = false;
            bool tookAhead = false;   // set by run: what `ahead` wrote was put in place
            qint64 key = 0;
            QSize size;   // the part of `picture` in use
            QByteArray data;
            std::optional<QDateTime> date;
        };
        QString base;
        std::vector<Part> parts;   // the sheets changed since they were read or written
        int count = 0;             // continuations there are; pairs numbered past them go
        // Writes every part beside its pair, then puts them in place, then removes the pairs
        // past `count`. False when a write failed (nothing of that part replaced).
        bool run(FileSystem &fs);
    };
    Write prepareWrite(const QString &base, sheetdata::Key key);
    void written(const Write &write);
    // The data files of the continuations alone, for a list whose order changed (an album's);
    // a continuation whose bitmap in place is not what it holds loses its data file.
    bool writeData(const QString &base);

private:
    struct Sheet {
        SheetState rows;   // PicCash null while not held; SheetDate its picture file's date
        QSize size;        // the picture's size, known from its header before it is read
        quint64 lastUse = 0;
        std::shared_ptr<Ahead> writing;   // its picture being written ahead
        std::shared_ptr<Ahead> written;   // its picture written ahead, not renamed into place yet
        QFuture<std::optional<QByteArray>> ahead;   // its picture file read ahead
    };
    Sheet *sheet(int k);
    void paint(int k, QPoint at, const QImage &thumbnail);
    QByteArray dataBytes(int k, sheetdata::Key key) const;
    void letGoOfOthers(int keep);
    // Takes the outcome of the writes ahead that have finished.
    void settle();
    // Removes a sheet's picture written ahead (its pair was not written).
    void dropWritten(Sheet &s);

    App &app_;
    QString base_;
    std::vector<Sheet> sheets_;
    quint64 uses_ = 0;
    int lastPainted_ = 0;
    // Last: the reads ahead end before the rest goes.
    QThreadPool readers_;
};

} // namespace lv
