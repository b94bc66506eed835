#pragma once
// Decodes the pictures that DrawBrowser will draw next on a pool of worker threads, in list order
// and a bounded number ahead, so that the drawing finds each one ready when it comes to it. The
// interface thread still draws every cell itself, in order, through the same steps as without
// the pool; a worker only turns a file into the cell's picture and the sheet's thumbnail.
#include "browser/PrefetchReads.h"
#include "sources/DecodedPicture.h"

#include <QFuture>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>

namespace lv {

class App;

// What a worker made of one picture: the picture scaled into its cell (`decoded.image`, with the
// decoded size beside it) and its thumbnail for the sheet; never the full picture.
struct CellPicture {
    DecodedPicture decoded;
    QImage sheetImage;   // the thumbnail for the sheet (null when its size is empty)
};

class ThumbnailPrefetch
{
public:
    explicit ThumbnailPrefetch(App &app);
    // Drops what is queued and waits for the decodes that run: they use the plug-ins and files.
    ~ThumbnailPrefetch();
    ThumbnailPrefetch(const ThumbnailPrefetch &) = delete;
    ThumbnailPrefetch &operator=(const ThumbnailPrefetch &) = delete;

    // One worker per core (the default); 0 decodes every picture on the interface thread.
    void setWorkers(int count);
    int workers() const { return workers_; }
    static int defaultWorkers();

    // A new drawing: `room` is the space a picture has inside its cell.
    void begin(QSize room);
    // Hands out decodes for the entries of PictList from `index` on, up to the bounded number.
    void handOut(int index);
    // The picture of entry `index` when a worker made it. Waits for it while letting events run;
    // gives up (nothing) as soon as a stop or redraw is asked, and when the decode failed or the
    // entry is no longer the one handed out: the interface thread then decodes it itself. A file
    // the worker could not read comes back as such (decoded.readError), to be shown so.
    std::optional<CellPicture> take(int index);
    // Work not yet started is dropped; work running ends and is thrown away.
    void cancel();
    // A decode of entry `index` into a cell of `room` on the same workers, apart from the
    // drawing's order (the band's cells that come back into view); it returns at once, empty,
    // when `cancelled` is set before it starts. Nothing when the entry must be decoded on the
    // interface thread, or when there are no workers.
    std::optional<QFuture<CellPicture>> decodeApart(int index, QSize room, std::shared_ptr<const std::atomic<bool>> cancelled);
    // The same decode of entry `index` on this thread, for a cell no worker made: the same pixels
    // as a worker's. Nothing when the entry is not one a worker could decode, or it failed (but
    // for a file that could not be read, as take() gives it).
    std::optional<CellPicture> decodeHere(int index, QSize room);
    // Decodes queued or running for the current drawing (not those thrown away).
    int pending() const { return int(pending_.size()); }
    // Worker threads busy with any decode or read, old drawings' included.
    int busyWorkers() const { return pool_.activeThreadCount() + reads_.activeThreads(); }

private:
    struct Pending {
        int index;
        QString path;
        QFuture<CellPicture> future;
    };
    // The decode an entry needs, when a worker may make it; false for what stays on this thread.
    bool submit(int index);
    std::optional<QFuture<CellPicture>> run(int index, QSize room, std::shared_ptr<const std::atomic<bool>> cancelled);

    App &app_;
    QThreadPool pool_;
    PrefetchReads reads_;
    int workers_ = 0;
    int ahead_ = 0;
    QSize room_;
    int next_ = 0;
    std::deque<Pending> pending_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

} // namespace lv
