#include "browser/BandFill.h"

#include "browser/GridState.h"
#include "browser/Selection.h"
#include "browser/SheetGeometry.h"
#include "browser/ThumbnailGrid.h"
#include "browser/GridWindow.h"
#include "core/App.h"
#include "core/MainWindow.h"

#include <QElapsedTimer>
#include <algorithm>

namespace lv {

namespace {

// Decodes handed out per worker at a time: the workers never wait, and a view that moves on
// leaves few decodes to throw away.
constexpr int AheadPerWorker = 3;
// How long one pass draws arrived pictures before the event loop runs again.
constexpr int StepBudgetMs = 8;
// While an edit holds the grid, the fill looks again this often.
constexpr int BusyRetryMs = 20;
// Cell pictures kept beside the sheet, for cells the full sheet could not take.
constexpr int KeptCellLimit = 2048;

} // namespace

BandFill::BandFill(App &app) : app_(app), cancelled_(std::make_shared<std::atomic<bool>>(false))
{
    timer_.setSingleShot(true);
    timer_.callOnTimeout([this] { step(); });
}

BandFill::~BandFill() { cancel(); }

void BandFill::add(int cell, QSize room, bool atHand)
{
    Waiting w;
    w.cell = cell;
    w.atHand = atHand;
    w.tried = atHand;
    const int j = cell - app_.list.DirCount;
    if (j >= 0 && j < app_.list.PictCount)
        w.path = app_.list.PictList[j].path();
    w.room = room;
    waiting_.push_back(std::move(w));
    ++generation_;
}

void BandFill::keepOnly(int firstCell, int endCell, int middleCell)
{
    std::erase_if(waiting_, [&](const Waiting &w) { return w.cell < firstCell || w.cell >= endCell; });
    const int cols = std::max(1, app_.grid.GridCols);
    const int middleRow = middleCell / cols;
    std::stable_sort(waiting_.begin(), waiting_.end(), [&](const Waiting &a, const Waiting &b) {
        return std::abs(a.cell / cols - middleRow) < std::abs(b.cell / cols - middleRow);
    });
    ++generation_;
}

void BandFill::start()
{
    if (!waiting_.empty())
        schedule();
}

void BandFill::cancel()
{
    cancelled_->store(true);
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    waiting_.clear();
    stale_ = false;
    timer_.stop();
    ++generation_;
}

void BandFill::markStale()
{
    stale_ = true;
    schedule();
}

void BandFill::schedule(int ms)
{
    if (!timer_.isActive() || timer_.remainingTime() > ms)
        timer_.start(ms);
}

void BandFill::handOut()
{
    ThumbnailPrefetch &prefetch = app_.thumbnails().prefetch();
    const int ahead = std::max(1, prefetch.workers() * AheadPerWorker);
    const ListState &l = app_.list;
    int running = 0;
    for (Waiting &w : waiting_) {
        if (running >= ahead)
            return;
        if (w.watcher) {
            if (!w.watcher->isFinished())
                ++running;
            continue;
        }
        if (w.tried)
            continue;
        w.tried = true;
        const int j = w.cell - l.DirCount;
        if (j < 0 || j >= l.PictCount || l.PictList[j].path() != w.path)
            continue;
        auto future = prefetch.decodeApart(j, w.room, cancelled_);
        if (!future)
            continue;
        w.watcher = std::make_unique<QFutureWatcher<CellPicture>>();
        QObject::connect(w.watcher.get(), &QFutureWatcherBase::finished, &timer_, [this] { schedule(); });
        w.watcher->setFuture(*future);
        ++running;
    }
}

void BandFill::step()
{
    if (stepping_) {
        schedule(1);
        return;
    }
    // Cells are not drawn under the grid's drawing nor inside a load in GV.
    if (app_.grid.GridBusy || app_.busy.GvBusy) {
        if (!waiting_.empty() || stale_)
            schedule(BusyRetryMs);
        return;
    }
    // The shelf, or a grid that is no longer banded, has no cells of ours.
    if (app_.list.ViewKind <= 0 || !app_.thumbnails().banded()) {
        cancel();
        return;
    }
    if (stale_) {
        stale_ = false;
        app_.thumbnails().RepaintBand();
        return;
    }
    stepping_ = true;
    const unsigned generation = generation_;
    handOut();
    QElapsedTimer clock;
    clock.start();
    // Every picture that has arrived or is at hand, and at most one decoded here, within the
    // pass's time.
    bool decodedHere = false;
    for (size_t k = 0; k < waiting_.size() && clock.elapsed() < StepBudgetMs;) {
        Waiting &w = waiting_[k];
        const bool arrived = w.atHand || (w.watcher && w.watcher->isFinished());
        const bool here = w.tried && !w.watcher && !w.atHand && !decodedHere;
        if (!arrived && !here) {
            ++k;
            continue;
        }
        decodedHere = decodedHere || here;
        Waiting taken = std::move(w);
        waiting_.erase(waiting_.begin() + std::ptrdiff_t(k));
        draw(std::move(taken));
        // Drawing may let events run: a move of the view or a new list changes what waits.
        if (generation != generation_)
            break;
    }
    stepping_ = false;
    handOut();
    // Decodes here and pictures left over wait for the next pass; the workers' results wake
    // the fill through their watchers.
    const bool more = std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting &w) {
        return w.watcher ? w.watcher->isFinished() : w.tried;
    });
    if (more || generation != generation_)
        schedule();
}

void BandFill::draw(Waiting w)
{
    ListState &l = app_.list;
    const int j = w.cell - l.DirCount;
    // The list changed meanwhile: whatever changed it drew its cells.
    if (l.ViewKind <= 0 || !app_.thumbnails().banded() || j < 0 || j >= l.PictCount || l.PictList[j].path() != w.path)
        return;
    const GridState &g = app_.grid;
    const int cols = std::max(1, g.GridCols);
    const int cellW = g.PicSelected.width(), cellH = g.PicSelected.height();
    const int x = (w.cell % cols) * cellW, y = (w.cell / cols) * cellH;
    GridWindow &surface = app_.mainWindow().grid();
    if (surface.image().isNull() || y < surface.imageTop() || y + cellH > surface.imageTop() + surface.imageSize().height())
        return;
    std::optional<CellPicture> ready;
    if (w.watcher) {
        CellPicture cell = w.watcher->result();
        if (cell.decoded.ok || cell.decoded.readError)
            ready = std::move(cell);
    } else if (const CellPicture *k = kept(w.path)) {
        ready = *k;
    }
    app_.thumbnails().DrawPictCell(j, x, y, cellW, cellH, ready ? &*ready : nullptr);
    if (ready && ready->decoded.ok && j < l.PictCount && l.PictList[j].path() == w.path && !l.PictList[j].Cached)
        keep(w.path, *ready);
    app_.selection().FrameIfSelected(w.cell);
    surface.repaint(QRect(x, y, cellW, cellH));
}

const CellPicture *BandFill::kept(const QString &path) const
{
    const auto found = kept_.constFind(path);
    return found == kept_.cend() ? nullptr : &*found;
}

void BandFill::keep(const QString &path, const CellPicture &cell)
{
    if (!kept_.contains(path))
        keptOrder_.push_back(path);
    CellPicture &k = kept_[path];
    k = cell;
    // A full sheet takes nothing more: its thumbnail would only take room.
    if (app_.sheetState.SheetTop > sheet::LastRowTop)
        k.sheetImage = QImage();
    while (int(keptOrder_.size()) > KeptCellLimit) {
        kept_.remove(keptOrder_.front());
        keptOrder_.pop_front();
    }
}

void BandFill::forgetKept()
{
    kept_.clear();
    keptOrder_.clear();
}

} // namespace lv
