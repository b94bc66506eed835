#pragma once
// The pictures the player will show next, decoded ahead for viewing on a worker thread, so that a
// step shows its picture at once. A picture decoded ahead is only taken while its file is still the
// one it was when the work was handed out, with the same size, modification and status-change
// times; a changed file is read again. While the view fits pictures to its frame, a JPEG larger
// than it is shown is decoded at the smallest DCT reduction that still gives the pixels shown:
// that stand-in is taken only while it is still as large as the view shows it, and the loader
// decodes the whole picture wherever the whole one counts.
#include "platform/FileSystem.h"
#include "sources/DecodedPicture.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <optional>
#include <vector>

namespace lv {

class App;

class PictureReadAhead
{
public:
    // At most this many pictures are held or decoding: the next steps of a fast show, so that
    // decodes longer than a step overlap, or both neighbours while the show stands.
    static constexpr int Slots = 3;

    explicit PictureReadAhead(App &app);
    // Waits for the decodes that run: they use the plug-ins and files.
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead &) = delete;
    PictureReadAhead &operator=(const PictureReadAhead &) = delete;

    // Decodes these picture paths ahead, nearest first; what was prepared for others is dropped.
    // Paths that must be decoded on the interface thread (archive members, GV, plug-ins from
    // elsewhere) are left out.
    void prepare(const QStringList &paths);
    // The picture decoded ahead for `path`, waiting for it if it is still decoding (no event runs
    // meanwhile, as during a decode on this thread); nothing when it was not prepared, failed or
    // its file changed since.
    std::optional<DecodedPicture> take(const QString &path);
    // The paths prepared and not yet taken.
    QStringList prepared() const;
    // Off: nothing is prepared and every picture is decoded when it is shown (the benchmark's
    // comparison).
    void setEnabled(bool on);
    // Lets go of a picture on another thread: handing the memory of a whole photograph back to
    // the system would hold the interface thread for several milliseconds.
    static void release(QImage picture);
    // The size in pixels of the picture `path` as the view shows it now, for its whole size.
    WantedSize shownSize(const QString &path) const;

private:
    struct Slot {
        QString path;
        FileStamp stamp;
        QFuture<DecodedPicture> future;
    };
    bool fileAsItWas(const Slot &slot) const;

    App &app_;
    QThreadPool pool_;
    std::vector<Slot> slots_;
    bool enabled_ = true;
};

} // namespace lv
