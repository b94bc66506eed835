#include "sources/BackgroundDecode.h"

#include "core/App.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"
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
    } else {
        return std::nullopt;
    }
    d.fs = &app.fs();
    return d;
}

namespace {

// A picture larger than this is left to the plug-in to read from its file, so that a few workers
// never hold a few such files whole at once.
constexpr qint64 MaxPluginBytesInMemory = qint64(256) << 20;

} // namespace

DecodedPicture BackgroundDecode::unread(int error) const
{
    DecodedPicture d;
    d.file = file;
    d.loader = loader;
    d.readError = error;
    return d;
}

DecodedPicture BackgroundDecode::run(const WantedSize &wanted) const { return decode(read(), wanted); }

FileRead BackgroundDecode::read() const
{
    // One open and one read of the whole file: the decoder works from memory, and the
    // descriptor's own stamp says that the file was there, how large and how old.
    FileRead r;
    try {
        const qint64 limit = loader == Loader::Susie ? MaxPluginBytesInMemory : BuiltinPictureReader::MaxFileBytes;
        r.bytes = fs->readStamped(file, limit, r.stamp);
    } catch (const VbError &e) {
        r.error = e.number();
    } catch (...) {
        r.failed = true;
    }
    return r;
}

DecodedPicture BackgroundDecode::decode(FileRead &&read, const WantedSize &wanted) const
{
    if (read.failed)
        return {};
    const bool tooLarge = read.error == int(ErrNo::OutOfMemory);
    try {
        if (loader == Loader::Susie) {
            // A file too large to hold is left to the plug-in to read from its file.
            if (read.error && !tooLarge)
                return unread(read.error);
            DecodedPicture d = SusieHost::decode(*plugin, reducible, PluginInput(file, tooLarge ? nullptr : &read.bytes), cellSize, wanted);
            d.stamped = !tooLarge;
            d.stamp = read.stamp;
            d.head = read.bytes.left(DecodedPicture::HeadBytes);
            return d;
        }
        // Too large for the reader: the loader says so itself.
        if (tooLarge)
            return {};
        if (read.error)
            return unread(read.error);
        DecodedPicture d;
        d.head = read.bytes.left(DecodedPicture::HeadBytes);
        d.image = PictureLoader::readBuiltin(read.bytes, file);
        d.file = file;
        d.loader = Loader::Builtin;
        d.width = d.image.width();
        d.height = d.image.height();
        d.ok = !d.image.isNull();
        d.stamped = true;
        d.stamp = read.stamp;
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
        // QFuture::waitForFinished() would run a decode no worker has started yet on this thread
        // itself (reading the file here); the future of a continuation has no task to take over,
        // so this thread waits for the worker the decode was handed to.
        future.then(QtFuture::Launch::Sync, [] {}).waitForFinished();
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
