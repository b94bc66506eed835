#include "platform/ReplacingWrite.h"

#include "platform/Leftovers.h"
#include "platform/OpenFolder.h"
#include "platform/VbError.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

ssize_t systemWrite(int fd, const void *data, size_t count) { return ::write(fd, data, count); }
int systemFsync(int fd) { return ::fsync(fd); }

// ".~lv" and twelve letters: short enough for any name limit, hidden, never a picture's name.
QByteArray freshName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(".~lv");
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < 12; ++i)
        name.append(letters[random->bounded(int(sizeof letters - 1))]);
    return name + ".tmp";
}

// The permission bits the new file gets: those of the regular file it replaces, else the
// usual 0666 less the umask (applied by open itself).
mode_t modeFor(int dirFd, const QByteArray &name)
{
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666;
}

} // namespace

const ReplacingWrite::Calls ReplacingWrite::SystemCalls = {&systemWrite, &systemFsync};

ReplacingWrite::ReplacingWrite(const QString &path, const Calls &calls) : path_(path), calls_(calls)
{
    const int slash = int(path.lastIndexOf(u'/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    finalName_ = QFile::encodeName(path.mid(slash + 1));
    if (finalName_.isEmpty() || finalName_ == "." || finalName_ == ".." || finalName_.contains('/'))
        throw VbError(ErrNo::PathFileAccess, path);
    dirFd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0)
        throw VbError::fromErrno(errno, true, path);
    begin(folder);
    tempPath_ = (slash < 0 ? QString() : path.left(slash + 1)) + QFile::decodeName(tempName_);
}

ReplacingWrite::ReplacingWrite(const OpenFolder &folder, const QString &name, const Calls &calls)
    : path_(folder.path() + u'/' + name), calls_(calls)
{
    finalName_ = QFile::encodeName(name);
    if (finalName_.isEmpty() || finalName_ == "." || finalName_ == ".." || finalName_.contains('/'))
        throw VbError(ErrNo::PathFileAccess, path_);
    dirFd_ = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
    if (dirFd_ < 0)
        throw VbError::fromErrno(errno, true, path_);
    begin(folder.path());
    tempPath_ = folder.path() + u'/' + QFile::decodeName(tempName_);
}

void ReplacingWrite::begin(const QString &folder)
{
    const QString &path = path_;
    // A file the user may not write (read-only) is not replaced behind its back.
    struct stat existing {};
    if (::fstatat(dirFd_, finalName_.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode)
        && ::faccessat(dirFd_, finalName_.constData(), W_OK, AT_EACCESS) != 0) {
        const int err = errno;
        ::close(dirFd_);
        dirFd_ = -1;
        throw VbError::fromErrno(err, false, path);
    }
    // What killed writers left in this folder goes before this one adds its own.
    leftovers::sweepNowAndThen(dirFd_, folder);
    const mode_t mode = modeFor(dirFd_, finalName_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        tempName_ = freshName();
        fd_ = ::openat(dirFd_, tempName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ < 0 && errno != EEXIST) {
            const int err = errno;
            ::close(dirFd_);
            dirFd_ = -1;
            throw VbError::fromErrno(err, false, path);
        }
    }
    if (fd_ < 0) {
        ::close(dirFd_);
        dirFd_ = -1;
        throw VbError(ErrNo::PathFileAccess, path);
    }
    // Held until the file has its final name, so that no sweep takes it for a killed write's
    // (a file system without flock leaves the age alone to tell).
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // An existing file's mode survives the umask, as it would with a write in place.
    if (mode != 0666)
        ::fchmod(fd_, mode);
}

ReplacingWrite::~ReplacingWrite()
{
    if (!committed_)
        discard();
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

void ReplacingWrite::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (dirFd_ >= 0 && !tempName_.isEmpty()) {
        ::unlinkat(dirFd_, tempName_.constData(), 0);
        tempName_.clear();
    }
}

void ReplacingWrite::fail(int err)
{
    discard();
    throw VbError::fromErrno(err, false, path_);
}

void ReplacingWrite::write(const char *data, qint64 count)
{
    if (fd_ < 0 || committed_)
        throw VbError(ErrNo::InvalidCall, path_);
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = calls_.write(fd_, data + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        // A write that takes nothing without saying why is a full disk.
        if (n == 0)
            fail(ENOSPC);
        done += n;
    }
    written_ += count;
}

void ReplacingWrite::setTimes(const struct timespec times[2])
{
    if (fd_ < 0 || committed_)
        throw VbError(ErrNo::InvalidCall, path_);
    if (::futimens(fd_, times) != 0)
        fail(errno);
}

void ReplacingWrite::commit()
{
    if (fd_ < 0 || committed_)
        throw VbError(ErrNo::InvalidCall, path_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        fail(errno);
    if (st.st_size != written_)
        fail(ENOSPC);
    if (calls_.fsync(fd_) != 0)
        fail(errno);
    // rename replaces whatever stands at the final name, a link included, and never follows it.
    // The file stays open, and locked, until it has its name; once synced, its close has
    // nothing left to report.
    if (::renameat(dirFd_, tempName_.constData(), dirFd_, finalName_.constData()) != 0)
        fail(errno);
    committed_ = true;
    ::close(fd_);
    fd_ = -1;
    // The new name lasts only once the folder itself is on disk; a failure here changes nothing
    // the caller could act on.
    ::fsync(dirFd_);
}

} // namespace lv
