#include "viewer/WholeAfterStandIn.h"

#include "core/App.h"
#include "platform/QuarterTurn.h"
#include "sources/BackgroundDecode.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/PictureView.h"
#include "viewer/Player.h"

#include <QtConcurrent/QtConcurrentRun>

namespace lv {

WholeAfterStandIn::WholeAfterStandIn(App &app) : app_(app)
{
    pool_.setMaxThreadCount(1);
    QObject::connect(&watcher_, &QFutureWatcher<DecodedPicture>::finished, [this] { arrived(); });
}

WholeAfterStandIn::~WholeAfterStandIn()
{
    watcher_.disconnect();
    watcher_.future().cancel();
    pool_.waitForDone();
}

std::optional<DecodedPicture> WholeAfterStandIn::standIn(const QString &source)
{
    standInKey_ = 0;
    source_.clear();
    drop();
    // A running show steps on before a whole picture would come: what it did not read ahead is
    // decoded as always.
    if (app_.view.Fit == FitMode::None || app_.player().timerRunning())
        return std::nullopt;
    const auto decode = BackgroundDecode::capture(app_, source, LoadPurpose::Viewing);
    if (!decode || decode->loader != Loader::Susie || !decode->reducible)
        return std::nullopt;
    DecodedPicture reduced = decode->run(app_.display().readAhead().shownSize(source));
    if (!reduced.ok)
        return std::nullopt;
    if (reduced.image.size() == QSize(reduced.width, reduced.height))
        return reduced;   // shown whole: this is the whole picture already
    source_ = source;
    whole_ = QSize(reduced.width, reduced.height);
    watcher_.setFuture(QtConcurrent::run(&pool_, [job = *decode] { return job.run(); }));
    return reduced;
}

void WholeAfterStandIn::shown()
{
    const LoadBuffer &b = app_.buffer;
    if (source_.isEmpty() || !b.backupIsStandIn() || b.BakSource != source_) {
        source_.clear();
        drop();
        return;
    }
    standInKey_ = b.BakStandInKey;
    if (watcher_.isFinished())
        arrived();
}

void WholeAfterStandIn::drop()
{
    // The whole picture before is no longer wanted (one that has not started never starts), and
    // the watcher lets go of its result: a whole photograph held for nothing.
    watcher_.future().cancel();
    watcher_.setFuture(QFuture<DecodedPicture>());
}

void WholeAfterStandIn::arrived()
{
    LoadBuffer &b = app_.buffer;
    // Another picture shown meanwhile, a text in its place, or the whole one decoded already.
    if (standInKey_ == 0 || !b.backupIsStandIn() || b.BakStandInKey != standInKey_ || b.BakSource != source_)
        return;
    standInKey_ = 0;
    if (watcher_.future().isCanceled() || watcher_.future().resultCount() == 0)
        return;
    const DecodedPicture d = watcher_.result();
    drop();
    if (!d.ok || d.image.size() != whole_)
        return;   // the whole picture is decoded again where it is needed
    QImage picture = d.image;
    // Turned as the load turns what it decodes.
    if (source_.endsWith(QLatin1String(" >L")))
        picture = quarterTurn(picture, TurnDirection::Left);
    else if (source_.endsWith(QLatin1String(" >R")))
        picture = quarterTurn(picture, TurnDirection::Right);
    const bool bufferHeldIt = b.holdsStandIn() && b.StandInKey == b.BakStandInKey;
    b.ImgBak = picture;
    b.BakStandInKey = 0;
    if (bufferHeldIt) {
        b.PicLoad = picture;
        b.StandInKey = 0;
    }
    // The layout is the whole picture's already: only the pixels change.
    app_.display().view().showPicture(picture);
}

} // namespace lv
