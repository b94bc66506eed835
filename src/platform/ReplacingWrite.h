#pragma once
// The one way the program writes a file that lives beside the user's own (an album, the cache
// pair, a copied picture): the old file is replaced whole or not at all.
//
//     ReplacingWrite out(path);      // creates the new file, or throws
//     out.write(bytes);              // as often as needed; throws on the first failure
//     out.commit();                  // checks, syncs and renames it over `path`, or throws
//
// The new file is created in the target's own folder under a fresh unpredictable name,
// exclusively and without following links, so a link planted at that name or at `path` is
// never written through: a link standing at `path` is replaced by the file. Every write, the
// size on disk and the sync are checked before the rename; any failure throws VbError (61 disk
// full, 70 permission denied, and so on) and leaves the old file as it was. Destroying an
// uncommitted write removes the new file. An existing file that the user may not write
// (read-only) is not replaced: 70, as a write into it would give. FileSystem::writeFileReplacing is this in one call.
#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <time.h>

namespace lv {

class OpenFolder;

class ReplacingWrite
{
public:
    // The system calls a write goes through; tests swap them to fail as a full disk does.
    struct Calls {
        ssize_t (*write)(int fd, const void *data, size_t count);
        int (*fsync)(int fd);
    };
    static const Calls SystemCalls;

    explicit ReplacingWrite(const QString &path, const Calls &calls = SystemCalls);
    // The file `name` inside a folder opened before: no path is looked up.
    ReplacingWrite(const OpenFolder &folder, const QString &name, const Calls &calls = SystemCalls);
    ReplacingWrite(const ReplacingWrite &) = delete;
    ReplacingWrite &operator=(const ReplacingWrite &) = delete;
    ~ReplacingWrite();

    void write(const char *data, qint64 count);
    void write(const QByteArray &data) { write(data.constData(), data.size()); }
    // The access and modification times the file gets (futimens order), set before commit.
    void setTimes(const struct timespec times[2]);
    void commit();

    // The name of the new file while it is being written (for messages and tests).
    const QString &temporaryPath() const { return tempPath_; }

private:
    // Creates the temporary in the open folder `dirFd_`.
    void begin(const QString &folder);
    [[noreturn]] void fail(int err);
    void discard();

    QString path_;
    QString tempPath_;
    Calls calls_;
    int dirFd_ = -1;
    int fd_ = -1;
    QByteArray tempName_;
    QByteArray finalName_;
    qint64 written_ = 0;
    bool committed_ = false;
};

} // namespace lv
