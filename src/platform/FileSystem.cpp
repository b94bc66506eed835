/*
 * Turns file requests on Qt path strings into POSIX calls on encoded names. Operations that fail
 * throw a VbError built from errno, while the plain questions, such as exists, sameFile or
 * overNetwork, answer false instead. Contents are read through outside::open and bounded by the
 * size the file had when opened. Writes and copies fill a ReplacingWrite and end with its commit,
 * so an exception on the way leaves before that step. The calls that take an OpenFolder work
 * inside a folder already held open rather than by its path.
 */
#include "platform/FileSystem.h"

#include "platform/VbError.h"

#include "platform/LinkTrash.h"
#include "platform/OpenFolder.h"
#include "platform/OutsideFile.h"
#include "platform/ReplacingWrite.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace lv {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// What a read of a whole file holds at most when its caller names no smaller limit.
constexpr qint64 MaxWholeRead = qint64(1) << 30;

// The spelling alone decides, because this is asked after stat has failed and nothing else is
// known about the path.
bool isFolderPath(const QString &path) { return path.endsWith(u'/'); }

int attributesOf(const struct stat &st, const QString &name)
{
    int a = AttrNormal;
    if (S_ISDIR(st.st_mode))
        a |= AttrDirectory;
    // Only the owner's write bit counts, not whether this process may write: mode 0444 is
    // read-only, 0644 is not.
    if (!(st.st_mode & S_IWUSR))
        a |= AttrReadOnly;
    if (name.startsWith(u'.'))
        a |= AttrHidden;
    return a;
}

// Trailing slashes go first, otherwise "/a/.b/" would give an empty name and lose its hidden
// attribute; it gives ".b". The root "/" gives an empty string.
QString lastComponent(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const int slash = p.lastIndexOf(u'/');
    return slash < 0 ? p : p.mid(slash + 1);
}

} // namespace

// The '>' counts only after a blank: "a>b" passes, "a >b" does not. listFolder leaves out names
// refused here, though such a file can still be reached by its path.
bool FileSystem::nameIsCarriable(const QString &name)
{
    return !name.contains(u'|') && !name.contains(QLatin1String(" >")) && !name.contains(u'\n') && !name.contains(u'\r');
}

namespace {

// With FoldersOnly, an entry that readdir already reports as a plain file gets no stat, so its
// read-only attribute stays unset even when the file is read-only.
enum class StatNeed { Every, FoldersOnly };

// One pass over the folder: readdir for the names, a stat only where the attributes cannot
// be known without one, then the folder's own order (names compared case-insensitively).
QList<FsEntry> listFolder(const QString &folder, StatNeed need)
{
    const QByteArray path = native(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        throw VbError::fromErrno(errno, true, folder);
    // The descriptor belongs to dir and ends with closedir, so it must not be closed separately.
    // Names are looked up relative to it, which spares building a full path for each entry.
    const int dfd = ::dirfd(dir);
    struct Row {
        QString key;    // the name case-folded, for the order
        FsEntry entry;
    };
    std::vector<Row> rows;
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared here and again after the stats below, as a failed stat on a dangling link would
    // otherwise look like a failed read of the folder.
    errno = 0;
    while (struct dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        QString name = QFile::decodeName(n);
        if (!FileSystem::nameIsCarriable(name))
            continue;
        const bool hidden = n[0] == '.';
        FsEntry e{name, hidden ? AttrHidden : AttrNormal, d->d_type == DT_LNK};
        // A plain file's read-only bit is all a stat would add, and folder listings never ask.
        const bool mayBeFolder = d->d_type == DT_DIR || d->d_type == DT_LNK || d->d_type == DT_UNKNOWN;
        if (need == StatNeed::Every || mayBeFolder) {
            struct stat st {};
            // This stat follows links, so a link to a folder is listed as a folder. If it fails,
            // as for a dangling link, the entry stays in the list with the attributes taken from
            // its name.
            if (::fstatat(dfd, n, &st, 0) == 0)
                e.attributes = attributesOf(st, name);
            // Some file systems give no type in readdir. The stat above followed the link, so a
            // second one that does not follow is needed to learn whether the entry itself is a
            // link.
            if (d->d_type == DT_UNKNOWN && ::fstatat(dfd, n, &st, AT_SYMLINK_NOFOLLOW) == 0)
                e.link = S_ISLNK(st.st_mode);
        }
        rows.push_back(Row{name.toCaseFolded(), std::move(e)});
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int readErr = errno;
    ::closedir(dir);
    if (readErr)
        throw VbError::fromErrno(readErr, true, folder);
    // Names that fold to the same key, such as "A.jpg" and "a.jpg", keep the order in which
    // readdir gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.key < b.key; });
    QList<FsEntry> entries;
    entries.reserve(qsizetype(rows.size()));
    for (Row &r : rows)
        entries.append(std::move(r.entry));
    return entries;
}

} // namespace

QList<FsEntry> FileSystem::readFolder(const QString &folder) const { return listFolder(folder, StatNeed::Every); }

QList<FsEntry> FileSystem::scanFolder(const QString &folder) const { return listFolder(folder, StatNeed::FoldersOnly); }

// Directory and read-only describe the target of a link, but hidden goes by the name in the path
// given.
int FileSystem::attributes(const QString &path) const
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        throw VbError::fromErrno(errno, isFolderPath(path), path);
    return attributesOf(st, lastComponent(path));
}

// Links are followed, so a link and its target have the same identity. On failure out is left as
// it was.
bool FileSystem::identity(const QString &path, FileIdentity &out) const
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return false;
    out = FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

QString FileSystem::canonicalPath(const QString &path) const
{
    // With a null buffer realpath allocates the result, which must be released with free. It fails
    // when a component of the path does not exist, and the answer is then empty.
    char *resolved = ::realpath(native(path).constData(), nullptr);
    if (!resolved)
        return {};
    const QString out = QFile::decodeName(resolved);
    std::free(resolved);
    return out;
}

bool FileSystem::exists(const QString &path) const
{
    struct stat st {};
    return !path.isEmpty() && ::stat(native(path).constData(), &st) == 0;
}

// Equal strings are the same file without a look at the disk, even if nothing exists there.
// Otherwise device and inode decide, so hard links and symbolic links to one file count as the
// same.
bool FileSystem::sameFile(const QString &a, const QString &b) const
{
    if (a == b)
        return true;
    FileIdentity ia, ib;
    return !a.isEmpty() && !b.isEmpty() && identity(a, ia) && identity(b, ib) && ia == ib;
}

QDateTime FileSystem::modified(const QString &path) const
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        throw VbError::fromErrno(errno, isFolderPath(path), path);
    // Nanoseconds are cut, not rounded, to milliseconds: 1,999,999 ns adds 1 ms.
    return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).addMSecs(st.st_mtim.tv_nsec / 1000000);
}

qint64 FileSystem::size(const QString &path) const
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        throw VbError::fromErrno(errno, isFolderPath(path), path);
    return st.st_size;
}

namespace {

// The change time is part of the stamp because a program can set the modification time back after
// a write, while the system still moves the change time on.
FileStamp stampOf(const struct stat &st)
{
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{FileIdentity{quint64(st.st_dev), quint64(st.st_ino)}, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

outside::File openOutside(const QString &path)
{
    int err = 0;
    outside::File file = outside::open(native(path).constData(), &err);
    // A folder opened as a file is reported with the error for denied access.
    if (!file.isOpen())
        throw VbError::fromErrno(err == EISDIR ? EACCES : err, false, path);
    return file;
}

// All of an opened file, up to the size it was opened with.
QByteArray readWhole(const outside::File &file, qint64 limit, const QString &path)
{
    // A negative limit means MaxWholeRead, while 0 is a real limit that admits only an empty file.
    // The check precedes the allocation, so an oversized file costs no memory.
    if (file.size() > quint64(limit >= 0 ? limit : MaxWholeRead))
        throw VbError(ErrNo::OutOfMemory, path);
    QByteArray data(qsizetype(file.size()), Qt::Uninitialized);
    const long long got = outside::readFully(file.fd(), data.data(), file.size());
    if (got < 0)
        throw VbError::fromErrno(errno, false, path);
    // The file may have shrunk since it was opened; cutting to the bytes read keeps the
    // uninitialized rest of the buffer from reaching the caller.
    data.truncate(qsizetype(got));
    return data;
}

} // namespace

FileStamp FileSystem::stamp(const QString &path) const
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        throw VbError::fromErrno(errno, isFolderPath(path), path);
    return stampOf(st);
}

QByteArray FileSystem::readStamped(const QString &path, qint64 limit, FileStamp &stamp) const
{
    const outside::File file = openOutside(path);
    struct stat st {};
    // Asking the descriptor rather than the path ties the stamp to the file being read, even if
    // another file takes over the name meanwhile. The stamp is taken before the bytes, so a write
    // during the read shows up as a difference from a later stamp. It is set even when the read
    // then throws.
    if (::fstat(file.fd(), &st) != 0)
        throw VbError::fromErrno(errno, false, path);
    stamp = stampOf(st);
    return readWhole(file, limit, path);
}

QByteArray FileSystem::readFile(const QString &path, qint64 limit) const
{
    return readWhole(openOutside(path), limit, path);
}

// Serves either from bytes in memory or from the descriptor, with the same clipping: for size 100,
// offset 90 and count 20 give 10 bytes. The early return for an offset at or past the end also
// keeps size_ - offset from wrapping.
qint64 PositionedFile::read(quint64 offset, void *into, quint64 count) const
{
    if (offset >= size_)
        return 0;
    const quint64 n = std::min(count, size_ - offset);
    if (bytes_) {
        std::memcpy(into, bytes_->constData() + offset, size_t(n));
        return qint64(n);
    }
    return outside::readFullyAt(fd_, into, n, offset);
}

void FileSystem::readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const
{
    const outside::File file = openOutside(path);
    if (file.size() > quint64(limit >= 0 ? limit : MaxWholeRead))
        throw VbError(ErrNo::OutOfMemory, path);
    // The PositionedFile only borrows the descriptor of the local file, so use must finish its
    // reads before it returns and must not keep the object.
    use(PositionedFile(file.fd(), file.size()));
}

// A folder that cannot be queried counts as local. FUSE is in the list, so a FUSE mount counts as
// network even when its data lies on this machine.
bool FileSystem::overNetwork(const QString &folder) const
{
    struct statfs st {};
    if (::statfs(native(folder).constData(), &st) != 0)
        return false;
    // NFS, SMB, CIFS, SMB2, FUSE, 9P, Ceph, AFS, Coda, NCP.
    const unsigned long kinds[] = {0x6969, 0x517B, 0xFF534D42, 0xFE534D42, 0x65735546, 0x01021997,
                                   0x00C36400, 0x5346414F, 0x73757245, 0x564C};
    return std::find(std::begin(kinds), std::end(kinds), static_cast<unsigned long>(st.f_type)) != std::end(kinds);
}

QByteArray FileSystem::readHead(const QString &path, qint64 count) const
{
    const outside::File file = openOutside(path);
    // A negative count becomes 0 and a large one the file size: asking for 64 bytes of a 10-byte
    // file gives 10.
    const quint64 want = qMin<quint64>(quint64(qMax<qint64>(0, count)), file.size());
    QByteArray data(qsizetype(want), Qt::Uninitialized);
    const long long got = outside::readFully(file.fd(), data.data(), want);
    if (got < 0)
        throw VbError::fromErrno(errno, false, path);
    data.truncate(qsizetype(got));
    return data;
}

void FileSystem::writeFileReplacing(const QString &path, const QByteArray &data)
{
    ReplacingWrite out(path);
    out.write(data);
    out.commit();
}

void FileSystem::removeFile(const QString &path)
{
    if (::unlink(native(path).constData()) != 0)
        throw VbError::fromErrno(errno, false, path);
}

namespace {

// A regular file copied in pieces of 1 MB through the replacing write `made` gives, once the
// source is open.
void copyRegular(const QString &from, const std::function<std::unique_ptr<ReplacingWrite>()> &made,
                 const std::function<void()> &betweenPieces, bool keepTimes)
{
    int err = 0;
    const outside::File in = outside::open(native(from).constData(), &err);
    if (!in.isOpen())
        throw VbError::fromErrno(err == EISDIR ? EACCES : err, false, from);
    // A source that cannot be opened has thrown by now, so no write is begun for it.
    const std::unique_ptr<ReplacingWrite> writing = made();
    ReplacingWrite &out = *writing;
    std::vector<char> chunk(1 << 20);
    quint64 left = in.size();
    // The size at opening bounds the copy, so a source that grows meanwhile is not chased; one
    // that shrinks ends the loop at n == 0. A file of 2.5 MiB takes three rounds: 1, 1 and 0.5
    // MiB.
    while (left > 0) {
        const long long n = outside::readFully(in.fd(), chunk.data(), qMin<quint64>(left, chunk.size()));
        if (n < 0)
            throw VbError::fromErrno(errno, false, from);
        if (n == 0)
            break;
        out.write(chunk.data(), n);
        left -= quint64(n);
        // Called after the last piece too, but before commit; a callback that throws therefore
        // abandons the copy uncommitted.
        if (betweenPieces)
            betweenPieces();
    }
    if (keepTimes) {
        struct stat st {};
        // Taken from the open source, so the times belong to the file whose bytes were copied,
        // whatever the path names by now.
        if (::fstat(in.fd(), &st) != 0)
            throw VbError::fromErrno(errno, false, from);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        out.setTimes(times);
    }
    out.commit();
}

} // namespace

// Passes on no times from the source, unlike the copies in pieces, which carry over its access and
// modification times.
void FileSystem::copyFile(const QString &from, const QString &to)
{
    copyRegular(from, [&] { return std::make_unique<ReplacingWrite>(to); }, nullptr, false);
}

void FileSystem::copyFileInPieces(const QString &from, const QString &to, const std::function<void()> &betweenPieces)
{
    copyRegular(from, [&] { return std::make_unique<ReplacingWrite>(to); }, betweenPieces, true);
}

void FileSystem::copyFileInPieces(const QString &from, const OpenFolder &into, const QString &name,
                                  const std::function<void()> &betweenPieces)
{
    copyRegular(from, [&] { return std::make_unique<ReplacingWrite>(into, name); }, betweenPieces, true);
}

bool FileSystem::existsIn(const OpenFolder &folder, const QString &name) const
{
    struct stat st {};
    // The lookup starts at the folder's descriptor, so it still asks the same folder after that
    // folder was renamed or moved. A dangling link counts as absent.
    return !name.isEmpty() && ::fstatat(folder.fd(), native(name).constData(), &st, 0) == 0;
}

void FileSystem::renameInto(const QString &from, const OpenFolder &folder, const QString &name)
{
    // An existing file of that name is replaced. A rename cannot cross volumes; that case throws
    // and leaves the source in place.
    if (::renameat(AT_FDCWD, native(from).constData(), folder.fd(), native(name).constData()) != 0)
        throw VbError::fromErrno(errno, false, from);
}

void FileSystem::moveToTrash(const QString &path)
{
    // The home trash lives in the data folder, which a fresh account may not have yet; without
    // it every file would be deleted for good.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // A link goes to the trash of its own volume, whatever it points at.
    struct stat st {};
    // A link that finds no trash skips QFile::moveToTrash and falls through to removeFile, which
    // unlinks the link and leaves its target alone. A folder that cannot be trashed is not
    // deleted, since unlink refuses folders and the error is thrown.
    if (::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (moveLinkToTrash(path))
            return;
    } else if (QFile::moveToTrash(path)) {
        return;
    }
    // No trash on this volume (or none that can be used): the file goes for good, and a file
    // that cannot go says why.
    removeFile(path);
}

// Replaces an existing file at the target in one step; between volumes it throws, with no fallback
// to copying.
void FileSystem::renameFile(const QString &from, const QString &to)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        throw VbError::fromErrno(errno, false, from);
}

// A name that is already there is no error, so the call can be repeated. Only the last level is
// made: the parent must exist. The process umask reduces the 0777.
void FileSystem::makeFolder(const QString &path)
{
    if (::mkdir(native(path).constData(), 0777) != 0 && errno != EEXIST)
        throw VbError::fromErrno(errno, true, path);
}

// Only an empty folder can be removed; one with entries throws.
void FileSystem::removeFolder(const QString &path)
{
    if (::rmdir(native(path).constData()) != 0)
        throw VbError::fromErrno(errno, true, path);
}

QString FileSystem::makeFreshFolder(const QString &parent, const QString &prefix)
{
    QString base = parent;
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // mkdtemp overwrites the six X in this buffer with the name it made, so the buffer is both
    // input and result: "/tmp/" with "lv" starts as "/tmp/lvXXXXXX". The new folder is open to its
    // owner only.
    QByteArray pattern = native(base + u'/' + prefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw VbError::fromErrno(errno, true, parent);
    return QFile::decodeName(pattern);
}

bool FileSystem::matchesWildcard(const QString &name, const QString &pattern)
{
    // Iterative matcher with one backtrack point per '*': linear in practice, never exponential.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    // Example: "abcbd" against "a*bd". After 'a' the star takes nothing and 'b' fits, but 'c' is
    // not 'd', so the star takes "b", then "bc", and the last "bd" fits.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || QChar::toCaseFolded(pattern[p].unicode()) == QChar::toCaseFolded(name[n].unicode()))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // A new star replaces the earlier backtrack point: what came before it has matched
            // already, and this star can absorb whatever a longer earlier one would have.
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            // The star swallows one more character, and the pattern resumes just behind it.
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a" fits "a**", and an empty name fits a pattern that is
    // empty or made of stars.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

void removeQuietly(FileSystem &fs, const QString &path)
{
    // Only VbError is swallowed, which covers a file that vanishes between the check and the
    // removal; other exceptions pass through.
    try {
        if (fs.exists(path))
            fs.removeFile(path);
    } catch (const VbError &) {
    }
}

} // namespace lv
