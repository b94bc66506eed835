#include "sources/BackgroundDecode.h"

#include "core/App.h"
#include "platform/BuiltinPictureReader.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"

#include <QCoreApplication>
#include <QFutureWatcher>

namespace lv {

std::optional<BackgroundDecode> BackgroundDecode::capture(App &app, const QString &path, LoadPurpose purpose)
{
    // A path no file can have fails on the interface thread, as a missing file does.
    if (!FileTypes::CanNameAFile(path) || path.contains(QLatin1String(".lzh|"), Qt::CaseInsensitive))
        return std::nullopt;
    BackgroundDecode d;
    d.file = FileTypes::CutRotation(path);
    d.loader = app.fileTypes().ChooseLoader(path.toLower());
    if (d.loader == Loader::Susie) {
        d.plugin = app.susie().pluginFor(d.file, &d.reducible);
        if (!d.plugin || !d.plugin->reentrant())
            return std::nullopt;
        d.cellSize = purpose == LoadPurpose::GridCell ? app.grid.CellSize : 0;
    } else if (d.loader == Loader::Builtin) {
        if (!BuiltinPictureReader::kindOf(d.file))
            return std::nullopt;
        d.fs = &app.fs();
    } else {
        return std::nullopt;
    }
    return d;
}

DecodedPicture BackgroundDecode::run(const WantedSize &wanted) const
{
    try {
        if (loader == Loader::Susie)
            return SusieHost::decode(*plugin, reducible, file, cellSize, wanted);
        DecodedPicture d;
        d.image = PictureLoader::readBuiltin(*fs, file);
        d.file = file;
        d.loader = Loader::Builtin;
        d.width = d.image.width();
        d.height = d.image.height();
        d.ok = !d.image.isNull();
        return d;
    } catch (...) {
        return {};
    }
}

bool awaitLettingEventsRun(App &app, QFuture<void> future, const std::function<bool()> &giveUp)
{
    if (future.isFinished())
        return true;
    if (!app.letsEventsRun()) {
        future.waitForFinished();
        return true;
    }
    // The watcher's signal wakes the event loop when the decode ends.
    QFutureWatcher<void> watcher;
    watcher.setFuture(future);
    while (!future.isFinished()) {
        if (giveUp())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace lv
