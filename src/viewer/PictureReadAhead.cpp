/*
 * Keeps a short list of decodes running on a private thread pool and hands each result over at
 * most once. prepare() carries over slots whose path is still wanted, starts the rest and drops
 * the others; take() removes a slot, waits for its decode and checks file and size before
 * returning it. The slot list has no lock: workers get copies of what they need and never touch
 * it.
 */
#include "viewer/PictureReadAhead.h"

#include "core/App.h"
#include "platform/VbError.h"
#include "sources/BackgroundDecode.h"
#include "sources/FileTypes.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureLayout.h"
#include "viewer/PictureView.h"

#include <QtConcurrent/QtConcurrentRun>

namespace lv {

// One thread per slot; decodes already dropped but still running hold theirs, so new ones may
// queue behind them.
PictureReadAhead::PictureReadAhead(App &app) : app_(app) { pool_.setMaxThreadCount(Slots); }

PictureReadAhead::~PictureReadAhead()
{
    // Dropping a future does not stop its job, hence the wait that follows.
    slots_.clear();
    pool_.waitForDone();
}

void PictureReadAhead::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        slots_.clear();
}

void PictureReadAhead::release(QImage picture)
{
    if (picture.isNull())
        return;
    QThreadPool::globalInstance()->start([picture = std::move(picture)] {});
}

void PictureReadAhead::prepare(const QStringList &paths)
{
    if (!enabled_)
        return;
    std::vector<Slot> kept;
    for (const QString &path : paths) {
        if (int(kept.size()) >= Slots)
            break;
        auto same = std::find_if(slots_.begin(), slots_.end(), [&](const Slot &s) { return s.path == path; });
        if (same != slots_.end()) {
            kept.push_back(std::move(*same));
            slots_.erase(same);
            continue;
        }
        const auto decode = BackgroundDecode::capture(app_, path, LoadPurpose::Viewing);
        // A path skipped here uses up no slot, so a later one can fill it.
        if (!decode)
            continue;
        Slot slot;
        slot.path = path;
        try {
            // Stamped before the job is queued, so a write during the decode makes take() refuse
            // the result.
            slot.stamp = app_.fs().stamp(FileTypes::DiskFile(path));
        } catch (const VbError &) {
            continue;
        }
        // shownSize() runs here, on the calling thread; the worker gets only the values it
        // captured.
        slot.future = QtConcurrent::run(&pool_, [job = *decode, wanted = shownSize(path)] { return job.run(wanted); });
        kept.push_back(std::move(slot));
    }
    // What is dropped and still decoding ends unseen; what was decoded is let go of elsewhere.
    if (!slots_.empty())
        QThreadPool::globalInstance()->start([dropped = std::move(slots_)] {});
    slots_ = std::move(kept);
}

std::optional<DecodedPicture> PictureReadAhead::take(const QString &path)
{
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot &s) { return s.path == path; });
    if (it == slots_.end())
        return std::nullopt;
    Slot slot = std::move(*it);
    slots_.erase(it);
    // Waited for as the decode of the interface thread itself would be: an event run here (a key,
    // a click, a tick) could show another picture inside this show, which then shows its own.
    slot.future.waitForFinished();
    if (!fileAsItWas(slot))
        return std::nullopt;
    DecodedPicture picture = slot.future.result();
    if (!picture.ok)
        return std::nullopt;
    // A stand-in made for a smaller frame (before full screen, another fit) is not enough now.
    const QSize whole(picture.width, picture.height);
    // For example, a 6000x4000 picture decoded at 1500x1000 is refused once the view shows it at
    // 1800x1200.
    if (picture.image.size() != whole) {
        const QSize shown = shownSize(path)(whole);
        if (picture.image.width() < shown.width() || picture.image.height() < shown.height())
            return std::nullopt;
    }
    return picture;
}

QStringList PictureReadAhead::prepared() const
{
    QStringList paths;
    for (const Slot &s : slots_)
        paths << s.path;
    return paths;
}

WantedSize PictureReadAhead::shownSize(const QString &path) const
{
    const PictureViewFrame f = app_.display().view().frame();
    const QSizeF frame(f.fitWidth / app_.core.PixelTwipsX, f.fitHeight / app_.core.PixelTwipsY);
    const FitMode fit = app_.view.Fit;
    const double dispSize = app_.view.DispSize;
    // Turned pictures are fitted with their sides swapped: 4000x3000 is fitted as 3000x4000, and a
    // result of 750x1000 goes back as 1000x750.
    const bool turned = path.endsWith(QLatin1String(" >L")) || path.endsWith(QLatin1String(" >R"));
    return [frame, fit, dispSize, turned](QSize whole) {
        if (!turned)
            return layout::fittedPixels(whole, fit, dispSize, frame);
        return layout::fittedPixels(whole.transposed(), fit, dispSize, frame).transposed();
    };
}

bool PictureReadAhead::fileAsItWas(const Slot &slot) const
{
    try {
        return app_.fs().stamp(FileTypes::DiskFile(slot.path)) == slot.stamp;
    } catch (const VbError &) {
        // A file that can no longer be stamped counts as changed.
        return false;
    }
}

} // namespace lv
