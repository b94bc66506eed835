#pragma once
// One big JPEG shown fitted: the smallest DCT reduction that gives the pixels shown is decoded on
// the interface thread and shown at once, standing in for the whole picture (see LoadBuffer),
// while a worker decodes the whole picture; once it is ready it takes the stand-in's place in the
// load buffer and on the view, unless another picture was shown meanwhile.
#include "sources/DecodedPicture.h"

#include <QFutureWatcher>
#include <QString>
#include <QThreadPool>
#include <optional>

namespace lv {

class App;

class WholeAfterStandIn
{
public:
    explicit WholeAfterStandIn(App &app);
    // Waits for a decode that runs: it uses the plug-in and the file.
    ~WholeAfterStandIn();
    WholeAfterStandIn(const WholeAfterStandIn &) = delete;
    WholeAfterStandIn &operator=(const WholeAfterStandIn &) = delete;

    // The reduced decode of `source` for the view as it is now, with the whole one started on a
    // worker; nothing when the picture is shown whole, is no JPEG of a shipped plug-in, a show is
    // running, or the reduced decode failed (the load then decodes as always). A decode still running for the
    // picture before is dropped.
    std::optional<DecodedPicture> standIn(const QString &source);
    // After the load: the whole picture is awaited only while the buffer holds this stand-in.
    void shown();

private:
    void arrived();
    void drop();

    App &app_;
    QThreadPool pool_;
    QFutureWatcher<DecodedPicture> watcher_;
    QString source_;
    QSize whole_;
    qint64 standInKey_ = 0;
};

} // namespace lv
