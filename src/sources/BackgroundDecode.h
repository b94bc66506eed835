#pragma once
// Decodes that the interface thread captures and a worker thread runs: what the file is, which
// decoder reads it and everything that decoder needs, so that the worker touches no program state.
// Only plain files read by the built-in reader or a reentrant plug-in qualify; archive members
// (the LZH library), GV and plug-ins from elsewhere stay on the interface thread, in order.
#include "sources/DecodedPicture.h"

#include <QFuture>
#include <functional>
#include <memory>
#include <optional>

namespace lv {

class App;
class FileSystem;
class SusiePlugin;

// What the one open and read of a picture's file gave: its bytes and that descriptor's stamp, or
// the file system's error number (7 when the file is too large to be held whole).
struct FileRead {
    QByteArray bytes;
    FileStamp stamp;
    int error = 0;
    bool failed = false;   // anything else went wrong: the loader decodes again and reports it
};

struct BackgroundDecode {
    QString file;
    Loader loader = Loader::Builtin;
    std::shared_ptr<const SusiePlugin> plugin;
    bool reducible = false;
    int cellSize = 0;                 // > 0: the reduced preview of a grid cell
    const FileSystem *fs = nullptr;   // where the file is read

    // The decode for `path` (a picture path of the list) as PicLoad would choose it, or nothing
    // when it must run on the interface thread.
    static std::optional<BackgroundDecode> capture(App &app, const QString &path, LoadPurpose purpose);
    // Any thread. A failure gives ok = false: the loader then decodes again and reports it,
    // but for a file that could not be read (readError, the file system's own failure), which
    // is reported as it is. `wanted`: the result is only scaled down further (see WantedSize).
    DecodedPicture run(const WantedSize &wanted = {}) const;
    // The two halves of run(), for a read on one thread and a decode on another: read() opens the
    // file once and reads it whole (any thread); decode() works from what it read.
    FileRead read() const;
    DecodedPicture decode(FileRead &&read, const WantedSize &wanted = {}) const;

private:
    DecodedPicture unread(int error) const;
};

// Waits for `future` while letting the window's events run (blocking where tests keep nested
// event loops out); false when `giveUp` turned true first. The work is never run on this
// thread in the worker's place.
bool awaitLettingEventsRun(App &app, QFuture<void> future, const std::function<bool()> &giveUp);

} // namespace lv
