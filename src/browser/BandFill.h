#pragma once
// The picture cells that come into a large grid's band when the view moves and whose pictures are
// not at hand (neither in the sheet nor kept beside it). They are decoded on the workers of the
// drawing, the rows in view first, and drawn from the event loop as the pictures arrive, so that
// the window keeps answering while the user drags the bar; what must be decoded on the interface
// thread is decoded one picture per pass of the event loop. A cell that leaves the band, a new
// drawing or a replaced list drops what waits; what runs finishes and is thrown away.
#include "browser/ThumbnailPrefetch.h"

#include <QFutureWatcher>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTimer>
#include <atomic>
#include <deque>
#include <memory>

namespace lv {

class App;

class BandFill
{
public:
    explicit BandFill(App &app);
    ~BandFill();
    BandFill(const BandFill &) = delete;
    BandFill &operator=(const BandFill &) = delete;

    // Cell `cell` (a picture of PictList) waits for its picture; `room` is the space a picture
    // has inside its cell. The cells are drawn in the order given, as their pictures arrive.
    // `atHand`: its picture is in the sheet or kept; it only waits for its turn, out of view.
    void add(int cell, QSize room, bool atHand = false);
    // Cells outside [firstCell, endCell) wait no longer; those nearest `middleCell` come first.
    void keepOnly(int firstCell, int endCell, int middleCell);
    // Starts the work for what waits.
    void start();
    // Nothing waits any more; decodes running finish and are thrown away.
    void cancel();
    // Cells that still wait for their picture.
    int waiting() const { return int(waiting_.size()); }
    // The band has to be drawn again from the list once the grid is free (cells were moved on it
    // from rows it did not hold, or over cells still waiting).
    void markStale();
    bool stale() const { return stale_; }

    // Pictures made for cells the full sheet could not take, by picture path, the last
    // KeptCellLimit of them, for when their cells come back into the band.
    const CellPicture *kept(const QString &path) const;
    void keep(const QString &path, const CellPicture &cell);
    void forgetKept();

private:
    struct Waiting {
        int cell = 0;
        QString path;
        QSize room;
        bool tried = false;   // the workers were asked; no future: it is decoded here
        bool atHand = false;
        std::unique_ptr<QFutureWatcher<CellPicture>> watcher;
    };
    void handOut();
    void schedule(int ms = 0);
    void step();
    // Draws one waiting cell, with the picture a worker made or decoding it here.
    void draw(Waiting w);

    App &app_;
    std::deque<Waiting> waiting_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    QTimer timer_;
    unsigned generation_ = 0;
    bool stepping_ = false;
    bool stale_ = false;
    QHash<QString, CellPicture> kept_;
    std::deque<QString> keptOrder_;   // oldest first
};

} // namespace lv
