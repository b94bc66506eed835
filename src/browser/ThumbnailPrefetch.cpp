#include "browser/ThumbnailPrefetch.h"

#include "browser/CellFit.h"
#include "browser/SheetGeometry.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "sources/BackgroundDecode.h"
#include "sources/FileTypes.h"

#include <QPromise>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace lv {

namespace {

// Decodes handed out per worker: enough that no worker waits for the interface thread, few
// enough that the results waiting to be drawn stay a few cells' pictures. Beyond those, as many
// as there are reading threads, so that every one of them has a file to read ahead.
constexpr int AheadPerWorker = 3;
// How far past the entry being drawn the hand-out looks for pictures that need decoding.
constexpr int LookAheadEntries = 256;

// Everything a worker needs, captured on the interface thread when the work is handed out.
struct CellJob {
    BackgroundDecode decode;
    QSize room;
    int thumbLimit;   // the sheet's limit for the cell size
};

CellPicture decodeCell(const CellJob &job, FileRead &&read, const std::atomic<bool> &cancelled)
{
    if (cancelled.load())
        return {};
    // The cell's picture and the sheet's thumbnail are all that is made of it: a JPEG is decoded
    // at the smallest reduction that still gives both.
    const QSize room = job.room;
    const int limit = job.thumbLimit;
    DecodedPicture d = job.decode.decode(std::move(read), [room, limit](QSize standsFor) {
        return cellfit::inCell(standsFor, room).expandedTo(cellfit::inSheet(standsFor, limit));
    });
    if (cancelled.load())
        return {};
    CellPicture cell;
    // A file the worker could not read is reported as such: no second try on another thread.
    if (!d.ok) {
        if (d.readError)
            cell.decoded = std::move(d);
        return cell;
    }
    const QImage whole = d.image;
    // The sizes are those of the picture the decode stands for, whatever its reduction.
    const QSize standsFor(d.width, d.height);
    cell.decoded = std::move(d);
    cell.decoded.image = cellfit::shrunk(whole, cellfit::inCell(standsFor, job.room));
    if (const QSize thumb = cellfit::inSheet(standsFor, job.thumbLimit); !thumb.isEmpty())
        cell.sheetImage = cellfit::shrunk(whole, thumb);
    return cell;
}

// The decode of entry `index` that a worker (or the interface thread, the same way) may run.
std::optional<CellJob> jobFor(App &app, int index, QSize room)
{
    const PictEntry &e = app.list.PictList[index];
    const int typeRows = app.types.TypeLast + 1;
    const bool namesRow = (e.TypeNo >= 0 && e.TypeNo < typeRows);
    // A name too long for any file is not decoded ahead; its path, megabytes long, is not joined.
    if (!namesRow || !FileTypes::CanNameAFile(e.Folder, e.FileName))
        return std::nullopt;
    const QString path = e.path();
    // A picture marked with a turn is turned in the load buffer after its decode, which a cell's
    // picture made apart would miss: it is decoded on the interface thread.
    if (path.contains(QLatin1String(" >")))
        return std::nullopt;
    auto decode = BackgroundDecode::capture(app, path, LoadPurpose::GridCell);
    if (!decode)
        return std::nullopt;
    // A HiDPI surface shows the cell's picture, and keeps its thumbnail, that much finer.
    const int scale = app.thumbnails().surfaceScale();
    return CellJob{std::move(*decode), room * scale, sheet::thumbLimit(app.grid.CellSize * scale)};
}

} // namespace

ThumbnailPrefetch::ThumbnailPrefetch(App &app) : app_(app), cancelled_(std::make_shared<std::atomic<bool>>(false))
{
    setWorkers(defaultWorkers());
}

ThumbnailPrefetch::~ThumbnailPrefetch()
{
    cancel();
    reads_.wake();
    // A read that ends hands its decode to the pool: the reads are waited for first.
    reads_.waitForDone();
    pool_.waitForDone();
}

// One worker per core: the interface thread's own share of a cell (drawing it, the status line)
// is small and runs while it would otherwise wait for the next picture, so a core kept for it
// would mostly idle (on two cores, half the machine).
int ThumbnailPrefetch::defaultWorkers() { return std::max(1, QThread::idealThreadCount()); }

void ThumbnailPrefetch::setWorkers(int count)
{
    workers_ = std::max(0, count);
    ahead_ = workers_ * AheadPerWorker + PrefetchReads::Threads;
    pool_.setMaxThreadCount(std::max(1, workers_));
    reads_.setWorkers(workers_);
}

void ThumbnailPrefetch::begin(QSize room)
{
    cancel();
    reads_.resetSlow();
    room_ = room;
    next_ = 0;
}

void ThumbnailPrefetch::cancel()
{
    cancelled_->store(true);
    reads_.wake();
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    pending_.clear();
}

void ThumbnailPrefetch::handOut(int index)
{
    if (workers_ == 0)
        return;
    while (!pending_.empty() && pending_.front().index < index)
        pending_.pop_front();
    next_ = std::max(next_, index);
    const int count = app_.list.PictCount;
    const int last = std::min(count, index + LookAheadEntries);
    while (int(pending_.size()) < ahead_ && next_ < last)
        submit(next_++);
}

bool ThumbnailPrefetch::submit(int index)
{
    auto future = run(index, room_, cancelled_);
    if (!future)
        return false;
    pending_.push_back({index, app_.list.PictList[index].path(), std::move(*future)});
    return true;
}

std::optional<QFuture<CellPicture>> ThumbnailPrefetch::decodeApart(int index, QSize room,
                                                                   std::shared_ptr<const std::atomic<bool>> cancelled)
{
    if (workers_ == 0 || index < 0 || index >= app_.list.PictCount)
        return std::nullopt;
    return run(index, room, std::move(cancelled));
}

std::optional<QFuture<CellPicture>> ThumbnailPrefetch::run(int index, QSize room, std::shared_ptr<const std::atomic<bool>> cancelled)
{
    if (app_.sheet().IsFresh(app_.list.PictList[index]))
        return std::nullopt;
    std::optional<CellJob> job = jobFor(app_, index, room);
    if (!job)
        return std::nullopt;
    // The file is read on a reading thread (many at once on a slow share) and decoded from memory.
    auto shared = std::make_shared<const CellJob>(std::move(*job));
    auto promise = std::make_shared<QPromise<CellPicture>>();
    QFuture<CellPicture> future = promise->future();
    promise->start();
    reads_.read(shared->decode, cancelled, pool_, [shared, cancelled, promise](FileRead &&read) {
        promise->addResult(decodeCell(*shared, std::move(read), *cancelled));
        promise->finish();
    });
    return future;
}

std::optional<CellPicture> ThumbnailPrefetch::decodeHere(int index, QSize room)
{
    if (index < 0 || index >= app_.list.PictCount)
        return std::nullopt;
    const std::optional<CellJob> job = jobFor(app_, index, room);
    if (!job)
        return std::nullopt;
    const std::atomic<bool> notCancelled{false};
    CellPicture cell = decodeCell(*job, job->decode.read(), notCancelled);
    if (!cell.decoded.ok && !cell.decoded.readError)
        return std::nullopt;
    return cell;
}

std::optional<CellPicture> ThumbnailPrefetch::take(int index)
{
    while (!pending_.empty() && pending_.front().index < index)
        pending_.pop_front();
    if (pending_.empty() || pending_.front().index != index)
        return std::nullopt;
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    if (!awaitLettingEventsRun(app_, QFuture<void>(p.future), [this] { return app_.grid.StopAsked || app_.grid.RedrawAsked; }))
        return std::nullopt;
    // Events ran meanwhile: the list may have been replaced.
    if (index >= app_.list.PictCount || !app_.list.PictList[index].hasPath(p.path))
        return std::nullopt;
    CellPicture cell = p.future.result();
    if (!cell.decoded.ok && !cell.decoded.readError)
        return std::nullopt;
    return cell;
}

} // namespace lv
