#pragma once
// The file system as the program sees it: folder listings with attributes, existence, times,
// whole-file reads and replacing writes, copies and deletions. Failures raise VbError with the
// program's numbers (53 file, 76 folder, 70 permission, 61 disk full, 71 not ready, 75 other).
// Tests replace it to produce failures that root cannot provoke with permission bits.
#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <functional>

namespace lv {

class OpenFolder;

enum FileAttribute : int {
    AttrNormal = 0,
    AttrReadOnly = 1,
    AttrHidden = 2,
    AttrDirectory = 16,
};

// What makes a folder the same folder whatever path leads to it (links followed).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &) const = default;
};
inline size_t qHash(const FileIdentity &id, size_t seed = 0) { return qHashMulti(seed, id.device, id.inode); }

// What tells that a file may have changed: which file it is, its size, its modification time and
// its status-change time (which no program sets back), the times to the nanosecond.
struct FileStamp {
    FileIdentity identity;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

struct FsEntry {
    QString name;
    int attributes = AttrNormal;
    bool link = false;   // a symbolic link (its attributes are its target's)
    bool isDirectory() const { return attributes & AttrDirectory; }
};

// A regular file opened by FileSystem::readPositioned, read at any offset from several threads
// at once; nothing past the size it was opened with is read.
class PositionedFile
{
public:
    PositionedFile(int fd, quint64 size) : fd_(fd), size_(size) {}
    // The bytes of a file a fake file system holds (or read whole through its readFile).
    explicit PositionedFile(const QByteArray &bytes) : bytes_(&bytes), size_(quint64(bytes.size())) {}
    quint64 size() const { return size_; }
    // Reads up to `count` bytes at `offset`; how many were read (fewer at the end of the file),
    // or -1 with errno set.
    qint64 read(quint64 offset, void *into, quint64 count) const;

private:
    int fd_ = -1;
    const QByteArray *bytes_ = nullptr;
    quint64 size_;
};

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Every entry of `folder` but "." and "..", hidden ones included, in the folder's own order
    // (names compared case-insensitively). Names that the program's picture paths cannot carry
    // ('|', " >", CR, LF) are left out.
    virtual QList<FsEntry> readFolder(const QString &folder) const;
    // The same entries in the same order, for listings that read the attributes of folders
    // only: a directory carries all its attributes, a plain file only its hidden bit, so that
    // plain files cost no stat of their own. Fake file systems that fail a folder listing
    // override this as well as readFolder.
    virtual QList<FsEntry> scanFolder(const QString &folder) const;
    // The attributes of a file or folder; stat follows links, and an entry whose stat fails in
    // a listing counts as a plain file.
    virtual int attributes(const QString &path) const;
    virtual bool exists(const QString &path) const;
    // The device and inode of a path, links followed; false when it cannot be read.
    virtual bool identity(const QString &path, FileIdentity &out) const;
    // The path with every link resolved and no "." or ".." left; "" when it cannot be resolved.
    virtual QString canonicalPath(const QString &path) const;
    // True when both paths name one file: the same path, or the same device and inode (one file
    // reached under two spellings or through a link). Names that differ only in letter case
    // are two files here.
    virtual bool sameFile(const QString &a, const QString &b) const;
    virtual QDateTime modified(const QString &path) const;
    virtual qint64 size(const QString &path) const;
    // Links followed; fails as modified() does.
    virtual FileStamp stamp(const QString &path) const;
    // The whole of a regular file, read up to the size its opened descriptor has; a file larger
    // than `limit` (when not negative) fails with 7 before anything is read. A FIFO, a device
    // or a folder is never read (75, or 70 for a folder); see OutsideFile.h.
    virtual QByteArray readFile(const QString &path, qint64 limit = -1) const;
    // readFile through one descriptor that also gives `stamp`, that descriptor's own: a worker
    // that decodes a picture learns from its one open whether the file is there, its size and
    // its date, with no other call reaching the file system.
    virtual QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const;
    // Opens a regular file as readFile does, with the same refusals and the same `limit`, and
    // lets `use` read the parts it wants while it is open (a big picture read in bands straight
    // into its rows, with no copy of the whole file).
    virtual void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const;
    // True when `folder` lies on a file system reached over a network or through FUSE (a share
    // whose every call may answer late); false for a local disk and when it cannot be told.
    virtual bool overNetwork(const QString &folder) const;
    // At most `count` bytes from the start of a regular file (fewer when it is shorter).
    virtual QByteArray readHead(const QString &path, qint64 count) const;
    // Replaces `path` whole through ReplacingWrite (see there): never through a link, the old
    // file kept on any failure (61 disk full, 70 permission denied, ...).
    virtual void writeFileReplacing(const QString &path, const QByteArray &data);
    virtual void removeFile(const QString &path);
    // Copies a regular file; the copy is a replacing write of `to`.
    virtual void copyFile(const QString &from, const QString &to);
    // Moves a file to the desktop's trash; where its volume has none, deletes it for good.
    virtual void moveToTrash(const QString &path);
    // Copies a regular file in pieces of bounded size, calling `betweenPieces` after each, so
    // that events can run during a long copy. The copy is written under a fresh hidden name in
    // the target's folder and renamed over `to` only once it is whole, with the source's
    // modification time; on any failure `to` is as it was and no temporary file is left.
    virtual void copyFileInPieces(const QString &from, const QString &to, const std::function<void()> &betweenPieces);
    // The same into `name` inside a folder opened once (a copy of many files): nothing is
    // looked up by the folder's path again.
    virtual void copyFileInPieces(const QString &from, const OpenFolder &into, const QString &name,
                                  const std::function<void()> &betweenPieces);
    // True when `name` stands in the open folder (links followed, as exists does).
    virtual bool existsIn(const OpenFolder &folder, const QString &name) const;
    // Moves a file into the open folder under `name`.
    virtual void renameInto(const QString &from, const OpenFolder &folder, const QString &name);
    virtual void renameFile(const QString &from, const QString &to);
    virtual void makeFolder(const QString &path);
    // Removes an empty folder.
    virtual void removeFolder(const QString &path);
    // Makes a new private folder (0700) inside `parent`, named `prefix` and six random
    // characters; returns its path (without a final '/').
    virtual QString makeFreshFolder(const QString &parent, const QString &prefix);

    // Case-insensitive wildcard match where only '*' and '?' are special.
    static bool matchesWildcard(const QString &name, const QString &pattern);
    // True when the program's path syntax can carry this name.
    static bool nameIsCarriable(const QString &name);
};

// Removes a file if it is there; a failure is let go (the file is one nobody reads again, or its
// removal is tried again later).
void removeQuietly(FileSystem &fs, const QString &path);

} // namespace lv
